// The banner over a watched clear: a band under the time bar that says "REPLAY" and which
// level, with the back button at its left. Nothing else of it takes the pointer, and the
// launcher ignores the pointer while a clear is watched.
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/lang/Tr.h"
#include "game/scene/ScreenWidgets.h"
#include "game/scene/ScreensScene.h"
#include "game/ui/ReplayViewer.h"

namespace game {

using engine::Color;
using engine::Vec2;

engine::SceneObject* BuildReplayBanner(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "ReplayCanvas", parent, 5);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  constexpr float kBandY = -236.0f;
  engine::Image* band =
      kit.Picture("img_band", screen, kit.sprites.filledFrame, Color::Hex(0xFF3FD0, 0.85f),
                  anchor::kTop, {620, 124}, {0, kBandY});
  band->SetBorderScale(0.75f);
  kit.Caption("txt_replay", screen, Tr("REPLAY"), 46.0f, palette::kMagenta, anchor::kTop, {460, 58},
              {50, kBandY + 22});
  kit.Caption("txt_replayLevel", screen, "", 24.0f, palette::kText, anchor::kTop, {460, 34},
              {50, kBandY - 28});
  kit.FrameButton("btn_replayExit", screen, "", kit.sprites.arrowLeft, palette::kMagenta,
                  anchor::kTop, {92, 92}, {-244, kBandY});
  screen->Add<ReplayViewer>();
  return screen;
}

}  // namespace game
