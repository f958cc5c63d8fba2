// The online screens: ONLINE from the stage list (the hub and the daily board, HubPage), ONLINE
// in the settings (the server and the account, AccountPage), and the online part of the "My
// levels" rows (PublishColumn). Built after the screens they hang their buttons on.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiRect.h"
#include "game/editor/MyLevelsPage.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/online/AccountPage.h"
#include "game/online/HubPage.h"
#include "game/online/KeyPad.h"
#include "game/online/PublishColumn.h"
#include "game/scene/ScreenWidgets.h"
#include "game/scene/ScreensScene.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

// Its caption and the player's texts, in one place: the page's words.
struct HubWords {
  static constexpr const char* kTitle = Tr("ONLINE");
  // Each pair is a button's object name and its caption. BuildHubScreen places them from left to
  // right in this order and loops over exactly four, so a change in their number needs a change
  // there too.
  static constexpr const char* kTabs[][2] = {{"btn_newest", Tr("NEWEST")},
                                             {"btn_played", Tr("PLAYED")},
                                             {"btn_cleared", Tr("CLEARED")},
                                             {"btn_hardest", Tr("HARDEST")}};
};

void Header(ScreenKit& kit, engine::SceneObject* screen, const char* title) {
  kit.Backdrop("bg", screen, palette::kNight, true);
  kit.Header(screen, title, "btn_back");
}

// Letters, digits, space, delete, OK and cancel over the entry line; hidden until opened.
void BuildKeyPad(ScreenKit& kit, engine::SceneObject* screen) {
  engine::UiRect* pad = kit.Rect("keypad", screen, anchor::kBottom, {700, 640}, {0, 330});
  engine::SceneObject* p = &pad->object();
  // The panel takes the pointer itself, so a press between two keys lands on the pad and not on
  // the page behind it.
  kit.Picture("panel", p, {}, Color::Hex(0x070A16, 0.96f), anchor::kCentre, {700, 640}, {0, 0})
      ->takesPointer = true;
  kit.Caption("txt_prompt", p, "", 24.0f, palette::kDim, anchor::kTop, {680, 40}, {0, -26});
  kit.Caption("txt_entry", p, "_", 40.0f, palette::kText, anchor::kTop, {680, 56}, {0, -76});
  const std::string keys = online::KeyPad::kKeys;
  for (size_t i = 0; i < keys.size(); ++i) {
    // Nine keys to a row, 75 units apart and 68 wide, which leaves gaps of 7. Key 0 sits at x =
    // -300 and key 8 at 300; key 9 wraps back to -300, one row lower.
    float x = -300.0f + static_cast<float>(i % 9) * 75.0f;
    // The division is done on integers before the cast, so keys 0 to 8 share y = -150 and keys 9
    // to 17 get -234. A fifth row, from key 36 on, would fall at -486, where the wide keys stand.
    float y = -150.0f - static_cast<float>(i / 9) * 84.0f;
    // The character itself ends the object's name, so each character in kKeys must be unique for
    // its key to be found by name. The caption starts empty because the letter is set below, past
    // the translation.
    engine::Button* key = kit.FrameButton(std::string("key_") + keys[i], p, "", {}, palette::kCyan,
                                          anchor::kTop, {68, 76}, {x, y}, 30.0f);
    // The key types its letter in every language.
    if (auto* letter = key->object().FindAt<engine::Text>("Text"))
      kit.scene.System<Language>().ShowAsWritten(*letter, std::string(1, keys[i]));
  }
  const char* const extra[][2] = {{"key_space", Tr("SPACE")},
                                  {"key_del", Tr("DEL")},
                                  {"key_cancel", Tr("CANCEL")},
                                  {"key_ok", Tr("OK")}};
  // Centres at -255, -85, 85 and 255: 160 wide on a step of 170, so 10 units stay free between
  // them. Index 3 is key_ok, the one in gold; reordering the table moves that colour to another
  // key.
  for (int i = 0; i < 4; ++i) {
    kit.FrameButton(extra[i][0], p, extra[i][1], {}, i == 3 ? palette::kGold : palette::kMagenta,
                    anchor::kTop, {160, 76}, {-255.0f + static_cast<float>(i) * 170.0f, -486},
                    26.0f);
  }
  // Added last, when the prompt, the entry line and the keys are already in place under the same
  // object.
  p->Add<online::KeyPad>();
}

void BuildHubScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "OnlineCanvas", parent, 3);
  // Only the canvas is switched off; the objects and components below it are still built in full,
  // so the page can be opened later without building anything.
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  Header(kit, screen, HubWords::kTitle);
  // The tabs stand 170 apart and are 165 wide, centred on the screen: x = -255, -85, 85, 255.
  for (int i = 0; i < 4; ++i) {
    kit.FrameButton(HubWords::kTabs[i][0], screen, HubWords::kTabs[i][1], {}, palette::kCyan,
                    anchor::kTop, {165, 72}, {-255.0f + static_cast<float>(i) * 170.0f, -214},
                    22.0f);
  }
  kit.FrameButton("btn_daily", screen, Tr("DAILY BOARD"), {}, palette::kGold, anchor::kTop,
                  {250, 72}, {-220, -296}, 22.0f);
  kit.FrameButton("btn_kept", screen, Tr("KEPT"), {}, palette::kGreen, anchor::kTop, {160, 72},
                  {0, -296}, 22.0f);
  kit.FrameButton("btn_id", screen, Tr("TYPE ID"), {}, palette::kMagenta, anchor::kTop, {210, 72},
                  {220, -296}, 22.0f);
  engine::UiRect* list = kit.Rect("hubList", screen, anchor::kCentre, {0, 0}, {0, 0});
  // Stretched over the whole screen, so the rows anchored to its top use the same coordinates as
  // the buttons placed directly on the screen, while still sharing one parent.
  list->Stretch();
  for (int i = 0; i < online::HubPage::kRows; ++i) {
    // Rows are 106 high on a step of 118, so 12 units separate them: hub_1 is at -440, hub_2 at
    // -558, hub_3 at -676.
    float y = -440.0f - static_cast<float>(i) * 118.0f;
    // Names count from 1 while the index counts from 0. The number of rows comes from HubPage
    // itself, so the page and its layout can't disagree about it.
    engine::UiRect* row =
        kit.Rect("hub_" + std::to_string(i + 1), &list->object(), anchor::kTop, {680, 106}, {0, y});
    engine::SceneObject* r = &row->object();
    engine::Image* frame = kit.Picture("frame", r, kit.sprites.frame, Color::Hex(0x2A3258),
                                       anchor::kCentre, {680, 106}, {0, 0});
    frame->SetType(engine::Image::Type::Sliced);
    frame->SetBorderScale(0.6f);
    kit.Caption("txt_name", r, "", 22.0f, palette::kText, anchor::kCentre, {440, 40}, {-100, 18},
                engine::TextAnchor::MiddleLeft);
    kit.Caption("txt_stats", r, "", 18.0f, palette::kDim, anchor::kCentre, {440, 34}, {-100, -22},
                engine::TextAnchor::MiddleLeft);
    kit.FrameButton("btn_play", r, Tr("PLAY"), {}, palette::kCyan, anchor::kCentre, {100, 74},
                    {162, 0}, 20.0f);
    kit.FrameButton("btn_like", r, Tr("LIKE"), {}, palette::kMagenta, anchor::kCentre, {100, 74},
                    {268, 0}, 18.0f);
  }
  engine::Text* board = kit.Caption("txt_board", screen, "", 22.0f, palette::kText, anchor::kTop,
                                    {640, 760}, {0, -760}, engine::TextAnchor::UpperLeft);
  // The board and the row list belong to the same page; the board starts inactive, so the rows are
  // what the page holds at first.
  board->object().SetActive(false);
  kit.FrameButton("btn_prev", screen, "", kit.sprites.arrowLeft, palette::kCyan, anchor::kBottom,
                  {96, 84}, {-150, 250});
  kit.FrameButton("btn_next", screen, "", kit.sprites.arrowRight, palette::kCyan, anchor::kBottom,
                  {96, 84}, {150, 250});
  kit.Caption("txt_message", screen, "", 24.0f, palette::kDim, anchor::kBottom, {690, 150},
              {0, 110});
  BuildKeyPad(kit, screen);
  screen->Add<online::HubPage>();
}

