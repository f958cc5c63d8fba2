/*
 * Builds the tree of screens under one object, "UIManager", and returns the controller placed on
 * it. Each screen is a canvas of its own that starts disabled, with a sort order that decides what
 * lies over what; the fade and the notice stay enabled above them. The root is kept inactive while
 * the tree grows and is switched on last, after the controller has its references. One ScreenKit
 * is passed through the builders, so they share its sprites and font.
 */
#include "game/scene/ScreensScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/lang/Tr.h"
#include "game/scene/ScreenWidgets.h"
#include "game/ui/CoachMarks.h"
#include "game/ui/HandAnimator.h"
#include "game/ui/ResultCard.h"
#include "game/ui/StarBurst.h"
#include "game/ui/StoreNotice.h"
#include "game/ui/TimeBarWarning.h"
#include "game/ui/UIManager.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

// How much of the field the full-screen menus cover.
constexpr float kMenuDim = 0.93f;

// Makes an empty, hidden canvas and returns its object as the parent for the widgets. The canvas
// component is disabled, not the object, so showing the screen means enabling the canvas.
engine::SceneObject* Screen(ScreenKit& kit, const char* name, engine::SceneObject* parent,
                            int sortOrder) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, name, parent, sortOrder);
  canvas->SetEnabled(false);  // the controller shows one screen at a time
  return &canvas->object();
}

void BuildStartMenu(ScreenKit& kit, engine::SceneObject* root) {
  engine::SceneObject* screen = Screen(kit, "StartMenuCanvas", root, 0);
  // The field is only a faint glow behind the menu (its launcher and targets would read as
  // parts of it); presses stop here.
  kit.Backdrop("bg", screen, Color::Hex(0x070A16, kMenuDim), true);

  // The title's parts are placed from the centre of this box, so moving the box moves them
  // together.
  engine::UiRect* title = kit.Rect("TitleObject", screen, anchor::kTop, {680, 260}, {0, -300});
  // Created first so that it lies under the letters. It is wider than the title's box, 760 against
  // 680, and so fades out beyond it.
  kit.Picture("glow", &title->object(), kit.sprites.softDot, Color::Hex(0x2CF0FF, 0.35f),
              anchor::kCentre, {760, 300}, {0, 10});
  kit.Caption("txt_neo", &title->object(), Tr("FLIGHTLINE"), 92.0f, palette::kCyan, anchor::kCentre,
              {680, 120}, {0, 30});
  kit.Picture("underline", &title->object(), kit.sprites.bar, palette::kMagenta, anchor::kCentre,
              {460, 8}, {0, -48});
  kit.Caption("txt_tagline", &title->object(), Tr("draw the flight, hit every target"), 28.0f,
              palette::kDim, anchor::kCentre, {680, 40}, {0, -92});

  // The three buttons grow smaller downwards, with heights of 132, 112 and 100. Their edges leave
  // gaps of 38 and 24 units, so a change of height needs the centres below checked.
  kit.FrameButton("btn_start", screen, Tr("START"), kit.sprites.arrowRight, palette::kCyan,
                  anchor::kCentre, {440, 132}, {0, -40}, 52.0f);
  kit.FrameButton("btn_level", screen, Tr("LEVELS"), kit.sprites.levels, palette::kMagenta,
                  anchor::kCentre, {440, 112}, {0, -200}, 42.0f);
  // The day's level, beside the chain of 88.
  kit.FrameButton("btn_daily", screen, Tr("DAILY"), kit.sprites.starBig, palette::kGold,
                  anchor::kCentre, {440, 100}, {0, -330}, 38.0f);

  // The sound switch is its own picture: no frame, no caption.
  engine::Image* sound =
      engine::CreateImage(kit.scene, "btn_sound", screen, Color::White(), kit.sprites.soundOn);
  sound->uiRect()->Place(anchor::kBottom, anchor::kCentre, {132, 132}, {0, 170});
  // The button is added to a bare image here, so it has to be told which graphic is its own.
  // Picture is not used for this image because it would turn the pointer off.
  sound->object().Add<engine::Button>()->targetGraphic.Reset(sound);

  kit.FrameButton("btn_settings", screen, "", kit.sprites.cog, palette::kCyan, {1.0f, 1.0f},
                  {104, 104}, {-76, -76});
}

// Declared ahead because BuildInGame calls it and its definition comes after.
void BuildCoachMarks(ScreenKit& kit, engine::SceneObject* screen);

