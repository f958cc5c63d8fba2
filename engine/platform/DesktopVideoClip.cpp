#include "engine/platform/internal/DesktopVideoClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kWidth = 720.0f;  // the clip is composed on the 720 x 1280 reference canvas
constexpr float kFlight = 0.8f;   // the plane's part of the clip; the closing card follows
constexpr int kTrailDots = 14;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Under the captions that cross the sky: dark enough for white text on the brightest cloud.
constexpr Color kCaptionPlate{0.06f, 0.086f, 0.17f, 0.72f};

Image* Picture(Scene& scene, const char* name, SceneObject* parent, const Sprite& sprite, Vec2 size,
               Color color = Color::White()) {
  Image* image = CreateImage(scene, name, parent, color, sprite);
  image->takesPointer = false;
  image->uiRect()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, size);
  return image;
}

void Move(const Handle<Image>& image, Vec2 at) {
  if (image) image->uiRect()->SetOffset(at);
}

// 0 outside [from, to], 1 inside, with quarter-second-like ramps at both ends.
float Envelope(float u, float from, float to, float ramp = 0.04f) {
  return Clamp01((u - from) / ramp) * Clamp01((to - u) / ramp);
}

float Wrap(float x, float span) { return x - span * std::floor(x / span); }

// The plane's flight, `f` from 0 to 1: left to right with one loop in the middle (a prolate
// cycloid: the loop's radius outruns the forward speed for a moment).
Vec2 FlightPoint(float f) {
  const float radius = 190.0f;
  return {-460.0f + 920.0f * f + radius * std::sin(kTau * f),
          60.0f - radius * std::cos(kTau * f) + 30.0f * std::sin(kTau * 2.0f * f)};
}

}  // namespace

void DesktopVideoClip::Build(Scene& scene, SceneObject* parent, const DesktopVideoSprites& s) {
  UiRect* root = CreateRect(scene, "clip", parent);
  root->Stretch();
  SceneObject* o = &root->object();

  Picture(scene, "skyDawn", o, s.skyDawn, {0, 0})->uiRect()->Stretch();
  Image* day = Picture(scene, "skyDay", o, s.skyDay, {0, 0});
  day->uiRect()->Stretch();
  skyDay_.Reset(day);
  for (int i = 0; i < 16; ++i) {
    float size = 10.0f + (i * 7 % 9);
    stars_.emplace_back(Picture(scene, "star", o, s.dot, {size, size}));
  }
  sun_.Reset(Picture(scene, "sun", o, s.sun, {380, 380}));
  for (int i = 0; i < 4; ++i) {
    float scale = 0.7f + 0.15f * i;
    clouds_.emplace_back(Picture(scene, "cloud", o, s.cloud, Vec2(300, 150) * scale));
  }
  for (int i = 0; i < 3; ++i)
    farHills_.emplace_back(Picture(scene, "hillsFar", o, s.hills, {kWidth + 2, 420}));
  for (int i = kTrailDots - 1; i >= 0; --i) {
    float size = 22.0f * (1.0f - i / (kTrailDots * 1.4f));
    trail_.insert(trail_.begin(), Handle<Image>(Picture(scene, "trail", o, s.dot, {size, size})));
  }
  plane_.Reset(Picture(scene, "plane", o, s.plane, {150, 150}));
  for (int i = 0; i < 3; ++i)
    nearHills_.emplace_back(Picture(scene, "hillsNear", o, s.hills, {kWidth + 2, 300}));

  auto caption = [&](const char* text, float size, float y, float from, float to,
                     bool plate = false) {
    // White on the bright sky and its clouds would not read: a dark band goes under it.
    Handle<Image> band;
    if (plate) {
      band.Reset(Picture(scene, "captionPlate", o, {}, {660, size * 1.4f}, kCaptionPlate));
      band->uiRect()->SetOffset({0, y});
    }
    Text* t = CreateText(scene, "caption", o, text, size);
    t->takesPointer = false;
    t->uiRect()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {680, size * 1.5f}, {0, y});
    captions_.push_back({Handle<Text>(t), from, to, band});
    return t;
  };
  caption("Take to the sky", 64.0f, 400.0f, 0.05f, 0.38f, true);
  caption("Draw your own line", 64.0f, 400.0f, 0.42f, 0.78f, true);
  // High up, clear of the end card that comes over the last picture.
  // It ends as the clip does: the end card comes over the sky and hills alone.
  Text* title = caption("SAMPLE VIDEO", 80.0f, 330.0f, 0.82f, 1.0f);
  endTitle_.Reset(title->uiRect());
  caption("a test advert of the desktop build", 34.0f, 250.0f, 0.84f, 1.0f);
}

