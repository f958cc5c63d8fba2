#include <gtest/gtest.h>

#include <future>

#include "engine/platform/Clipboard.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/builder/EnemyCreator.h"
#include "game/editor/EditorScreen.h"
#include "game/editor/MyLevelsPage.h"
#include "game/editor/ProofPlayback.h"
#include "game/levels/LevelCode.h"
#include "game/progress/LevelNames.h"
#include "game/progress/LevelShelf.h"
#include "game/ui/ScreenSprites.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// A prover that answers at once, as told, and counts its calls.
LevelProver Answering(bool found, int* calls) {
  // The counter is captured by pointer, so it has to outlive every call of the prover.
  return [found, calls](LevelDescription) {
    ++*calls;
    // The promise is fulfilled before its future is handed out. The future keeps the result alive
    // after this local promise is gone, and is ready from the start.
    std::promise<LevelProofResult> answer;
    answer.set_value({found, found ? "frames 0\npress launcher\nmove 10 6\nrelease\n" : "",
                      found ? "cleared" : "none in 60 strokes"});
    return answer.get_future();
  };
}

// The two references are taken from the base fixture's scene, which is built before them.
class EditorScreenTest : public testing::ScreensTest {
 protected:
  EditorScreen& editor = *EditorScreen::instance(scene);
  MyLevelsPage& page = *MyLevelsPage::instance(scene);

  void SetUp() override {
    // The game fills its grid in a frame, and targets cannot be built before that, so a frame runs
    // before the editor opens.
    Frame();
    editor.Open(PlayerLevel{});
  }
  // Placing a target chooses it, so ChooseKind turns the second one into the bomb: target 0 stays
  // plain and target 1 is a bomb.
  void Build() {
    editor.TapPoint(GridPointNear(10, 12));  // a plain target
    editor.TapPoint(GridPointNear(6, 16));
    editor.ChooseKind(TargetKind::Bomb);
  }
};

TEST_F(EditorScreenTest, PublishesOnlyWithAProofAndKeepsAnUnclearableLevelAsADraft) {
  Build();
  int calls = 0;
  editor.prover = Answering(false, &calls);
  editor.Publish();
  // The answer is ready already, yet the editor counts as proving until a frame picks it up.
  EXPECT_TRUE(editor.proving());
  Frame();
  EXPECT_FALSE(editor.proving());
  EXPECT_FALSE(editor.published());
  // The text in brackets is the prover's own reason, passed through to the player.
  EXPECT_EQ(editor.status(),
            "not published: the solver found no clearing stroke (none in 60 strokes); kept as "
            "draft #1");
  ASSERT_EQ(page.shelf().List().size(), 1u);
  EXPECT_FALSE(page.shelf().List()[0].published());

  editor.prover = Answering(true, &calls);
  editor.Publish();
  Frame();
  EXPECT_TRUE(editor.published());
  std::vector<PlayerLevel> kept = page.shelf().List();
  // The draft got id 1 when it was kept, and publishing saves under that id again instead of
  // adding a second entry.
  ASSERT_EQ(kept.size(), 1u);  // the same level, now with its proof
  EXPECT_EQ(kept[0].id, 1);
  EXPECT_TRUE(kept[0].published());
  EXPECT_EQ(MakeLevelCode(kept[0].level), MakeLevelCode(editor.draft().level()));

  // Any change afterwards leaves the proof behind: it proved the level as it was.
  editor.ToggleTurning();
  EXPECT_FALSE(editor.published());
  // Two calls for two Publish calls: a change drops the proof but does not start the solver again.
  EXPECT_EQ(calls, 2);
}

TEST_F(EditorScreenTest, RefusesToPublishWhatIsNoLevelOrChangedWhileProven) {
  int calls = 0;
  editor.prover = Answering(true, &calls);
  // An empty level and one with only a bomb are refused before the prover is asked, which is why
  // the count is still 0 below.
  editor.Publish();
  EXPECT_EQ(editor.status(), "the level has no target yet");
  editor.TapPoint(GridPointNear(10, 12));
  editor.ChooseKind(TargetKind::Bomb);
  editor.Publish();
  EXPECT_EQ(editor.status(), "the level needs a target to destroy (plain, fat or Mars)");
  EXPECT_EQ(calls, 0);

  editor.ChooseKind(TargetKind::Plain);
  editor.Publish();
  // The prover was given the level with one target, so its positive answer does not cover the two
  // now there. Nothing is saved, not even a draft.
  editor.TapPoint(GridPointNear(4, 30));  // a change while the solver works
  Frame();
  EXPECT_FALSE(editor.published());
  EXPECT_EQ(editor.status(), "the level changed while it was being proven: publish it again");
  EXPECT_TRUE(page.shelf().List().empty());

  editor.prover = nullptr;
  editor.Publish();
  EXPECT_EQ(editor.status(), "this build has no solver, so levels cannot be published here");
}

