#pragma once
// The level editor's screen: the play field with its 665 grid points and its edges, the
// launcher where the game puts it, the level's targets drawn as in the game, and the tools
// around it. Direct touch: a press on an empty point places a target of the kind chosen for new
// targets, a press on a target chooses it, a drag moves it to the point under the finger (lit),
// and a long press or a drag off the field deletes it. The tools change the chosen target's
// kind (its own button), its motion (a swing to a far point, a path or a sequence through
// points, or still) with its duration, its turning, move or delete it, and undo and redo every
// change with the choice that went with it (LevelDraft). The chosen target's motion is drawn
// with its timing, and targets too close to tell apart are marked. PLAY tries the level at
// once and comes back here; PUBLISH asks the solver for a clearing stroke (on a worker, the
// window keeps running, a bar shows it working, CANCEL stops it) and keeps the level as
// playable only with one, else as a draft, and says which in a player's words; WATCH plays the
// kept proof stroke. One component on "EditorCanvas".
#include <chrono>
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
class Image;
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
  // The camera's half height while editing: the whole field with room around it for the tools,
  // the status above and the level's buttons below the launcher.
  static constexpr float kViewHalfHeight = 24.0f;
  // A press held this long on a target without moving deletes it.
  static constexpr float kLongPressSeconds = 0.6f;
  // Targets of one kind nearer than this (world units) merge into one glow.
  static constexpr float kTooCloseDistance = 1.5f;
  static constexpr int kLabels = 16;  // captions over the field for the chosen motion

  static EditorScreen* instance();
  static EditorScreen* instance(const engine::Scene& scene);

  LevelProver prover;
  LevelProofCancel cancelProof;  // optional: without it CANCEL only stops waiting
  engine::Handle<GridMarks> marks;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Text> txt_status;
  engine::Handle<engine::Image> img_progress;  // the bar that runs while the solver works
  engine::Handle<MyLevelsPage> page;           // where the levels are kept and the way back leads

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
  // Stops waiting for the solver (and stops it, where the prover can); the level stays as it is.
  void CancelProof();
  // Plays the level with its kept proof stroke.
  void Watch();
  // Back on the editor after playing (the draft and the choice as they were).
  void Reopen();

  // The tools (buttons and tests).
  // The kind buttons: the kind the next placed targets get; the chosen target keeps its own.
  void SetNewKind(TargetKind kind);
  // Gives the chosen target `kind` (and new targets get it too); without one, as SetNewKind.
  void ChooseKind(TargetKind kind);
  // The "make it" button: the chosen target takes the kind chosen for new targets.
  void GiveKind();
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
  int chosen() const { return draft_.chosen(); }
  Tool tool() const { return tool_; }
  TargetKind newKind() const { return kind_; }
  const std::string& status() const { return status_; }
  bool proving() const { return proving_.valid(); }
  bool published() const { return !proof_.empty(); }
  int levelId() const { return id_; }
  const std::string& name() const { return name_; }
  float duration() const { return kDurations[durationIndex_]; }
  // The grid point a drag would put the chosen target on (lit on the field), or -1.
  int dragOver() const { return drag_.on && drag_.moved ? drag_.over : -1; }
  // Pairs of targets (numbers from 1) too close to tell apart.
  std::vector<std::pair<int, int>> TooClose() const;

 private:
  struct Drag {
    bool on = false;
    int target = -1;
    int from = -1;
    int over = -1;  // -1: off the field
    float held = 0;
    bool moved = false;
    bool chose = false;  // the press chose a target already there (not one it placed)
  };

  // A change made (the status says `done` with `args`, and what is too close after it) or
  // refused (the status says `error`).
  void Changed(const std::string& error, const char* done, std::vector<std::string> args = {});
  // The draft as a level to play, which returns to the editor when left.
  SingleLevel LevelToRun();
  // Undo and redo: the choice that went with the restored level, the proof left behind.
  // `doneChosen` is `done` when a target is chosen after the step, its number in {0}.
  void StepHistory(bool stepped, const char* done, const char* doneChosen, const char* nothing);
  // The title: the level's number and name once it has them.
  void ShowTitle();
  // The status line: `text` in the player's language with its placeholders filled from
  // `args` (status() keeps the English).
  void Say(const std::string& text, bool fault = false);
  void Say(const char* text, std::vector<std::string> args, bool fault = false);
  // Words of the editor's in the player's language, to go into another text's placeholder.
  std::string Words(const char* english) const;
  void ShowTools();  // marks the kind and the tool in use, PUBLISH or CANCEL
  void Refresh();    // the preview, the marks, the captions
  void DrawMarks();  // the marks and the captions alone (a drag changes nothing else)
  void RebuildPreview();
  void ClearPreview();  // the field's targets gone, the game's own camera back
  void FinishProof();
  void Touch();  // the pointer on the field this frame: press, drag, long press, release
  void EndDrag(bool released);
  void ShowProgress();
  std::string Save(bool withProof);
  bool Showing() const;
  int TooCloseTo() const;  // the target (from 1) the chosen one is too close to, or 0

  LevelDraft draft_;
  int id_ = 0;
  std::string name_;
  std::string proof_;  // the stroke that clears the draft as it is; empty when unproven
  bool changed_ = false;
  Tool tool_ = Tool::Place;
  TargetKind kind_ = TargetKind::Plain;
  std::vector<int> picked_;
  size_t durationIndex_ = 2;
  std::string status_;
  Drag drag_;
  std::shared_future<LevelProofResult> proving_;  // shared: components are copyable
  // Cancelled proofs still at work: kept until they end, as dropping the last handle of one
  // would wait for it on the frame.
  std::vector<std::shared_future<LevelProofResult>> abandoned_;
  std::chrono::steady_clock::time_point provingSince_;
  LevelDescription provingLevel_;
  // Each Open starts a new editing session; a proof that ends in a later one is of a level
  // no longer open and is dropped.
  int session_ = 0;
  int provingSession_ = 0;
  float restHalfHeight_ = 0;  // the game camera's own, while the editor's view is on
  engine::Handle<ProofPlayback> playback_;
  std::vector<engine::Handle<engine::Text>> labels_;
};

}  // namespace game
