/*
 * Builds the whole video screen as one tree under its own canvas, then runs it from a single
 * clock, elapsed_. Open adds the layers from back to front: backdrop, clip, end card, top bar,
 * progress line, close button. Each frame OnFrame advances the clock and Show redraws clip,
 * countdown and progress from it. The first frame to reach videoSeconds sets ended_, reveals the
 * end card and reports the reward. Closing is left to the owner: the button calls onClose and
 * nothing here removes the overlay.
 */
#include "engine/platform/DesktopVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

const Color kGold = Color::Hex(0xFFD447);

Image* Plain(Scene& scene, const char* name, SceneObject* parent, Color color,
             const Sprite& sprite = {}) {
  Image* image = CreateImage(scene, name, parent, color, sprite);
  image->takesPointer = false;
  return image;
}

Text* Label(Scene& scene, const char* name, SceneObject* parent, const std::string& text,
            float size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text* t = CreateText(scene, name, parent, text, size, alignment);
  t->SetColor(color);
  t->takesPointer = false;
  return t;
}

}  // namespace

DesktopVideoOverlay* DesktopVideoOverlay::Open(Scene& scene, const DesktopVideoSprites& s,
                                               float seconds, bool testAd) {
  Canvas* canvas = CreateCanvas(scene, kObjectName, nullptr, kSortOrder);
  SceneObject* root = &canvas->object();
  root->SetActive(false);  // creation steps once the whole video is in place

  // Black behind everything, taking every press that misses the controls.
  CreateImage(scene, "backdrop", root, Color::Black())->uiRect()->Stretch();
  auto* overlay = root->Add<DesktopVideoOverlay>();
  overlay->videoSeconds = seconds;
  overlay->clip_.Build(scene, root, s);

  // Over the clip, nearly hiding it, under the bar and the close button, which stay bright.
  Image* card = Plain(scene, "endCard", root, Color::Hex(0x050A1C, 0.88f));
  card->uiRect()->Stretch();
  Plain(scene, "img_check", &card->object(), Color::White(), s.check)
      ->uiRect()
      ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {280, 280}, {0, -30});
  Label(scene, "txt_reward", &card->object(), "Reward earned", 66.0f, Color::White())
      ->uiRect()
      ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {680, 90}, {0, -230});
  Label(scene, "txt_hint", &card->object(), "close the video to carry on", 34.0f,
        Color::Hex(0xFFFFFF, 0.75f))
      ->uiRect()
      ->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {680, 50}, {0, -300});
  card->object().SetActive(false);
  overlay->endCard_.Reset(&card->object());

  Image* strip = Plain(scene, "topBar", root, Color::Hex(0x000000, 0.45f));
  strip->uiRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  strip->uiRect()->SetPivot({0.5f, 1.0f});
  strip->uiRect()->SetExtraSize({0.0f, 128.0f});
  Image* badge = Plain(scene, "badge", &strip->object(), kGold, s.badge);
  badge->SetType(Image::Type::Sliced);
  badge->SetBorderScale(0.6f);
  // The badge covers 28 to 104 from the bar's left edge (28 + 76), so the countdown placed at 122
  // starts 18 units after it. Widening one means moving the other.
  badge->uiRect()->Place({0.0f, 0.5f}, {0.0f, 0.5f}, {76, 46}, {28, 0});
  Label(scene, "txt_ad", &badge->object(), "AD", 30.0f, Color::Hex(0x1A1400))->uiRect()->Stretch();
  Text* countdown = Label(scene, "txt_countdown", &strip->object(), "", 32.0f, Color::White(),
                          TextAnchor::MiddleLeft);
  countdown->uiRect()->Place({0.0f, 0.5f}, {0.0f, 0.5f}, {420, 48}, {122, 0});
  overlay->countdown_.Reset(countdown);
  if (testAd) {
    Label(scene, "txt_test", &strip->object(), "test ad", 24.0f, Color::Hex(0xFFFFFF, 0.6f))
        ->uiRect()
        ->Place({0.5f, 0.0f}, {0.5f, 0.0f}, {200, 32}, {0, 6});
  }

  Image* track = Plain(scene, "progress", root, Color::Hex(0xFFFFFF, 0.25f), s.bar);
  track->SetType(Image::Type::Sliced);
  track->SetBorderScale(0.5f);
  track->uiRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  track->uiRect()->SetPivot({0.5f, 0.0f});
  // The anchors span the full width, so the negative extra size leaves a margin of 32 on each
  // side.
  track->uiRect()->SetExtraSize({-64.0f, 10.0f});
  track->uiRect()->SetOffset({0.0f, 36.0f});
  Image* fill = Plain(scene, "fill", &track->object(), kGold, s.bar);
  fill->SetType(Image::Type::Sliced);
  fill->SetBorderScale(0.5f);
  // Both anchors start at x = 0, which gives the fill no width. Show moves only the upper anchor's
  // x, and with no extra size the fill is exactly that share of the track.
  fill->uiRect()->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  fill->uiRect()->SetExtraSize({0.0f, 0.0f});
  overlay->progress_.Reset(fill->uiRect());

  // Last, so it lies over the end card and takes the press first.
  Image* closeImage = CreateImage(scene, "btn_close", root, Color::White(), s.close);
  closeImage->uiRect()->Place({1.0f, 1.0f}, {1.0f, 1.0f}, {96, 96}, {-18, -16});
  auto* close = closeImage->object().Add<Button>();
  close->targetGraphic.Reset(closeImage);
  // The button's callback holds a checked handle instead of a bare pointer, so a press does
  // nothing once the overlay is gone. onClose is read at the press, so it can be set after Open
  // returns.
  Handle<DesktopVideoOverlay> self(overlay);
  close->onClick.Connect([self] {
    if (self && self->onClose) self->onClose();
  });
  overlay->close_.Reset(close);

  // Poses the clip and fills in the countdown at time zero while the tree is still inactive, so it
  // is never switched on with an empty label.
  overlay->Show();
  root->SetActive(true);
  return overlay;
}