// Has no backdrop, unlike the menu and the result, because the field is played through this
// screen.
void BuildInGame(ScreenKit& kit, engine::SceneObject* root) {
  engine::SceneObject* screen = Screen(kit, "InGameCanvas", root, 1);
  kit.Caption("txt_level", screen, Tr("level 1"), 46.0f, palette::kText, anchor::kTop, {400, 64},
              {0, -72});

  engine::Slider* bar = engine::CreateSlider(kit.scene, "slider_timeAmount", screen,
                                             Color::Hex(0x1A2244), palette::kCyan);
  // The gauge is 470 wide around -40 and so ends at 195; the percentage's box starts at 202. Its
  // top edge, at -131, passes just under the back button, which ends at -128.
  bar->object().Find<engine::UiRect>()->Place(anchor::kTop, anchor::kCentre, {470, 22},
                                              {-40, -142});
  // A gauge, not a control: nothing of it takes the pointer.
  for (engine::Image* img : bar->object().FindAllInChildren<engine::Image>(true)) {
    img->SetSprite(kit.sprites.bar);
    img->SetType(engine::Image::Type::Sliced);
    img->SetBorderScale(0.5f);
    img->takesPointer = false;
  }
  // Starts full, in agreement with the "100%" beside it.
  bar->SetValueSilently(1.0f);
  auto* warning = bar->object().Add<TimeBarWarning>();
  // The calm colour repeats the fill colour given to the slider above; change the two together.
  warning->calm = palette::kCyan;
  warning->low = palette::kRed;
  kit.Caption("txt_timeAmount", screen, "100%", 32.0f, palette::kCyan, anchor::kTop, {120, 44},
              {262, -142}, engine::TextAnchor::MiddleLeft);

  kit.FrameButton("btn_goStage", screen, "", kit.sprites.levels, palette::kMagenta, {0.0f, 1.0f},
                  {104, 104}, {76, -76});

  // The hand's pivot is its fingertip; it hangs upside down from it, so the launcher at the
  // bottom edge can be pressed without the hand leaving the screen. Its path hints a stroke
  // from the launcher upwards.
  engine::Image* hand = kit.Picture("img_hand", screen, kit.sprites.hand, Color::White(),
                                    anchor::kBottom, {150, 150}, {0, 60});
  // Picture centres the pivot, so it is moved to the fingertip afterwards. The half turn below
  // then swings the hand about that point: the 147 units of it below the pivot (0.98 x 150) end up
  // above.
  hand->uiRect()->SetPivot({0.44f, 0.98f});
  hand->transform().SetLocalRotation(glm::angleAxis(engine::kPi, engine::Vec3(0, 0, 1)));
  auto* anim = hand->object().Add<HandAnimator>();
  // The path starts at the position the hand was created with, {0, 60}, so the two belong
  // together.
  anim->path = {{0, 60}, {0, 260}, {0, 460}};  // straight at level 0's one target
  anim->period = 2.2f;

  BuildCoachMarks(kit, screen);
}

// Under the time bar, clear of the back button; nothing of it takes the pointer.
void BuildCoachMarks(ScreenKit& kit, engine::SceneObject* screen) {
  // A zero-sized rect in the middle of the screen, so that its children's positions are offsets
  // from the screen's centre.
  engine::UiRect* coach = kit.Rect("coach", screen, anchor::kCentre, {0, 0}, {0, 0});
  engine::Image* glow = kit.Picture("img_coachGlow", &coach->object(), kit.sprites.frame,
                                    palette::kGold, anchor::kCentre, {200, 200}, {0, 0});
  glow->SetType(engine::Image::Type::Sliced);
  // 640 is half the reference height, so 640 - 236 = 404 puts the panel's centre 236 units under
  // the top edge of a 1280 high canvas. At 112 high it starts 180 below that edge, clear of the
  // gauge, which ends at 153.
  engine::Image* panel =
      kit.Picture("panel", &coach->object(), kit.sprites.bar, Color::Hex(0x070A16, 0.88f),
                  anchor::kCentre, {680, 112}, {0, 640 - 236});
  panel->SetType(engine::Image::Type::Sliced);
  panel->SetBorderScale(0.5f);
  // A child of the panel, so the text moves and hides with it.
  kit.Caption("txt_coach", &panel->object(), "", 30.0f, palette::kGold, anchor::kCentre, {660, 100},
              {0, 0});
  coach->object().Add<CoachMarks>();
}

