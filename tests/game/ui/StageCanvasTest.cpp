/*
 * Checks the level list: where its entries and bars stand, how they follow the stored states, and
 * what pressing them does. Small helpers turn an entry, a bar or a position into a short string,
 * so the tables can hold the expected looks as text. Entries count from 0, while object names and
 * labels count from 1: entry 10 is level_11. Choosing an open level writes data.gameLevel at once,
 * but the screen changes later, behind the fade.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollView.h"
#include "tests/game/ui/ScreensFixture.h"

namespace game::testing {
namespace {

class StageCanvasTest : public ScreensTest {
 protected:
  void SetUp() override { Frame(); }
  StageCanvas& stage() { return *ui.stageCanvas; }
  engine::SceneObject& Entry(int i) { return *stage().levelObjects->GetChild(i); }
  engine::SceneObject& Bar(int j) { return *stage().linkBars->GetChild(j); }
  bool On(engine::SceneObject& o, const char* child) { return o.FindChild(child)->activeFlag(); }
  // "select", "lock", then the star mark shown ("none", "not", "clear").
  std::string EntryLooks(int i) {
    // The plus forms exist to show contradictions: an entry with both buttons on reads select+lock
    // and matches no expected text. Stored 0 gives lock none, 1 gives select not, 2 gives select
    // clear.
    engine::SceneObject& e = Entry(i);
    std::string s = On(e, "btn_select") ? "select" : "";
    if (On(e, "btn_lock")) s += s.empty() ? "lock" : "+lock";
    s += On(e, "img_starClear") ? " clear" : (On(e, "img_starNot") ? " not" : " none");
    if (On(e, "img_starClear") && On(e, "img_starNot")) s += "+not";
    return s;
  }
  std::string BarLooks(int j) {
    bool open = On(Bar(j), "img_open"), lock = On(Bar(j), "img_lock");
    return open && !lock ? "open" : (lock && !open ? "lock" : "both or neither");
  }
  std::string Local(engine::SceneObject& o) {
    engine::Vec3 p = o.transform.localPosition();
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," +
           std::to_string(int(p.z));
  }
};

TEST_F(StageCanvasTest, EightyEightNumberedEntriesAndEightySevenBarsInTheSerpentine) {
  ASSERT_EQ(stage().levelObjects->childCount(), 88);
  ASSERT_EQ(stage().linkBars->childCount(), 87);
  for (int i = 0; i < 88; ++i) {
    auto* label = Entry(i).FindChild("btn_select")->FindInChildren<engine::Text>(true);
    EXPECT_EQ(label->text(), std::to_string(i + 1));
  }
  // Four entries to a row, rows 200 apart, every second row running right to left. Entry 87 is the
  // fourth in row 21, counted from 0, so it ends up on the left at -50 - 21 * 200 = -4250.
  EXPECT_EQ(Local(Entry(0)), "-270,-50,0");
  EXPECT_EQ(Local(Entry(3)), "270,-50,0");
  EXPECT_EQ(Local(Entry(4)), "270,-250,0");
  EXPECT_EQ(Local(Entry(7)), "-270,-250,0");
  EXPECT_EQ(Local(Entry(8)), "-270,-450,0");
  EXPECT_EQ(Local(Entry(87)), "-270,-4250,0");
  EXPECT_EQ(Local(Bar(0)), "-180,-50,0");
  EXPECT_EQ(Local(Bar(3)), "270,-150,0");
  EXPECT_EQ(Local(Bar(4)), "180,-250,0");
  EXPECT_EQ(Local(Bar(7)), "-270,-350,0");
  EXPECT_EQ(Local(Bar(86)), "-180,-4250,0");
  // Every bar lies midway between the two entries it joins.
  for (int j = 0; j < 87; ++j) {
    engine::Vec3 mid =
        (Entry(j).transform.localPosition() + Entry(j + 1).transform.localPosition()) * 0.5f;
    EXPECT_EQ(Bar(j).transform.localPosition(), mid) << j;
  }
}

TEST_F(StageCanvasTest, TheMarksBarsAndCountFollowTheStoredStates) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> states;
    std::vector<std::pair<int, std::string>> entries;
    std::vector<std::pair<int, std::string>> bars;
    const char* count;
  };
  std::vector<std::pair<int, int>> allCleared;
  for (int i = 0; i < 88; ++i) allCleared.push_back({i, 2});
  const Case cases[] = {
      {"fresh progress",
       {{0, 1}},
       {{0, "select not"}, {1, "lock none"}, {44, "lock none"}, {87, "lock none"}},
       {{0, "lock"}, {86, "lock"}},
       "0"},
      {"level 0 cleared, level 1 open",
       {{0, 2}, {1, 1}},
       {{0, "select clear"}, {1, "select not"}, {2, "lock none"}},
       {{0, "lock"}, {1, "lock"}},
       "1"},
      {"a stretch cleared",
       {{0, 2}, {1, 2}, {2, 2}, {3, 1}, {9, 2}},
       {{2, "select clear"}, {3, "select not"}, {9, "select clear"}, {10, "lock none"}},
       {{0, "open"}, {1, "open"}, {2, "lock"}, {8, "lock"}, {9, "lock"}},
       "4"},
      {"all cleared",
       allCleared,
       {{0, "select clear"}, {87, "select clear"}},
       {{0, "open"}, {3, "open"}, {86, "open"}},
       "88"},
  };
  for (const Case& c : cases) {
    // An empty list sets the levels to 0, which SetStates does before it writes. The case's vector
    // cannot be passed as an initializer_list, so its states are written one by one.
    std::initializer_list<std::pair<int, int>> none{};
    SetStates(none);
    for (auto [level, state] : c.states) data.levelData[static_cast<size_t>(level)] = state;
    ui.ShowStage();
    EXPECT_EQ(ui.currentMenuState, eMenuState::stage) << c.what;
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"StageCanvas"}) << c.what;
    for (auto& [i, looks] : c.entries) EXPECT_EQ(EntryLooks(i), looks) << c.what << " entry " << i;
    // A bar is open when both levels it joins are cleared. In the stretch, bar 8 joins 8 (locked)
    // and 9 (cleared) and stays locked; the count is 4, from levels 0, 1, 2 and 9.
    for (auto& [j, looks] : c.bars) EXPECT_EQ(BarLooks(j), looks) << c.what << " bar " << j;
    EXPECT_EQ(stage().txt_starNum->text(), c.count) << c.what;
  }
  // In the all-cleared case every bar is open.
  for (int j = 0; j < 87; ++j) EXPECT_EQ(BarLooks(j), "open") << j;
}

TEST_F(StageCanvasTest, ChoosingLevel10SetsItAtOnceAndStartsItBehindTheFade) {
  SetStates({{0, 2}, {10, 1}});
  ui.ShowStage();
  Frame();
  Click("StageCanvas/scroll_list/Viewport/Content/levelObjects/level_11/btn_select");
  EXPECT_EQ(static_cast<int>(data.gameLevel), 10);
  EXPECT_EQ(ui.currentMenuState, eMenuState::stage);
  EXPECT_EQ(ClickSounds(), 1);
  Run(0.5f);
  EXPECT_EQ(ui.currentMenuState, eMenuState::inGame);
  EXPECT_EQ(ui.txt_level->text(), "level 11");
  // The level start stored the chosen level.
  EXPECT_EQ(scene.System<engine::Storage>().prefs().GetInt("gameLevel", -1), 10);
}

TEST_F(StageCanvasTest, ALockedLevelOnlyCostsThePressItsLock) {
  SetStates({{0, 1}});
  data.gameLevel = 0;
  ui.ShowStage();
  Frame();
  // Its select button is hidden; the action itself checks again.
  engine::Button* select = Entry(5).FindChild("btn_select")->Find<engine::Button>();
  EXPECT_FALSE(select->object().activeFlag());
  // Calls the action past the hidden button. Level 5 is locked, so the click lock is taken but
  // neither a change of level nor a sound follows.
  select->onClick.Invoke();
  EXPECT_TRUE(ui.isLockClick);
  EXPECT_EQ(static_cast<int>(data.gameLevel), 0);
  // level_1 is open and would start its level; the click lock left by the previous press swallows
  // this one.
  Click("StageCanvas/scroll_list/Viewport/Content/levelObjects/level_1/btn_select");
  EXPECT_EQ(ui.currentMenuState, eMenuState::stage);  // still locked out
  Run(1.0f);
  EXPECT_EQ(ui.currentMenuState, eMenuState::stage);
  EXPECT_EQ(ClickSounds(), 0);
  // Pressing a lock does nothing at all.
  Click("StageCanvas/scroll_list/Viewport/Content/levelObjects/level_6/btn_lock");
  // The one-second run above outlasted the earlier click lock, so a lock found here could only
  // come from this press.
  EXPECT_FALSE(ui.isLockClick);
}

TEST_F(StageCanvasTest, TheBackButtonFadesToTheStartMenuWithTheClick) {
  ui.ShowStage();
  Frame();
  Click("StageCanvas/btn_goMain");
  EXPECT_TRUE(ui.isLockClick);
  EXPECT_EQ(ClickSounds(), 1);
  Run(0.6f);
  EXPECT_EQ(ui.currentMenuState, eMenuState::startMenu);
}

TEST_F(StageCanvasTest, TheListScrollsToTheLastLevel) {
  SetStates({{87, 1}});
  ui.ShowStage();
  Frame();
  auto* list = stage().scroll_list.Get();
  // Fraction 0 is the bottom of the list. The pointer aims at the button's place on the screen, so
  // the last entry has to be in view, and a frame passes before the click to let the scroll take
  // hold.
  list->ScrollToFraction(0.0f);
  Frame();
  Click("StageCanvas/scroll_list/Viewport/Content/levelObjects/level_88/btn_select");
  EXPECT_EQ(static_cast<int>(data.gameLevel), 87);
}

TEST(StageCanvasLayoutTest, ChildrenBeyondTheEntriesAndBarsAreDeactivated) {
  engine::Scene scene;
  engine::SceneObject* root = scene.CreateObject("StageCanvas");
  // Kept inactive until the tree and the component are in place, so the canvas wakes with its 90
  // entries and 89 bars already there.
  root->SetActive(false);
  engine::SceneObject* list = scene.CreateObject("scroll_list", root);
  list->Add<engine::ScrollView>();
  engine::SceneObject* content =
      scene.CreateObject("Content", scene.CreateObject("Viewport", list));
  engine::SceneObject* entries = scene.CreateObject("levelObjects", content);
  engine::SceneObject* bars = scene.CreateObject("linkBars", content);
  for (int i = 0; i < 90; ++i) scene.CreateObject("entry", entries);
  for (int j = 0; j < 89; ++j) scene.CreateObject("bar", bars);
  root->Add<StageCanvas>();
  root->SetActive(true);
  // 88 entries stay, 0 to 87, and one bar fewer, 0 to 86; the two extras of each kind go off.
  EXPECT_TRUE(entries->GetChild(87)->activeFlag());
  EXPECT_FALSE(entries->GetChild(88)->activeFlag());
  EXPECT_FALSE(entries->GetChild(89)->activeFlag());
  EXPECT_TRUE(bars->GetChild(86)->activeFlag());
  EXPECT_FALSE(bars->GetChild(87)->activeFlag());
  EXPECT_FALSE(bars->GetChild(88)->activeFlag());
}

}  // namespace
}  // namespace game::testing