// Show runs before the end test, so the countdown already reads "Reward earned" when
// onCountdownEnded is called. ended_ is set ahead of the callback and keeps it to one call.
// Members are read again afterwards, so the overlay must still exist when the callback returns.
void DesktopVideoOverlay::OnFrame() {
  elapsed_ += time().realFrameSeconds;
  Show();
  if (!ended_ && elapsed_ >= videoSeconds) {
    ended_ = true;
    if (endCard_) endCard_->SetActive(true);
    if (onCountdownEnded) onCountdownEnded();
  }
  // Once paid, the close button beckons.
  if (ended_ && close_) {
    // Swings between 0.92 and 1.08 of full size, about once every 0.9 seconds, counted from the
    // video's end so that it starts near 1.
    float pulse = 1.0f + 0.08f * std::sin((elapsed_ - videoSeconds) * 7.0f);
    close_->transform().SetLocalScale(Vec3(pulse, pulse, 1.0f));
  }
}

// Depends only on elapsed_ and videoSeconds, so it can be called at any time. At 2.3 of 6 seconds,
// 3.7 are left: rounding up gives "Reward in 4 s", and the bar stands at about 0.38. Rounding up
// also keeps "0 s" from showing. A length of zero gives a full bar at once.
void DesktopVideoOverlay::Show() {
  clip_.Show(elapsed_, videoSeconds);
  float left = std::max(0.0f, videoSeconds - elapsed_);
  if (countdown_) {
    countdown_->SetText(left > 0.0f ? "Reward in " +
                                          std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                    : "Reward earned");
  }
  if (progress_)
    progress_->SetAnchorHigh(
        {videoSeconds > 0.0f ? Clamp01(elapsed_ / videoSeconds) : 1.0f, progress_->anchorHigh().y});
}

}  // namespace engine