void DesktopVideoClip::Show(float t, float length) {
  float u = length > 0.0f ? Clamp01(t / length) : 1.0f;
  float flight = Clamp01(u / kFlight);

  // The sun climbs out from behind the hills; the sky and everything lit by it follow.
  float rise = 1.0f - (1.0f - u) * (1.0f - u);
  Vec2 sunAt{-150.0f + 90.0f * u, -420.0f + 760.0f * rise};
  Move(sun_, sunAt);
  float day = Clamp01((sunAt.y + 260.0f) / 560.0f);
  if (skyDay_) skyDay_->SetColor(WithAlpha(Color::White(), day));
  if (sun_) sun_->SetColor(LerpUnclamped(Color::Hex(0xFF9A5C), Color::White(), day));

  for (size_t i = 0; i < stars_.size(); ++i) {
    float k = static_cast<float>(i);
    Move(stars_[i], {Wrap(k * 157.0f, 700.0f) - 350.0f, 180.0f + Wrap(k * 89.0f, 440.0f)});
    float twinkle = 0.55f + 0.45f * std::sin(t * 4.0f + k * 1.7f);
    if (stars_[i]) stars_[i]->SetColor(WithAlpha(Color::White(), (1.0f - day) * twinkle));
  }

  Color cloudTint = LerpUnclamped(Color::Hex(0xF7B7C8), Color::White(), day);
  // The clouds thin away before the closing title: dimmed under the end card they read as
  // grey smudges.
  float cloudAlpha = 0.92f * (1.0f - Clamp01((u - 0.76f) / 0.06f));
  for (size_t i = 0; i < clouds_.size(); ++i) {
    float k = static_cast<float>(i);
    float speed = 28.0f + 18.0f * k;
    float x = Wrap(k * 260.0f + 300.0f - speed * t, 1100.0f) - 550.0f;
    Move(clouds_[i], {x, 480.0f - 120.0f * k + 10.0f * std::sin(t + k)});
    if (clouds_[i]) clouds_[i]->SetColor(WithAlpha(cloudTint, cloudAlpha));
  }

  auto scroll = [&](std::vector<Handle<Image>>& tiles, float speed, float y, Color dawn,
                    Color noon) {
    float offset = Wrap(speed * t, kWidth);
    for (size_t i = 0; i < tiles.size(); ++i) {
      Move(tiles[i], {static_cast<float>(i) * kWidth - offset, y});
      if (tiles[i]) tiles[i]->SetColor(LerpUnclamped(dawn, noon, day));
    }
  };
  scroll(farHills_, 30.0f, -430.0f, Color::Hex(0x5B2A5E), Color::Hex(0x4E9E6E));
  scroll(nearHills_, 90.0f, -500.0f, Color::Hex(0x2A1430), Color::Hex(0x2D7A4C));

  // The plane heads along its path; the trail shows where it was a moment ago.
  Vec2 at = FlightPoint(flight);
  Vec2 ahead = FlightPoint(flight + 0.002f) - at;
  float heading = std::atan2(ahead.y, ahead.x) * 57.29578f;
  Move(plane_, at);
  if (plane_) plane_->transform().SetLocalRotation(AngleAxis(heading, {0.0f, 0.0f, 1.0f}));
  float flying = Envelope(u, -1.0f, kFlight, 0.02f);
  if (plane_) plane_->SetColor(WithAlpha(Color::White(), flying));
  for (size_t i = 0; i < trail_.size(); ++i) {
    float back = flight - 0.012f * static_cast<float>(i + 1);
    Move(trail_[i], FlightPoint(std::max(back, 0.0f)));
    float fade = 0.7f * (1.0f - static_cast<float>(i) / trail_.size());
    if (trail_[i])
      trail_[i]->SetColor(WithAlpha(Color::White(), back > 0.0f ? fade * flying : 0.0f));
  }

  for (Caption& c : captions_) {
    float a = Envelope(u, c.from, c.to);
    if (c.text) c.text->SetColor(WithAlpha(Color::White(), a));
    if (c.plate) c.plate->SetColor(WithAlpha(kCaptionPlate, kCaptionPlate.a * a));
  }
  // The closing title settles in from a little larger.
  if (endTitle_) {
    float pop = 1.0f + 0.25f * (1.0f - Clamp01((u - 0.82f) / 0.08f));
    endTitle_->transform().SetLocalScale(Vec3(pop, pop, 1.0f));
  }
}

}  // namespace engine