TEST_F(EditorScreenTest, AProofEndingAfterItsLevelWasLeftChangesNothing) {
  Build();
  int calls = 0;
  editor.prover = Answering(true, &calls);
  editor.Publish();
  // Opening a level ends the wait for the old one. The late answer must neither publish the new
  // level nor overwrite its opening hint.
  editor.Open(PlayerLevel{});  // another level before the solver's answer arrives
  Frame();
  EXPECT_FALSE(editor.proving());
  EXPECT_FALSE(editor.published());
  EXPECT_EQ(editor.status(), "tap a grid point to place a target");
  EXPECT_TRUE(page.shelf().List().empty());
  EXPECT_EQ(calls, 1);
}

TEST_F(EditorScreenTest, ToolsActOnTheChosenTargetAndUndoRedoThem) {
  Build();
  ASSERT_EQ(editor.draft().count(), 2);
  EXPECT_EQ(editor.chosen(), 1);
  EXPECT_EQ(editor.draft().target(1).kind, TargetKind::Bomb);
  // A motion tool waits for taps: a swing takes one far point and gets 2 seconds by default.
  editor.ChooseMotion(MotionType::Swing);
  editor.TapPoint(GridPointNear(14, 16));
  EXPECT_EQ(editor.draft().target(1).motion.type, MotionType::Swing);
  EXPECT_EQ(editor.draft().target(1).motion.duration, 2.0f);
  // A path goes on collecting points until its tool is chosen again. The target's own place is not
  // among them, so two taps give two points.
  editor.ChooseMotion(MotionType::Path);
  editor.TapPoint(GridPointNear(8, 20));
  editor.TapPoint(GridPointNear(12, 22));
  editor.ChooseMotion(MotionType::Path);  // done
  EXPECT_EQ(editor.draft().target(1).motion.points.size(), 2u);
  editor.TapPoint(GridPointNear(10, 12));  // a tap on a target chooses it
  EXPECT_EQ(editor.chosen(), 0);
  editor.StartMove();
  editor.TapPoint(GridPointNear(3, 7));
  EXPECT_EQ(editor.draft().TargetAt(GridPointNear(3, 7)), 0);
  editor.DeleteChosen();
  EXPECT_EQ(editor.draft().count(), 1);
  editor.Undo();
  EXPECT_EQ(editor.draft().count(), 2);
  editor.Redo();
  EXPECT_EQ(editor.draft().count(), 1);
  editor.Redo();
  EXPECT_EQ(editor.status(), "nothing to redo");
  // The level is drawn with the game's own targets while it is made.
  EXPECT_EQ(game.play->enemyCreator->enemyObjs.size(), 1u);

  // The kind new targets get and the tool waiting for its tap are the gold captions.
  auto gold = [&](const char* button) {
    // The caption is a child of the button, reached by a slash path; a missing one counts as not
    // gold.
    engine::SceneObject* label = editor.object().FindChild(std::string(button) + "/Text");
    return label && label->Find<engine::Text>()->color() == palette::kGold;
  };
  // Still bomb from Build: moving, deleting, undo and redo leave the kind for new targets alone.
  EXPECT_TRUE(gold("btn_bomb"));
  EXPECT_FALSE(gold("btn_plain"));
  // The deletion left nothing chosen, so the remaining target is tapped before the tools are used
  // on it.
  editor.TapPoint(GridPointNear(6, 16));  // the target left
  editor.ChooseKind(TargetKind::Fat);
  editor.ChooseMotion(MotionType::Sequence);
  EXPECT_TRUE(gold("btn_fat") && gold("btn_sequence"));
  EXPECT_FALSE(gold("btn_bomb") || gold("btn_move"));
  editor.ChooseMotion(MotionType::Sequence);  // done: no tool waits
  EXPECT_FALSE(gold("btn_sequence"));
}