// Uses the same child names as the hub in places ("keypad", "txt_message", "txt_name",
// "btn_back"), so lookups have to start from this screen's own object, not from the common root.
// The key pad here is a second, separate one.
void BuildAccountScreen(ScreenKit& kit, engine::SceneObject* parent) {
  engine::Canvas* canvas = engine::CreateCanvas(kit.scene, "AccountCanvas", parent, 4);
  canvas->SetEnabled(false);
  engine::SceneObject* screen = &canvas->object();
  Header(kit, screen, Tr("ONLINE"));
  // Captures the kit and the screen by reference, so it must not outlive this function. The y
  // given is the distance from the top edge, negative downwards.
  auto label = [&](const char* name, const char* text, float y) {
    kit.Caption(name, screen, text, 24.0f, palette::kDim, anchor::kTop, {660, 40}, {0, y});
  };
  label("txt_serverLabel", Tr("SERVER"), -210);
  kit.Caption("txt_server", screen, "", 28.0f, palette::kText, anchor::kTop, {660, 48}, {0, -252});
  kit.FrameButton("btn_pasteServer", screen, Tr("PASTE ADDRESS"), {}, palette::kCyan, anchor::kTop,
                  {320, 84}, {-172, -330}, 26.0f);
  kit.FrameButton("btn_offline", screen, Tr("OFFLINE"), {}, palette::kDim, anchor::kTop, {320, 84},
                  {172, -330}, 26.0f);
  label("txt_nameLabel", Tr("DISPLAY NAME"), -420);
  kit.Caption("txt_name", screen, "", 34.0f, palette::kGold, anchor::kTop, {660, 52}, {0, -464});
  kit.FrameButton("btn_rename", screen, Tr("RENAME"), {}, palette::kMagenta, anchor::kTop,
                  {320, 84}, {0, -540}, 26.0f);
  label("txt_linkLabel", Tr("ONE ACCOUNT ON EVERY DEVICE"), -630);
  kit.FrameButton("btn_link", screen, Tr("LINK A DEVICE"), {}, palette::kGold, anchor::kTop,
                  {320, 84}, {-172, -700}, 26.0f);
  kit.FrameButton("btn_enterCode", screen, Tr("ENTER CODE"), {}, palette::kCyan, anchor::kTop,
                  {320, 84}, {172, -700}, 26.0f);
  // Empty at first, like the server and name lines: the layout only reserves the place, and no
  // sample text is shown before a real value is set.
  kit.Caption("txt_code", screen, "", 56.0f, palette::kGold, anchor::kTop, {660, 80}, {0, -800});
  kit.FrameButton("btn_sync", screen, Tr("SYNC NOW"), {}, palette::kGreen, anchor::kTop, {320, 84},
                  {0, -900}, 26.0f);
  kit.Caption("txt_message", screen, "", 24.0f, palette::kDim, anchor::kBottom, {690, 150},
              {0, 110});
  BuildKeyPad(kit, screen);
  screen->Add<online::AccountPage>();
}

}  // namespace

