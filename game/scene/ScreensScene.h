#pragma once
// The four screens of the game scene, built in code under the screen controller's object
// "UIManager" (reference resolution 720 x 1280, canvas units, y up):
//   "StartMenuCanvas"  sort 0: "TitleObject" with the blinking "txt_neo", "btn_start",
//                      "btn_level", "btn_daily", "btn_sound" (its picture is the sound switch),
//                      "btn_settings"
//   "InGameCanvas"     sort 1: "txt_level", "slider_timeAmount", "txt_timeAmount",
//                      "btn_goStage", "img_hand" (the tutorial hand); nothing else takes the
//                      pointer, so presses on the field reach the launcher
//   "ResultCanvas"     sort 2: "clear" ("txt_clear", "img_star" / "vfx_star"), "fail"
//                      ("txt_fail"), "btn_nextLevel", "btn_nextLevelAds", "btn_restart",
//                      "btn_goMain"
//   "StageCanvas"      sort 3: "scroll_list" / "Viewport" / "Content" with "linkBars" (87 bars)
//                      and "levelObjects" (88 entries), "txt_starNum", "btn_goMain"
//   "SettingsCanvas"   sort 4: "slider_music", "slider_sound", "btn_fullScreen",
//                      "btn_reduceMotion", "btn_colourBlind", "btn_language", "btn_howToPlay",
//                      "btn_goMain"
//   "HowToPlayCanvas"  sort 4: the lessons, "img_KEY" and "txt_KEY" each, "btn_goSettings"
//   "ReplayCanvas"     sort 5: the banner over a watched clear: "txt_replay",
//                      "txt_replayLevel", "btn_replayExit"
//   "MyLevelsCanvas"   sort 3: the player's levels (MyLevelsPage): "list" / "row_N", "btn_new",
//                      "btn_paste", "btn_back", "txt_message"
//   "EditorCanvas"     sort 3: the editor (EditorScreen): "marks" over the field, the tools
//                      in the margins, "btn_play", "btn_publish", "btn_watch", "txt_status"
//   "FadeCanvas"       sort 100: "img_fade", above everything, never takes the pointer
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

struct ScreenKit;
class UIManager;

// Builds the screens and the controller; its creation steps run once everything is there.
UIManager* BuildScreens(engine::Scene& scene);

// The stage-select screen under `parent` (see StageScreen.cpp).
engine::SceneObject* BuildStageScreen(ScreenKit& kit, engine::SceneObject* parent);
// The settings screen under `parent` (see SettingsScreen.cpp).
engine::SceneObject* BuildSettingsScreen(ScreenKit& kit, engine::SceneObject* parent);
// The "how to play" page under `parent`, reached from the settings (see HowToPlayScreen.cpp).
engine::SceneObject* BuildHowToPlayScreen(ScreenKit& kit, engine::SceneObject* parent);
// The banner over a watched clear under `parent` (see ReplayScreen.cpp).
engine::SceneObject* BuildReplayBanner(ScreenKit& kit, engine::SceneObject* parent);
// The player's levels: "MyLevelsCanvas" and "EditorCanvas" (see PlayerLevelScreens.cpp).
engine::SceneObject* BuildMyLevelsScreen(ScreenKit& kit, engine::SceneObject* parent);
engine::SceneObject* BuildEditorScreen(ScreenKit& kit, engine::SceneObject* parent);
// The online screens, "OnlineCanvas" and "AccountCanvas", and their buttons on the stage list,
// the settings and the "My levels" rows (see OnlineScreens.cpp); after the screens above.
void BuildOnlineScreens(ScreenKit& kit, engine::SceneObject* root);

}  // namespace game