// Holds both outcomes of a level in one tree. Several pieces share a place on purpose, and only
// one of each such pair is meant to be seen at a time.
void BuildResult(ScreenKit& kit, engine::SceneObject* root) {
  engine::SceneObject* screen = Screen(kit, "ResultCanvas", root, 2);
  // The level's leftovers (targets, the launcher) stay behind the result, not among it.
  kit.Backdrop("bg", screen, Color::Hex(0x070A16, kMenuDim), true);

  engine::UiRect* clear = kit.Rect("clear", screen, anchor::kCentre, {720, 700}, {0, 260});
  kit.Caption("txt_clear", &clear->object(), Tr("STAGE CLEAR"), 76.0f, palette::kGold,
              anchor::kCentre, {700, 110}, {0, 200});
  engine::Image* star = kit.Picture("img_star", &clear->object(), kit.sprites.starBig,
                                    Color::White(), anchor::kCentre, {300, 300}, {0, -40});
  auto* burst =
      engine::CreateRect(kit.scene, "vfx_star", &star->object())->object().Add<StarBurst>();
  // Fills the star's 300 x 300 box, so the sparks follow the star wherever it is moved.
  burst->uiRect()->Stretch();
  burst->spark = kit.sprites.starSpark;

  // The same box as "clear", so the two headings and stars would overlap if both groups were
  // active.
  engine::UiRect* fail = kit.Rect("fail", screen, anchor::kCentre, {720, 700}, {0, 260});
  kit.Caption("txt_fail", &fail->object(), Tr("FAILED"), 84.0f, palette::kRed, anchor::kCentre,
              {700, 110}, {0, 200});
  kit.Picture("img_failStar", &fail->object(), kit.sprites.starEmpty, palette::kRed,
              anchor::kCentre, {260, 260}, {0, -40});

  kit.FrameButton("btn_nextLevel", screen, Tr("NEXT"), kit.sprites.arrowRight, palette::kCyan,
                  anchor::kCentre, {460, 124}, {0, -150}, 50.0f);
  // SKIP covers exactly the place of NEXT; showing one calls for hiding the other.
  kit.FrameButton("btn_nextLevelAds", screen, Tr("SKIP"), kit.sprites.video, palette::kMagenta,
                  anchor::kCentre, {460, 124}, {0, -150}, 50.0f);
  // RETRY and MENU are 250 wide around -135 and 135, which leaves 20 units between them. HINT goes
  // in a row of its own beneath.
  kit.FrameButton("btn_restart", screen, Tr("RETRY"), kit.sprites.restart, palette::kGold,
                  anchor::kCentre, {250, 104}, {-135, -310}, 36.0f);
  kit.FrameButton("btn_goMain", screen, Tr("MENU"), kit.sprites.home, palette::kGold,
                  anchor::kCentre, {250, 104}, {135, -310}, 36.0f);
  kit.FrameButton("btn_hint", screen, Tr("HINT"), kit.sprites.bulb, palette::kCyan, anchor::kCentre,
                  {250, 104}, {0, -440}, 36.0f);
  kit.Caption("txt_resultLevel", screen, "", 40.0f, palette::kText, anchor::kCentre, {700, 60},
              {0, 566});
  // The note fits between the star and the big button: the star ends at 260 - 40 - 150 = 70, the
  // note spans 44 to -12, and the button starts at -88.
  kit.Caption("txt_resultNote", screen, "", 36.0f, palette::kText, anchor::kCentre, {700, 56},
              {0, 16});
  screen->Add<ResultCard>();
}

// Over every screen and the fade; nothing of it takes the pointer.
void BuildStoreNotice(ScreenKit& kit, engine::SceneObject* root) {
  // 110 puts the notice above the fade's 100. This canvas is not disabled as the screens are, so
  // the panel's visibility is what decides whether the notice is seen.
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "NoticeCanvas", root, 110);
  engine::Image* panel =
      kit.Picture("notice", &canvas->object(), kit.sprites.bar, Color::Hex(0x070A16, 0.85f),
                  anchor::kTop, {700, 84}, {0, -210});
  engine::Text* text = kit.Caption("txt_notice", &panel->object(), "", 34.0f, palette::kGold,
                                   anchor::kCentre, {680, 70}, {0, 0});
  auto* notice = canvas->object().Add<StoreNotice>();
  // The component is handed its panel and text directly, so it does not depend on their names.
  notice->panel.Reset(&panel->object());
  notice->text.Reset(text);
}

}  // namespace

// The kit is a local of this call, so no widget or component may keep a pointer or reference to
// it.
UIManager* BuildScreens(engine::Scene& scene) {
  ScreenKit kit(scene);
  engine::SceneObject* root = scene.CreateObject("UIManager");
  // Built inactive: every creation step runs once the whole tree and the fade are in place.
  root->SetActive(false);
  BuildStartMenu(kit, root);
  BuildInGame(kit, root);
  BuildResult(kit, root);
  BuildStageScreen(kit, root);
  BuildSettingsScreen(kit, root);
  BuildHowToPlayScreen(kit, root);
  BuildReplayBanner(kit, root);
  BuildMyLevelsScreen(kit, root);
  BuildEditorScreen(kit, root);
  // Must stay after the stage list, the settings and the "My levels" page, because it hangs
  // buttons on them.
  BuildOnlineScreens(kit, root);
  engine::Canvas* fadeCanvas = engine::CreateCanvas(scene, "FadeCanvas", root, 100);
  // The image covers the whole screen above the others, so taking the pointer would block every
  // press even when it is not visible.
  engine::Image* fade = kit.Backdrop("img_fade", &fadeCanvas->object(), Color::Black(), false);
  BuildStoreNotice(kit, root);

  // The fade and the two sound pictures have to be set before the root is switched on, because the
  // creation steps run at that moment and would otherwise meet unset fields.
  auto* ui = root->Add<UIManager>();
  ui->img_fade.Reset(fade);
  ui->soundOn = kit.sprites.soundOn;
  ui->soundOff = kit.sprites.soundOff;
  root->SetActive(true);
  return ui;
}

}  // namespace game
