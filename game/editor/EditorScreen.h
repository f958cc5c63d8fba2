#pragma once
// The level editor's screen: the play field with its 665 grid points, the level's targets
// drawn as in the game, and the tools around it. A tap on an empty point places a target of
// the chosen kind, a tap on a target chooses it; the tools change its kind, its motion (a
// swing to a far point, a path or a sequence through points, or still) with its duration,
// its turning, move or delete it, and undo and redo every change (LevelDraft). PLAY tries the
// level at once and comes back here; PUBLISH asks the solver for a clearing stroke (on a
// worker, the window keeps running) and keeps the level as playable only with one, else as a
// draft, and says which; WATCH plays the kept proof stroke. One component on "EditorCanvas".
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/editor/LevelDraft.h"
#include "game/editor/LevelProver.h"
#include "game/progress/PlayerLevels.h"

namespace engine {
class Button;
class Scene;
class Text;
}  // namespace engine

namespace game {

class GridMarks;
class MyLevelsPage;
class ProofPlayback;
struct SingleLevel;

class EditorScreen : public engine::Cloneable<EditorScreen> {
 public:
  enum class Tool { Place, Move, Swing, Path, Sequence };
  static constexpr float kDurations[] = {1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f};

  static EditorScreen* instance();
  static EditorScreen* instance(const engine::Scene& scene);

  LevelProver prover;
  engine::Handle<GridMarks> marks;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Text> txt_status;
  engine::Handle<MyLevelsPage> page;  // where the levels are kept and the way back leads

  void OnCreate() override;
  void OnFrame() override;

  // Shows the editor on `level` (a new one: id 0, no targets); call it at a fade's black.
  void Open(PlayerLevel level);
  // Keeps a changed level as a draft and goes back to the My levels page.
  void Leave();
  // Plays the level as it stands; leaving it comes back to the editor as it was.
  void Play();
  // Starts the solver on the level; the outcome shows when it is done.
  void Publish();
  // Plays the level with its kept proof stroke.
  void Watch();
  // Back on the editor after playing (the draft and the choice as they were).
  void Reopen();

  // The tools (buttons and tests).
  void ChooseKind(TargetKind kind);
  void ChooseMotion(MotionType type);
  void StartMove();
  void ToggleTurning();
  void NextDuration();
  void DeleteChosen();
  void Undo();
  void Redo();
  // A tap on grid point `point` with the current tool.
  void TapPoint(int point);

  const LevelDraft& draft() const { return draft_; }
  int chosen() const { return chosen_; }
  Tool tool() const { return tool_; }
  const std::string& status() const { return status_; }
  bool proving() const { return proving_.valid(); }
  bool published() const { return !proof_.empty(); }
  int levelId() const { return id_; }
  float duration() const { return kDurations[durationIndex_]; }

 private:
  void Changed(const std::string& error, const char* done, std::vector<std::string> args = {});
  // The draft as a level to play, which returns to the editor when left.
  SingleLevel LevelToRun();
  // Undo and redo: the chosen target kept if it still exists, the proof left behind.
  void StepHistory(bool stepped, const char* done, const char* nothing);
  // The title: the level's number once it has one.
  void ShowTitle();
  // The status line: `text` in the player's language with its placeholders filled from
  // `args` (status() keeps the English).
  void Say(const std::string& text, bool fault = false);
  void Say(const char* text, std::vector<std::string> args, bool fault = false);
  // A target's kind as the status line names it.
  std::string KindName(TargetKind kind) const;
  void ShowTools();  // marks the kind and the tool in use
  void Refresh();    // the preview, the marks, the captions
  void RebuildPreview();
  void ClearPreview();
  void FinishProof();
  std::string Save(bool withProof);
  bool Showing() const;

  LevelDraft draft_;
  int id_ = 0;
  std::string proof_;  // the stroke that clears the draft as it is; empty when unproven
  bool changed_ = false;
  int chosen_ = -1;
  Tool tool_ = Tool::Place;
  TargetKind kind_ = TargetKind::Plain;
  std::vector<int> picked_;
  size_t durationIndex_ = 2;
  std::string status_;
  std::shared_future<LevelProofResult> proving_;  // shared: components are copyable
  LevelDescription provingLevel_;
  // Each Open starts a new editing session; a proof that ends in a later one is of a level
  // no longer open and is dropped.
  int session_ = 0;
  int provingSession_ = 0;
  engine::Handle<ProofPlayback> playback_;
};

}  // namespace game
