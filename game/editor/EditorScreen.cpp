/*
 * Runs the level editor's screen: it turns taps, drags and tool buttons into steps on draft_, and
 * shows the result as real targets with marks and captions over them. An edit goes through
 * Changed, which drops the old proof, reports through Say and redraws through Refresh. Publishing
 * hands a copy of the level to prover and polls the future in OnFrame, so editing goes on
 * meanwhile. Play and Watch clear the preview, lend the field to the game and come back through
 * Reopen. Open must come first, since it sets the draft, id and session the rest work on.
 */
#include "game/editor/EditorScreen.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/builder/EnemyCreator.h"
#include "game/builder/LevelBuild.h"
#include "game/editor/EditorTexts.h"
#include "game/editor/GridMarks.h"
#include "game/editor/MyLevelsPage.h"
#include "game/editor/ProofPlayback.h"
#include "game/flow/GameManager.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/levels/LevelCatalogueFormat.h"
#include "game/targets/TargetSizes.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/UIManager.h"

namespace game {

EditorScreen* EditorScreen::instance() { return engine::PerScene<EditorScreen>::Get(); }
EditorScreen* EditorScreen::instance(const engine::Scene& scene) {
  return engine::PerScene<EditorScreen>::Get(&scene);
}

namespace {

// Gives a grid point as (x, z), so the y of the Vec2s in this code is the field's z.
engine::Vec2 GridPointXZ(int point) {
  float x = 0, z = 0;
  GridPointPosition(point, x, z);
  return {x, z};
}

// The g format drops trailing zeros: 2.0 gives "2s" and 1.5 gives "1.5s".
std::string SecondsText(float s) { return fmt::format("{:g}s", s); }

std::string Number(int n) { return std::to_string(n); }

}  // namespace

// Finds the parts by path and wires the buttons. A part that is not found leaves an empty handle,
// which later code tests before use.
void EditorScreen::OnCreate() {
  engine::PerScene<EditorScreen>::Set(scene(), this);
  engine::SceneObject* self = &object();
  marks.Reset(self->FindAt<GridMarks>("marks"));
  txt_title.Reset(self->FindAt<engine::Text>("txt_title"));
  txt_status.Reset(self->FindAt<engine::Text>("txt_status"));
  img_progress.Reset(self->FindAt<engine::Image>("progress/img_progress"));
  labels_.clear();
  // A missing caption still takes its slot as an empty handle, so index i stays lbl_i; DrawMarks
  // skips the empty ones.
  for (int i = 0; i < kLabels; ++i) {
    labels_.emplace_back(self->FindAt<engine::Text>(fmt::format("labels/lbl_{}", i).c_str()));
  }
  if (engine::SceneObject* ui = object().parent()) {
    page.Reset(ui->FindAt<MyLevelsPage>("MyLevelsCanvas"));
  }
  playback_.Reset(object().Add<ProofPlayback>());

  // The stored callbacks hold this handle instead of a raw pointer, because a click or the end of
  // a fade can come after the screen is gone. The raw self is used just while the buttons are
  // being looked up here.
  engine::Handle<EditorScreen> me(this);
  auto on = [self, me](const char* name, void (EditorScreen::*use)()) {
    if (auto* b = self->FindAt<engine::Button>(name)) {
      b->onClick.Connect([me, use] {
        if (me && me->Showing()) ((*me.Get()).*use)();
      });
    }
  };
  // For actions that swap the view. The handle is tested twice: at the click, and again when the
  // fade runs the action, as the screen may have gone in between.
  auto faded = [self, me](const char* name, void (EditorScreen::*action)()) {
    if (auto* b = self->FindAt<engine::Button>(name)) {
      b->onClick.Connect([me, action] {
        UIManager* ui = me ? UIManager::instance(me->scene()) : nullptr;
        if (!ui || !me->Showing()) return;
        ui->GuardedFade([me, action] {
          if (me) ((*me.Get()).*action)();
        });
      });
    }
  };
  auto kind = [self, me](const char* name, TargetKind k) {
    if (auto* b = self->FindAt<engine::Button>(name)) {
      b->onClick.Connect([me, k] {
        if (me && me->Showing()) me->SetNewKind(k);
      });
    }
  };
  auto motion = [self, me](const char* name, MotionType t) {
    if (auto* b = self->FindAt<engine::Button>(name)) {
      b->onClick.Connect([me, t] {
        if (me && me->Showing()) me->ChooseMotion(t);
      });
    }
  };
  faded("btn_back", &EditorScreen::Leave);
  faded("btn_play", &EditorScreen::Play);
  faded("btn_watch", &EditorScreen::Watch);
  on("btn_publish", &EditorScreen::Publish);
  on("btn_cancel", &EditorScreen::CancelProof);
  on("btn_kind", &EditorScreen::GiveKind);
  on("btn_undo", &EditorScreen::Undo);
  on("btn_redo", &EditorScreen::Redo);
  on("btn_move", &EditorScreen::StartMove);
  on("btn_turn", &EditorScreen::ToggleTurning);
  on("btn_time", &EditorScreen::NextDuration);
  on("btn_delete", &EditorScreen::DeleteChosen);
  kind("btn_plain", TargetKind::Plain);
  kind("btn_bomb", TargetKind::Bomb);
  kind("btn_fat", TargetKind::Fat);
  kind("btn_mars", TargetKind::Mars);
  motion("btn_still", MotionType::None);
  motion("btn_swing", MotionType::Swing);
  motion("btn_path", MotionType::Path);
  motion("btn_sequence", MotionType::Sequence);
}

// The editor takes input just while the menu state is editor. Button callbacks and OnFrame both
// ask this, so a click that arrives in another state does nothing.
bool EditorScreen::Showing() const {
  UIManager* ui = UIManager::instance(scene());
  return ui && ui->currentMenuState == eMenuState::editor;
}

// Polls the proofs first, even when the editor is hidden, so a result is saved while the player
// tests the level. Input comes last and needs the screen showing, unlocked and not fading.
void EditorScreen::OnFrame() {
  // Cancelled proofs wait here until they are ready. Dropping the last future of a std::async task
  // blocks until the task ends, which would freeze the frame if the prover works that way. A zero
  // wait just asks for the state.
  std::erase_if(abandoned_, [](const std::shared_future<LevelProofResult>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  if (proving_.valid() && proving_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    FinishProof();
  }
  if (!Showing()) {
    drag_ = {};
    return;
  }
  if (proving_.valid()) ShowProgress();
  UIManager* ui = UIManager::instance(scene());
  // A drag cannot go on under a lock or a fade. It ends as not released, so the target stays on
  // its old point.
  if (ui->isLockClick || (ui->img_fade && ui->img_fade->object().activeInTree())) {
    if (drag_.on) EndDrag(false);
    return;
  }
  Touch();
}

// Follows one pointer from press to release. The press goes to TapPoint and may start a drag;
// later frames update the point under it, and EndDrag carries out the move or deletion. The draft
// itself does not change while the drag is under way.
void EditorScreen::Touch() {
  auto& input = scene().System<engine::Input>();
  engine::Camera* camera = engine::Camera::Primary(scene());
  if (!camera) return;
  engine::Vec2 screen = input.pressPosition();
  engine::Vec3 world = camera->ScreenToWorld(engine::Vec3(screen.x, screen.y, 0.0f));
  int point = GridPointNear(world.x, world.z);
  if (input.pointerPressedThisFrame()) {
    // A press the tools did not take lands on the field.
    if (input.pointerConsumed() || point < 0) return;
    // Has to be read before TapPoint, which may place a target on this very point. Without that
    // order a long press on an empty point would place a target and then delete it.
    bool onTarget = tool_ == Tool::Place && draft_.TargetAt(point) >= 0;
    TapPoint(point);
    // A press that chose or placed a target holds it: a drag moves it; a long press deletes a
    // target that stood there before the press.
    if (tool_ == Tool::Place && chosen() >= 0 && draft_.target(chosen()).point == point) {
      // Starts with from and over on the pressed point, no time held and not moved. The last value
      // allows the long press, and is true just for a target that was there before the tap.
      drag_ = {true, chosen(), point, point, 0.0f, false, onTarget};
    }
    return;
  }
  if (!drag_.on) return;
  if (input.pointerReleasedThisFrame() || !input.pointerHeld()) return EndDrag(true);
  if (point != drag_.over) {
    bool wasOff = drag_.over < 0;
    drag_.over = point;
    // Stays true once the pointer has left the first point, even if it comes back, so a drag that
    // returns can no longer turn into a long-press deletion.
    drag_.moved = drag_.moved || point != drag_.from;
    if (point < 0) {
      Say(Tr("let go here to delete target #{0}"), {Number(drag_.target + 1)}, true);
    } else if (wasOff || drag_.moved) {
      Say(Tr("let go to put target #{0} on the lit point"), {Number(drag_.target + 1)});
    }
    DrawMarks();
  }
  drag_.held += scene().time().frameSeconds;
  // The drag is cleared before the deletion, because DeleteChosen redraws the marks and the drag's
  // target index would then point at a target that is gone.
  if (drag_.chose && !drag_.moved && drag_.held >= kLongPressSeconds) {
    drag_ = {};
    DeleteChosen();
  }
}

// Ends a drag. It works on a copy and clears drag_ first, since each way out redraws and DrawMarks
// would otherwise still light the drop point. A plain tap, an interrupted drag, or one whose
// target is no longer the chosen one changes nothing.
void EditorScreen::EndDrag(bool released) {
  Drag d = drag_;
  drag_ = {};
  if (!released || !d.moved || d.target != chosen()) return DrawMarks();
  if (d.over < 0) return DeleteChosen();  // dragged off the field
  if (d.over == d.from) {
    DrawMarks();
    return Say(Tr("target #{0} stays where it was"), {Number(d.target + 1)});
  }
  // Looked up before Move so the message can name the target in the way. On point 12 held by index
  // 4, the player reads that target #5 stands there already.
  if (int there = draft_.TargetAt(d.over); there >= 0 && there != d.target) {
    DrawMarks();
    return Say(Tr("target #{0} stands there already"), {Number(there + 1)}, true);
  }
  Changed(draft_.Move(d.target, d.over), Tr("target #{0} moved"), {Number(d.target + 1)});
}

// Takes over a level and resets what belonged to the last one. The raised session number makes
// FinishProof drop a proof still running for the earlier level.
void EditorScreen::Open(PlayerLevel level) {
  ++session_;
  draft_ = LevelDraft(std::move(level.level));
  id_ = level.id;
  proof_ = std::move(level.proof);
  name_ = level.name;
  changed_ = false;
  tool_ = Tool::Place;
  picked_.clear();
  drag_ = {};
  if (txt_title) ShowTitle();
  Say(draft_.count() == 0 ? Tr("tap a grid point to place a target")
                          : Tr("tap a target to choose it"));
  Reopen();
}

// Shows the editor on the draft as it stands, without resetting it. It serves a fresh Open, the
// return from a test or proof run, and failed actions that were reached through a fade.
void EditorScreen::Reopen() {
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeMenu(eMenuState::editor);
  if (GameManager* gm = GameManager::instance(scene())) {
    gm->SetEnableTouch(false);
    if (gm->vfx_mainMenu) gm->vfx_mainMenu->SetActive(false);
  }
  // The editor's view: the whole field and room around it. The game's own comes back when
  // the field is left (ClearPreview).
  if (engine::Camera* camera = engine::Camera::Primary(scene())) {
    // Recorded just when no height is held yet. Reopen can run twice without ClearPreview between,
    // and a second recording would keep the editor's own view as the game's.
    if (restHalfHeight_ <= 0) restHalfHeight_ = camera->orthographicSize;
    camera->orthographicSize = kViewHalfHeight;
  }
  // The camera's size is half the view's height, so the marks get twice that. Set before Refresh,
  // because DrawMarks divides by it to place the captions.
  if (marks) marks->viewHeight = 2.0f * kViewHalfHeight;
  ShowTools();
  Refresh();
}

// Clears the field, then keeps unsaved changes as a draft without proof. An empty draft is not
// saved. If saving fails, Reopen builds the preview again and the page is not shown.
void EditorScreen::Leave() {
  ClearPreview();
  if (changed_ && draft_.count() > 0) {
    if (std::string error = Save(false); !error.empty()) {
      // Nothing is lost: the editor stays open on the level.
      Reopen();
      return Say(Tr("the level could not be kept: {0}"), {error}, true);
    }
  }
  if (page) page->Show();
}

// Writes the draft to the page's shelf and returns an error text, or an empty one on success. On
// failure changed_ is left alone, so a level with unsaved edits is tried again by Leave.
std::string EditorScreen::Save(bool withProof) {
  if (!page) return "there is no place to keep levels";
  PlayerLevel level;
  level.id = id_;
  level.name = name_;
  level.level = draft_.level();
  if (withProof) level.proof = proof_;
  std::string error = page->shelf().Save(level);
  if (!error.empty()) return error;
  // Read back from the saved copy, because the shelf may have filled them in; the next save then
  // goes to the same level.
  id_ = level.id;
  name_ = level.name;
  changed_ = false;
  if (txt_title) ShowTitle();
  return {};
}

// Starts a test run of the draft. It checks the level before ClearPreview, so a level that cannot
// run leaves the preview standing.
void EditorScreen::Play() {
  GameManager* gm = GameManager::instance(scene());
  if (std::string missing = draft_.Check(); !missing.empty() || !gm) {
    Reopen();
    return Say(missing, true);
  }
  ClearPreview();
  SingleLevel single = LevelToRun();
  if (id_ > 0) {
    single.SetTitle(Tr("testing #{0}"), {std::to_string(id_)});
  } else {
    single.SetTitle(Tr("testing a new level"));
  }
  // Only a published level's clear counts; a draft being tried is no level yet.
  if (proof_.empty() || changed_) single.onClear = nullptr;
  gm->StartSingleLevel(std::move(single));
}

// Packs the draft, with its unsaved edits, as a level for the game. onLeave is set after the page
// has filled in its part, so leaving the run leads back to the editor.
SingleLevel EditorScreen::LevelToRun() {
  PlayerLevel level{id_, draft_.level(), proof_, false, name_};
  SingleLevel single;
  if (page) {
    single = page->AsSingleLevel(level);
  } else {
    single.level = draft_.level();
  }
  // Back to editing where the player was.
  engine::Handle<EditorScreen> me(this);
  single.onLeave = [me] {
    if (me) me->Reopen();
  };
  return single;
}

void EditorScreen::Watch() {
  GameManager* gm = GameManager::instance(scene());
  if (proof_.empty() || !gm || !playback_) {
    Reopen();
    return Say(Tr("there is no proof to watch: publish the level first"), true);
  }
  // Loaded before anything is cleared, so a proof that cannot be read leaves the editor as it was.
  // Arm waits until just before the level starts.
  if (std::string error = playback_->Load(proof_); !error.empty()) {
    Reopen();
    return Say(error, true);
  }
  ClearPreview();
  SingleLevel single = LevelToRun();
  single.SetTitle(Tr("proof of #{0}"), {std::to_string(id_)});
  single.onClear = nullptr;  // the solver's clear, not the player's
  playback_->Arm();
  gm->StartSingleLevel(std::move(single));
}

// Refuses while a proof is running, then checks the level and the solver. It returns at once;
// OnFrame picks up the result.
void EditorScreen::Publish() {
  if (proving_.valid()) return Say(Tr("the solver is still at work"), true);
  if (std::string missing = draft_.Check(); !missing.empty()) return Say(missing, true);
  if (!prover) return Say(Tr("this build has no solver, so levels cannot be published here"), true);
  // The level and session are noted as they are now, because both can change before the solver
  // ends. FinishProof compares them to tell whether the result still applies.
  provingLevel_ = draft_.level();
  provingSession_ = session_;
  provingSince_ = std::chrono::steady_clock::now();
  proving_ = prover(provingLevel_).share();
  Say(texts::kProving);
  ShowProgress();
}

// Asks the solver to stop without waiting for it. The future moves to abandoned_, so proving_ is
// free for a new Publish and the old result is never read.
void EditorScreen::CancelProof() {
  if (!proving_.valid()) return Say(texts::kNothingToCancel, true);
  if (cancelProof) cancelProof();
  abandoned_.push_back(std::move(proving_));
  proving_ = {};
  Say(texts::kProofCancelled);
}

void EditorScreen::ShowProgress() {
  // The bar sweeps across while the solver works; the status counts the seconds.
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - provingSince_).count();
  if (img_progress) {
    // One sweep takes 1.5 seconds. At 3.6 seconds, 3.6 / 1.5 is 2.4, so sweep is 0.4 and the bar
    // spans 0.15 to 0.45 of the width; the min and max keep it inside the frame.
    float sweep = static_cast<float>(std::fmod(seconds / 1.5, 1.0));
    engine::UiRect* r = img_progress->uiRect();
    r->SetAnchorLow({std::max(0.0f, sweep - 0.25f), r->anchorLow().y});
    r->SetAnchorHigh({std::min(1.0f, sweep + 0.05f), r->anchorHigh().y});
    img_progress->MarkForRebuild();
  }
  if (txt_status) {
    scene().System<Language>().Show(*txt_status, texts::kProvingFor,
                                    {fmt::format("{:.0f}", seconds)});
  }
}

// Takes the ready result and decides whether it still counts: same session, same level, not
// cancelled. proving_ is emptied first, so the next frame does not come here again and ShowTools
// brings PUBLISH back.
void EditorScreen::FinishProof() {
  LevelProofResult result = proving_.get();
  proving_ = {};
  if (provingSession_ != session_) {
    // The player opened another level meanwhile: that one's status is not this result's.
    engine::log::Info("editor: a proof ended after its level was left; it stays unpublished");
    return;
  }
  // The draft may have changed while the solver worked: the proof is of the level it got.
  bool same = FormatLevelLines(provingLevel_) == FormatLevelLines(draft_.level());
  if (!same) {
    return Say(Tr("the level changed while it was being proven: publish it again"), true);
  }
  if (result.cancelled) return Say(texts::kProofCancelled);
  // Set before Save, which stores proof_ when told to. changed_ is raised too, so that if this
  // save fails the level still counts as unsaved when the player leaves. A level without a found
  // stroke is kept as a draft.
  proof_ = result.found ? result.proof : std::string();
  changed_ = true;
  std::string error = Save(result.found);
  if (!error.empty()) return Say(Tr("the level could not be kept: {0}"), {error}, true);
  // A negative budgetLeft gives no hardness to show, so that case has its own text. The failures
  // below go from the most precise cause to the bare outcome.
  if (result.found && result.budgetLeft < 0) {
    Say(Tr("published as #{0}: proven clearable. WATCH shows the solver's stroke"), {Number(id_)});
  } else if (result.found) {
    Say(Tr("published as #{0}: {1} ({2} of 10 budget left). WATCH shows the solver's stroke"),
        {Number(id_), Words(texts::HardnessWord(result.budgetLeft)),
         texts::BudgetText(result.budgetLeft)});
  } else if (result.walledIn > 0) {
    Say(Tr("not published: target #{0} is walled in by bombs; kept as draft #{1}"),
        {Number(result.walledIn), Number(id_)}, true);
  } else if (!result.reason.empty()) {
    Say(Tr("not published: {0}; kept as draft #{1}"), {result.reason, Number(id_)}, true);
  } else {
    Say(Tr("not published: the solver found no clearing stroke ({0}); kept as draft #{1}"),
        {result.outcome, Number(id_)}, true);
  }
}

// Needs txt_title, which the callers test. Level 7 reads "LEVEL #7" without a name and "#7  Moon"
// when named Moon.
void EditorScreen::ShowTitle() {
  Language& lang = scene().System<Language>();
  if (id_ <= 0 && name_.empty()) return lang.Show(*txt_title, Tr("NEW LEVEL"));
  if (name_.empty()) return lang.Show(*txt_title, Tr("LEVEL #{0}"), {Number(id_)});
  lang.Show(*txt_title, Tr("#{0}  {1}"), {Number(id_), name_});
}

void EditorScreen::Say(const std::string& text, bool fault) { Say(text.c_str(), {}, fault); }

// Translates a word that will be filled into a sentence, such as a kind's name, before it becomes
// an argument.
std::string EditorScreen::Words(const char* english) const {
  return scene().System<Language>().Say(english);
}

// Sets the status line, red for a fault. args are used for status_ first and moved into Show
// afterwards, so the two must stay in this order.
void EditorScreen::Say(const char* text, std::vector<std::string> args, bool fault) {
  status_ = FillPlaceholders(text, args);
  ShowTools();  // every action ends here, so the marks never lag behind it
  if (!txt_status) return;
  scene().System<Language>().Show(*txt_status, text, std::move(args));
  txt_status->SetColor(fault ? palette::kRed : palette::kText);
}

void EditorScreen::ShowTools() {
  // The kind new targets get and the tool waiting for a tap have gold captions.
  struct Mark {
    const char* button;
    bool on;
  };
  const Mark lit[] = {
      {"btn_plain", kind_ == TargetKind::Plain}, {"btn_bomb", kind_ == TargetKind::Bomb},
      {"btn_fat", kind_ == TargetKind::Fat},     {"btn_mars", kind_ == TargetKind::Mars},
      {"btn_move", tool_ == Tool::Move},         {"btn_swing", tool_ == Tool::Swing},
      {"btn_path", tool_ == Tool::Path},         {"btn_sequence", tool_ == Tool::Sequence},
  };
  for (const Mark& m : lit) {
    if (auto* label = object().FindAt<engine::Text>((std::string(m.button) + "/Text").c_str())) {
      label->SetColor(m.on ? palette::kGold : palette::kText);
    }
  }
  // The kind button of the chosen target says what it would make of it.
  if (auto* label = object().FindAt<engine::Text>("btn_kind/Text")) {
    // The caption is bright just when the button would change something: a target is chosen and
    // its kind differs from the one for new targets.
    bool can = chosen() >= 0 && draft_.target(chosen()).kind != kind_;
    scene().System<Language>().Show(*label, Tr("MAKE\n{0}"), {Words(texts::KindCaption(kind_))});
    label->SetColor(can ? palette::kText : palette::kDim);
  }
  // While the solver works CANCEL stands where PUBLISH was.
  bool working = proving_.valid();
  if (auto* b = object().FindChild("btn_publish")) b->SetActive(!working);
  if (auto* b = object().FindChild("btn_cancel")) b->SetActive(working);
  if (img_progress) img_progress->object().SetActive(working);
}

// The common end of an edit. error is what the draft returned: if it is not empty it is shown, and
// proof_, changed_ and the preview stay as they are. Otherwise the proof goes, the message is
// shown and the field is rebuilt.
void EditorScreen::Changed(const std::string& error, const char* done,
                           std::vector<std::string> args) {
  if (!error.empty()) return Say(error, true);
  changed_ = true;
  proof_.clear();  // the stroke proved the level as it was
  if (int other = TooCloseTo(); other > 0) {
    // The finished sentence is translated with its own arguments and then becomes {0} of the
    // warning, as in "target #3 moved; too close to #5 to tell apart".
    std::string said = scene().System<Language>().Say(done, args);
    // TRANSLATORS: {0} is what was just done ("fat target #5 placed").
    Say(Tr("{0}; too close to #{1} to tell apart"), {said, Number(other)}, true);
  } else {
    Say(done, std::move(args));
  }
  Refresh();
}

// Gives a tap on a grid point its meaning by the current tool. Move and swing take one point and
// fall back to placing; path and sequence keep their tool to collect more. With Place, a tap
// chooses the target there or sets a new one.
void EditorScreen::TapPoint(int point) {
  switch (tool_) {
    case Tool::Move: {
      tool_ = Tool::Place;
      Changed(draft_.Move(chosen(), point), Tr("target #{0} moved"), {Number(chosen() + 1)});
      return;
    }
    case Tool::Swing: {
      tool_ = Tool::Place;
      Changed(draft_.SetMotion(chosen(), MotionType::Swing, {point}, duration()),
              Tr("target #{0} swings there and back, {1} each way"),
              {Number(chosen() + 1), SecondsText(duration())});
      return;
    }
    case Tool::Path:
    case Tool::Sequence: {
      // The whole list is set again at each tap, so the preview shows the motion so far: taps on
      // 40 and 41 set {40}, then {40, 41}. A refused point is taken off again, so the next tap
      // does not send it along.
      picked_.push_back(point);
      MotionType type = tool_ == Tool::Path ? MotionType::Path : MotionType::Sequence;
      std::string error = draft_.SetMotion(chosen(), type, picked_, duration());
      if (!error.empty()) picked_.pop_back();
      Changed(error,
              tool_ == Tool::Path ? Tr("path point {0} set; tap more, or PATH again to finish")
                                  : Tr("sequence point {0} set; tap more, or SEQ again to finish"),
              {std::to_string(picked_.size())});
      return;
    }
    case Tool::Place:
      break;
  }
  if (int at = draft_.TargetAt(point); at >= 0) {
    draft_.Choose(at);
    const TargetPlacement& t = draft_.target(at);
    // TIME shows the chosen target's own duration, the one its next step changes.
    if (t.motion.type == MotionType::Swing || t.motion.type == MotionType::Path) {
      // Exact comparison of floats works for a duration that came from kDurations itself. One that
      // is not in the table leaves the index as it was.
      for (size_t k = 0; k < std::size(kDurations); ++k) {
        if (kDurations[k] == t.motion.duration) durationIndex_ = k;
      }
      if (auto* label = object().FindAt<engine::Text>("btn_time/Text")) {
        scene().System<Language>().Show(*label, Tr("TIME\n{0}"), {SecondsText(duration())});
      }
    }
    Say(t.turning ? Tr("target #{0} chosen: {1}, turning; drag it to move it, hold it to delete it")
                  : Tr("target #{0} chosen: {1}, not turning; drag it to move it, hold it to "
                       "delete it"),
        {Number(at + 1), Words(texts::KindName(t.kind))});
    Refresh();
    return;
  }
  // Place runs in its own statement, before the message is built, because chosen() must already be
  // the new target when its number is read.
  std::string error = draft_.Place(point, kind_);
  Changed(error, Tr("{0} target #{1} placed"),
          {Words(texts::KindName(kind_)), Number(chosen() + 1)});
}

// Changes just the kind of targets still to come. The chosen target keeps its kind until GiveKind
// is used, so the message says so when the two differ.
void EditorScreen::SetNewKind(TargetKind kind) {
  kind_ = kind;
  tool_ = Tool::Place;
  if (chosen() >= 0 && draft_.target(chosen()).kind != kind) {
    return Say(Tr("new targets are {0}; MAKE gives target #{1} this kind"),
               {Words(texts::KindPlural(kind)), Number(chosen() + 1)});
  }
  Say(Tr("new targets are {0}"), {Words(texts::KindPlural(kind))});
}

void EditorScreen::GiveKind() {
  if (chosen() < 0) return Say(Tr("choose a target first"), true);
  ChooseKind(kind_);
}

void EditorScreen::ChooseKind(TargetKind kind) {
  kind_ = kind;
  tool_ = Tool::Place;
  if (chosen() < 0) return Say(Tr("new targets are {0}"), {Words(texts::KindPlural(kind))});
  Changed(draft_.SetKind(chosen(), kind), Tr("target #{0} is {1} now"),
          {Number(chosen() + 1), Words(texts::KindName(kind))});
}

// Starts picking points for the chosen target, or ends it when the same button comes again. None
// needs no points and takes effect at once; it returns before wanted is used, which for None would
// hold Sequence.
void EditorScreen::ChooseMotion(MotionType type) {
  if (chosen() < 0) return Say(Tr("choose a target first"), true);
  Tool wanted = type == MotionType::Swing  ? Tool::Swing
                : type == MotionType::Path ? Tool::Path
                                           : Tool::Sequence;
  if (type == MotionType::None) {
    tool_ = Tool::Place;
    return Changed(draft_.SetMotion(chosen(), MotionType::None, {}, 0),
                   Tr("target #{0} stands still"), {Number(chosen() + 1)});
  }
  if (tool_ == wanted) {  // the same button again ends the points
    tool_ = Tool::Place;
    return Say(Tr("target #{0}'s motion is set"), {Number(chosen() + 1)});
  }
  tool_ = wanted;
  // A new round starts with no points, so the first tap replaces the target's earlier motion.
  // Until that tap the old motion stays.
  picked_.clear();
  Say(type == MotionType::Swing ? Tr("tap the far point of the swing")
                                : Tr("tap the points in order; the same button again finishes"));
}

void EditorScreen::StartMove() {
  if (chosen() < 0) return Say(Tr("choose a target first"), true);
  tool_ = Tool::Move;
  Say(Tr("tap where target #{0} goes (or drag it there)"), {Number(chosen() + 1)});
}

void EditorScreen::ToggleTurning() {
  if (chosen() < 0) return Say(Tr("choose a target first"), true);
  bool turning = !draft_.target(chosen()).turning;
  Changed(draft_.SetTurning(chosen(), turning),
          turning ? Tr("target #{0} turns") : Tr("target #{0} does not turn"),
          {Number(chosen() + 1)});
}

void EditorScreen::NextDuration() {
  // Steps through the table and wraps from the last entry to the first. The new value serves the
  // next motions too, not just the chosen target.
  durationIndex_ = (durationIndex_ + 1) % std::size(kDurations);
  if (auto* label = object().FindAt<engine::Text>("btn_time/Text")) {
    scene().System<Language>().Show(*label, Tr("TIME\n{0}"), {SecondsText(duration())});
  }
  if (chosen() >= 0) {
    const TargetMotion& m = draft_.target(chosen()).motion;
    // Swings and paths are set again with the same points and the new time. A sequence has fixed
    // step times, so it just gets the general message.
    if (m.type == MotionType::Swing || m.type == MotionType::Path) {
      return Changed(draft_.SetMotion(chosen(), m.type, m.points, duration()),
                     Tr("target #{0} takes {1} now"),
                     {Number(chosen() + 1), SecondsText(duration())});
    }
  }
  Say(Tr("motions take {0}"), {SecondsText(duration())});
}

void EditorScreen::DeleteChosen() {
  if (chosen() < 0) return Say(Tr("choose a target first"), true);
  // Noted before Remove, which can change what is chosen; the message needs the number of the
  // deleted target.
  int gone = chosen();
  tool_ = Tool::Place;
  Changed(draft_.Remove(gone), Tr("target #{0} deleted; UNDO brings it back"), {Number(gone + 1)});
}

void EditorScreen::Undo() {
  StepHistory(draft_.Undo(), Tr("undone"), Tr("undone: target #{0} chosen"), Tr("nothing to undo"));
}

void EditorScreen::Redo() {
  StepHistory(draft_.Redo(), Tr("redone"), Tr("redone: target #{0} chosen"), Tr("nothing to redo"));
}

// The common end of Undo and Redo. A step can add or remove targets, so a waiting tool or a drag,
// which both refer to one target, is dropped. The proof goes as after an edit.
void EditorScreen::StepHistory(bool stepped, const char* done, const char* doneChosen,
                               const char* nothing) {
  if (!stepped) return Say(nothing, true);
  tool_ = Tool::Place;
  drag_ = {};
  changed_ = true;
  proof_.clear();
  if (chosen() >= 0) {
    Say(doneChosen, {Number(chosen() + 1)});
  } else {
    Say(done);
  }
  Refresh();
}

void EditorScreen::Refresh() {
  RebuildPreview();
  DrawMarks();
}

// Lists pairs of targets that are hard to tell apart, numbered from 1 as the player sees them:
// indices 0 and 2 come out as {1, 3}. Each pair appears once, the smaller number first. Attached
// targets are left out.
std::vector<std::pair<int, int>> EditorScreen::TooClose() const {
  std::vector<std::pair<int, int>> out;
  for (int a = 0; a < draft_.count(); ++a) {
    for (int b = a + 1; b < draft_.count(); ++b) {
      const TargetPlacement &ta = draft_.target(a), &tb = draft_.target(b);
      if (ta.attachment || tb.attachment) continue;
      engine::Vec2 pa = GridPointXZ(ta.point), pb = GridPointXZ(tb.point);
      bool close = ta.kind == tb.kind && glm::distance(pa, pb) < kTooCloseDistance;
      // A plain target on a Mars's moon (where it starts) looks like the moon itself.
      auto onMoon = [](const TargetPlacement& mars, engine::Vec2 at, engine::Vec2 plain) {
        if (mars.kind != TargetKind::Mars) return false;
        for (const engine::Vec3& moon : kMoonPositions) {
          if (glm::distance(at + engine::Vec2(moon.x, moon.z), plain) < kTooCloseDistance) {
            return true;
          }
        }
        return false;
      };
      // Asked both ways round, since either of the two can be the Mars and the other the plain
      // target.
      close = close || (tb.kind == TargetKind::Plain && onMoon(ta, pa, pb)) ||
              (ta.kind == TargetKind::Plain && onMoon(tb, pb, pa));
      if (close) out.emplace_back(a + 1, b + 1);
    }
  }
  return out;
}

// Gives the number of the first target too close to the chosen one, or 0. With nothing chosen,
// mine is below 1 and matches no pair.
int EditorScreen::TooCloseTo() const {
  int mine = chosen() + 1;
  for (auto [a, b] : TooClose()) {
    if (a == mine || b == mine) return a == mine ? b : a;
  }
  return 0;
}

// Draws the motions, rings and captions from the draft and drag_ alone, building the full list
// anew each time. Touch calls it when the point under a drag changes, without rebuilding the
// targets.
void EditorScreen::DrawMarks() {
  if (!marks) return;
  std::vector<GridMarks::Mark> out;
  struct Label {
    engine::Vec2 xz;
    const char* english;  // marked for translation; nullptr for a plain number in args
    std::vector<std::string> args;
  };
  std::vector<Label> said;
  const engine::Color faint{0.7f, 0.8f, 1.0f, 0.55f};
  for (int i = 0; i < draft_.count(); ++i) {
    const TargetPlacement& t = draft_.target(i);
    bool mine = i == chosen();
    engine::Color line = mine ? palette::kGold : faint;
    engine::Vec2 start = GridPointXZ(t.point);
    const TargetMotion& m = t.motion;
    engine::Vec2 from = start;
    // Joins the start to the first point and each point to the next. After the loop from is the
    // last stop, where the sequence's closing line begins.
    for (size_t k = 0; k < m.points.size(); ++k) {
      engine::Vec2 to = GridPointXZ(m.points[k]);
      GridMarks::AddLine(out, from, to, line);
      out.push_back({to, mine ? 22.0f : 14.0f, line});
      // The chosen target's stops and waypoints are numbered in their order.
      if (mine && m.type != MotionType::Swing)
        said.push_back({to, nullptr, {std::to_string(k + 1)}});
      from = to;
    }
    if (!mine || m.type == MotionType::None) continue;
    // Where the motion's time is spent: on the way of a swing, at the start of a path or a
    // sequence (a sequence's steps take their fixed time).
    engine::Vec2 far = m.points.empty() ? start : GridPointXZ(m.points.back());
    switch (m.type) {
      case MotionType::Swing:
        said.push_back({(start + far) * 0.5f + engine::Vec2(0.0f, 0.7f),
                        Tr("{0} each way"),
                        {SecondsText(m.duration)}});
        break;
      case MotionType::Path:
        said.push_back({start + engine::Vec2(0.0f, -1.1f),
                        Tr("{0} a pass, there and back"),
                        {SecondsText(m.duration)}});
        break;
      case MotionType::Sequence:
        GridMarks::AddLine(out, from, start, faint);  // after the last stop it starts again
        said.push_back({start + engine::Vec2(0.0f, -1.1f), texts::kSequenceTiming, {}});
        break;
      case MotionType::None:
        break;
    }
  }
  if (chosen() >= 0)
    out.push_back({GridPointXZ(draft_.target(chosen()).point), 64.0f, palette::kGold, true});
  for (auto [a, b] : TooClose()) {
    // The pairs count from 1 and the draft from 0, hence n - 1. A target in several pairs is
    // marked once for each.
    for (int n : {a, b}) {
      out.push_back({GridPointXZ(draft_.target(n - 1).point), 56.0f, palette::kRed, true});
    }
  }
  // The point a drag would put the target on, or the field's edge lit red when it would go.
  if (drag_.on && drag_.moved) {
    if (drag_.over >= 0) {
      out.push_back({GridPointXZ(drag_.over), 40.0f, engine::Color{1.0f, 0.83f, 0.28f, 0.85f}});
      out.push_back({GridPointXZ(drag_.over), 64.0f, engine::Color::White(), true});
    }
  }
  marks->offField = drag_.on && drag_.moved && drag_.over < 0;
  marks->SetMarks(std::move(out));

  // The captions: as many as there are labels, the rest hidden.
  float perUnit = marks->uiRect() ? marks->uiRect()->size().y / marks->viewHeight : 0.0f;
  for (size_t k = 0; k < labels_.size(); ++k) {
    engine::Text* label = labels_[k].Get();
    if (!label) continue;
    bool used = k < said.size();
    label->object().SetActive(used);
    if (!used) continue;
    if (said[k].english) {
      scene().System<Language>().Show(*label, said[k].english, said[k].args);
    } else {
      label->SetText(said[k].args.front());
    }
    // Kept over the grid, clear of the tool columns: about 12 canvas units a character.
    auto chars = static_cast<float>(engine::DecodeUtf8(label->text()).size());
    // Half the caption's width in field units, measured after the text is set because translations
    // differ in length. Ten characters at 60 canvas units per field unit give 1.0.
    float half = perUnit > 0 ? 6.0f * chars / perUnit : 0.0f;
    engine::Vec2 xz = said[k].xz;
    // With half at 1.0 the centre is kept between 2 and 18. The bounds of 10 matter for very long
    // captions: at half 12 they would be 13 and 7, which std::clamp does not allow, so both become
    // 10 and the caption is centred.
    xz.x = std::clamp(xz.x, std::min(10.0f, 1.0f + half), std::max(10.0f, 19.0f - half));
    label->uiRect()->SetOffset((xz - marks->viewCentre) * perUnit);
  }
}

// Hands the field back: removes the preview's targets and effects and restores the camera. Zeroing
// restHalfHeight_ lets the next Reopen record the height afresh and makes a second call leave the
// camera alone.
void EditorScreen::ClearPreview() {
  drag_ = {};
  GameManager* gm = GameManager::instance(scene());
  if (gm && gm->enemyCreator) {
    gm->enemyCreator->AllDestoryEnemy();
    gm->enemyCreator->ClearEffect();
  }
  if (engine::Camera* camera = engine::Camera::Primary(scene()); camera && restHalfHeight_ > 0) {
    camera->orthographicSize = restHalfHeight_;
    restHalfHeight_ = 0;
  }
}

// Builds the draft's targets anew with the same BuildLevel call whatever the edit was, so no
// target has to be patched. Without a creator or its grid nothing is drawn, and the draft is
// unaffected.
void EditorScreen::RebuildPreview() {
  GameManager* gm = GameManager::instance(scene());
  if (!gm || !gm->enemyCreator || !gm->enemyCreator->divideGrid) return;
  EnemyCreator& creator = *gm->enemyCreator;
  creator.AllDestoryEnemy();
  // The list is emptied after the targets are destroyed, so BuildLevel starts with no entries left
  // from the last preview. An empty draft stops here with a bare field.
  creator.enemyObjs.clear();
  if (draft_.count() > 0) BuildLevel(creator, draft_.level(), creator.divideGrid->points);
}

}  // namespace game