// Finds the existing screens by name under the root, so they must have been built already. A
// screen that isn't there is skipped with its additions, but the hub and account screens are built
// in any case.
void BuildOnlineScreens(ScreenKit& kit, engine::SceneObject* root) {
  // The ways in: beside MY LEVELS on the stage list, beside the settings' HOW TO PLAY.
  if (engine::SceneObject* stage = root->FindChild("StageCanvas")) {
    kit.FrameButton("btn_online", stage, Tr("ONLINE"), {}, palette::kCyan, anchor::kBottom,
                    Vec2(160, 96), Vec2(265, 70), 28.0f);
  }
  if (engine::SceneObject* settings = root->FindChild("SettingsCanvas")) {
    // The two side by side on the bottom line, each as big as HOW TO PLAY alone, 30 units
    // apart.
    Vec2 size(320, 100), at(0, -510);
    engine::UiRect* howTo = nullptr;
    if (engine::SceneObject* b = settings->FindChild("btn_howToPlay")) {
      // Size and position are copied out before Place changes them, because both buttons are laid
      // out around the old centre.
      howTo = b->Find<engine::UiRect>();
      size = howTo->extraSize();
      at = howTo->offset();
    }
    // Half a button plus half the gap. With a width of 320 this is 175, so around x = 0 the
    // buttons cover -335 to -15 and 15 to 335, with 30 units between them.
    float apart = size.x / 2.0f + 15.0f;
    // Place sets the anchor again as well as the offset, so the offset read above has to be one
    // from the centre. When the button is missing, ONLINE still takes the right-hand half beside
    // an empty place.
    if (howTo) howTo->Place(anchor::kCentre, Vec2(0.5f), size, {at.x - apart, at.y});
    kit.FrameButton("btn_online", settings, Tr("ONLINE"), {}, palette::kCyan, anchor::kCentre, size,
                    Vec2(at.x + apart, at.y), 32.0f);
  }
  // A line and a button more on each "My levels" row.
  if (engine::SceneObject* mine = root->FindChild("MyLevelsCanvas")) {
    for (int i = 0; i < MyLevelsPage::kRows; ++i) {
      // The lookup goes through the "list" child, and row names count from 1. A row that isn't
      // found is passed over without stopping the others.
      engine::SceneObject* r = mine->FindChild("list/row_" + std::to_string(i + 1));
      if (!r) continue;
      // The hub's line between the name and the state; the name leaves it room.
      if (engine::SceneObject* name = r->FindChild("txt_name")) {
        // The name now covers x -275 to -25 and the online line starts at 15, so the two can't run
        // into each other.
        name->Find<engine::UiRect>()->Place(anchor::kCentre, Vec2(0.5f), {250, 40}, {-150, 42});
      }
      kit.Caption("txt_online", r, "", 16.0f, palette::kCyan, anchor::kCentre, {160, 24}, {95, 42},
                  engine::TextAnchor::MiddleLeft);
      // ONLINE the seventh of the row's buttons: all seven a finger wide, side by side.
      kit.FrameButton("btn_online", r, Tr("ONLINE"), {}, palette::kGreen, anchor::kCentre, {88, 92},
                      {0, -22}, 22.0f);
      // Seven centres on a step of 89, from -236 to 298. At 88 wide each, they leave one unit
      // between neighbours and cover -280 to 342.
      float x = -236.0f;
      for (const char* button : {"btn_play", "btn_edit", "btn_share", "btn_copy", "btn_name",
                                 "btn_delete", "btn_online"}) {
        if (engine::SceneObject* b = r->FindChild(button)) {
          b->Find<engine::UiRect>()->Place(anchor::kCentre, Vec2(0.5f), {88, 92}, {x, -22});
        }
        // Advances even when a button is missing, so the others keep their fixed places and a gap
        // stays where it would have been.
        x += 89.0f;
      }
    }
    // One component on the canvas serves the rows together, added after the lines and buttons
    // above exist.
    mine->Add<online::PublishColumn>();
  }
  BuildHubScreen(kit, root);
  BuildAccountScreen(kit, root);
}

}  // namespace game