// The kind buttons set the kind of the targets placed next and leave the chosen one as it is;
// MAKE gives it that kind, and undo takes it back.
TEST_F(EditorScreenTest, KindButtonsAreForNewTargetsAndMakeIsForTheChosenOne) {
  const TargetKind kinds[] = {TargetKind::Plain, TargetKind::Bomb, TargetKind::Fat,
                              TargetKind::Mars};
  // The column is raised before each use, so the targets stand at 6, 10, 14 and 18, far enough
  // apart that no tap lands on an earlier one.
  int column = 2;
  for (TargetKind k : kinds) {
    editor.SetNewKind(k);
    editor.TapPoint(GridPointNear(static_cast<float>(column += 4), 12));
  }
  ASSERT_EQ(editor.draft().count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(editor.draft().target(i).kind, kinds[i]) << i;
  editor.TapPoint(GridPointNear(6, 12));  // the plain one
  editor.SetNewKind(TargetKind::Fat);
  EXPECT_EQ(editor.draft().target(0).kind, TargetKind::Plain);
  editor.GiveKind();
  EXPECT_EQ(editor.draft().target(0).kind, TargetKind::Fat);
  EXPECT_EQ(editor.status(), "target #1 is fat now");
  // One undo is enough to take back GiveKind, because SetNewKind is no step in the draft's
  // history.
  editor.Undo();
  EXPECT_EQ(editor.draft().target(0).kind, TargetKind::Plain);
  EXPECT_EQ(editor.chosen(), 0);
}

// CANCEL stops waiting at once (asking the prover to stop), the answer that comes later is
// dropped, and the level stays unpublished and unsaved.
TEST_F(EditorScreenTest, ACancelledProofPublishesNothing) {
  Build();
  // Shared because a promise cannot be copied while the stored prover must be, and because the
  // test answers through it later. A promise gives its future only once, so this prover serves a
  // single Publish.
  auto answer = std::make_shared<std::promise<LevelProofResult>>();
  int cancels = 0;
  editor.prover = [answer](LevelDescription) { return answer->get_future(); };
  editor.cancelProof = [&cancels] { ++cancels; };
  // With no proof running this only sets the status; cancelProof is not called, so the count below
  // is 1 after two cancels.
  editor.CancelProof();
  EXPECT_EQ(editor.status(), "the solver is not at work");
  editor.Publish();
  ASSERT_TRUE(editor.proving());
  editor.CancelProof();
  EXPECT_FALSE(editor.proving());
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(editor.status(), "proof cancelled; the level is not published");
  // A positive answer on purpose: it would publish the level if the editor were still listening.
  answer->set_value({true, "frames 0\npress launcher\nmove 10 6\nrelease\n", "cleared"});
  Frame();
  EXPECT_FALSE(editor.published());
  EXPECT_TRUE(page.shelf().List().empty());
  EXPECT_EQ(editor.status(), "proof cancelled; the level is not published");
}

// A level's name: the one its number gives, the next on NAME, one of the player's own when it
// passes; a name that does not is refused and changes nothing. A copy gets its own number's
// name; a deleted level comes back under its number, name and proof.
TEST_F(EditorScreenTest, LevelsAreNamedCopiedAndDeletedWithUndo) {
  Build();
  int calls = 0;
  editor.prover = Answering(true, &calls);
  editor.Publish();
  Frame();
  ASSERT_TRUE(editor.published());
  page.Show();
  ASSERT_EQ(page.levels().size(), 1u);
  EXPECT_EQ(page.levels()[0].name, GeneratedLevelName(1));
  page.Rename(1);
  EXPECT_EQ(page.levels()[0].name, GeneratedLevelName(1, 1));
  // Blanks at the ends are dropped and runs inside become one, but the line break in the next name
  // is refused, not folded.
  page.Rename(1, "  Long   way round ");
  EXPECT_EQ(page.levels()[0].name, "Long way round");
  page.Rename(1, "bad\nname");
  EXPECT_EQ(page.message(), "a name is up to 24 letters, digits or signs");
  EXPECT_EQ(page.levels()[0].name, "Long way round");

  // The copy takes the next free id, 2, and keeps the proof, since the level it proves is the
  // same.
  page.Duplicate(1);
  ASSERT_EQ(page.levels().size(), 2u);
  EXPECT_EQ(page.levels()[1].name, GeneratedLevelName(2));
  EXPECT_TRUE(page.levels()[1].published());
  EXPECT_EQ(MakeLevelCode(page.levels()[1].level), MakeLevelCode(page.levels()[0].level));

  page.Delete(1);
  ASSERT_EQ(page.levels().size(), 1u);
  EXPECT_EQ(page.levels()[0].id, 2);
  page.UndoDelete();
  ASSERT_EQ(page.levels().size(), 2u);
  EXPECT_EQ(page.levels()[0].id, 1);
  EXPECT_EQ(page.levels()[0].name, "Long way round");
  EXPECT_TRUE(page.levels()[0].published());
  page.UndoDelete();
  EXPECT_EQ(page.message(), "nothing to bring back");
}

TEST_F(EditorScreenTest, APastedCodeIsKeptAsADraftAndABadOneChangesNothing) {
  auto& clipboard = scene.System<engine::Clipboard>();
  page.Show();
  // These range from plain words to a code naming point 9999, where the grid ends at 664. Each
  // must leave a message and no level.
  for (const char* bad : {"", "hello", "FL1 00000000 #1 E332", "FL1 ffffffff #1 E9999"}) {
    clipboard.SetText(bad);
    page.Paste();
    EXPECT_TRUE(page.levels().empty()) << bad;
    EXPECT_NE(page.message(), "") << bad;
  }
  LevelLoad level = ParseSingleLevel("#1 E332\n#2 F200 swing 210 2s\n", "test");
  ASSERT_TRUE(level.ok()) << level.error;
  // Blanks and a line break around a code are accepted, and sharing gives back the bare code. The
  // code carries no proof, so the level arrives as a draft.
  clipboard.SetText("  " + MakeLevelCode(*level.level) + "\n");
  page.Paste();
  ASSERT_EQ(page.levels().size(), 1u);
  EXPECT_FALSE(page.levels()[0].published());
  page.Share(page.levels()[0].id);
  EXPECT_EQ(clipboard.Text(), MakeLevelCode(*level.level));
}

TEST(LevelShelfTest, KeepsLevelsInFilesWithADataDirectoryAndInMemoryWithout) {
  testing_support::TempDir dir;
  // Memory comes first and writes no file, so the second pass finds the directory empty and also
  // starts at id 1.
  for (bool files : {false, true}) {
    engine::Scene scene;
    if (files) scene.System<engine::Storage>().SetDirectory(dir.path());
    LevelShelf shelf(scene);
    LevelLoad load = ParseSingleLevel("#1 E332\n", "test");
    // Id 0 marks a level not saved yet. Save writes the new id into the level it is given, and
    // returns an error text that is empty on success.
    PlayerLevel level{0, *load.level, "", false};
    ASSERT_EQ(shelf.Save(level), "");
    EXPECT_EQ(level.id, 1);
    level.proof = "frames 0\n";
    ASSERT_EQ(shelf.Save(level), "");  // the same level again
    // This changes the kept level, not the local one, so the flag is read from the list.
    ASSERT_EQ(shelf.MarkCleared(1), "");
    std::vector<PlayerLevel> kept = shelf.List();
    ASSERT_EQ(kept.size(), 1u) << files;
    EXPECT_TRUE(kept[0].published());
    EXPECT_TRUE(kept[0].cleared);
    EXPECT_TRUE(shelf.Find(1).has_value());
    EXPECT_FALSE(shelf.Find(2).has_value());
    EXPECT_EQ(std::filesystem::exists(dir.path() / "levels" / "level_0001.txt"), files);
  }
}

TEST(ProofPlaybackTest, RefusesAProofWithoutAWholeStroke) {
  struct Case {
    const char* proof;
    const char* error;
  };
  for (const Case& c : {
           // Waits may stand before a stroke but not between its press and release, and a press
           // needs the launcher or a point with two coordinates. The last case has a comment line
           // and a wait before its stroke, and loads.
           Case{"start 1\nwait-result\n", "the proof holds no stroke"},
           {"frames x\n", "the proof's wait \"frames x\" is not a frame count"},
           {"press launcher\nframes 3\nmove 1 2\n", "the proof waits in the middle of its stroke"},
           {"press 1\nmove 1 2\n", "the proof's press \"press 1\" has no point"},
           {"# a proof\nstart 1\nframes 4\npress launcher\nmove 10 6\nrelease\nwait-result\n", ""},
       }) {
    ProofPlayback playback;
    EXPECT_EQ(playback.Load(c.proof), c.error) << c.proof;
  }
}

TEST(MyLevelsPageTest, WrapsMessagesAtBlanks) {
  // The first line is exactly 20 characters, so the limit itself still fits; adding "not" to the
  // second would make 23.
  EXPECT_EQ(WrapWords("level code: damaged: its check digits do not match", 20),
            "level code: damaged:\nits check digits do\nnot match");
  // A word longer than the limit is kept whole on its own line.
  EXPECT_EQ(WrapWords("averyveryverylongword x", 5), "averyveryverylongword\nx");
  EXPECT_EQ(WrapWords("", 5), "");
}

}  // namespace
}  // namespace game
