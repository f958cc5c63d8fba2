#include "game/editor/EditorScreen.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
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

constexpr size_t kEditorStatusWidth = 50;
constexpr size_t kEditorStatusLines = 2;

engine::Vec2 GridPointXZ(int point) {
  float x = 0, z = 0;
  GridPointPosition(point, x, z);
  return {x, z};
}

std::string SecondsText(float s) { return fmt::format("{:g}s", s); }

// The status always fits its two lines: a longer one ends in "...".
std::string FitStatus(const std::string& text) {
  std::string wrapped = WrapWords(text, kEditorStatusWidth);
  size_t at = 0;
  for (size_t line = 0; line < kEditorStatusLines; ++line) {
    at = wrapped.find('\n', at);
    if (at == std::string::npos) return wrapped;
    if (line + 1 < kEditorStatusLines) ++at;
  }
  std::string kept = wrapped.substr(0, at);
  if (kept.size() > kEditorStatusWidth - 3) {
    size_t cut = kept.rfind(' ');
    if (cut != std::string::npos && cut > kept.rfind('\n') + 1) kept.resize(cut);
  }
  return kept + "...";
}

}  // namespace

void EditorScreen::OnCreate() {
  engine::PerScene<EditorScreen>::Set(scene(), this);
  engine::SceneObject* self = &object();
  marks.Reset(self->FindAt<GridMarks>("marks"));
  txt_title.Reset(self->FindAt<engine::Text>("txt_title"));
  txt_status.Reset(self->FindAt<engine::Text>("txt_status"));
  img_progress.Reset(self->FindAt<engine::Image>("progress/img_progress"));
  labels_.clear();
  for (int i = 0; i < kLabels; ++i) {
    labels_.emplace_back(self->FindAt<engine::Text>(fmt::format("labels/lbl_{}", i).c_str()));
  }
  if (engine::SceneObject* ui = object().parent()) {
    page.Reset(ui->FindAt<MyLevelsPage>("MyLevelsCanvas"));
  }
  playback_.Reset(object().Add<ProofPlayback>());

  engine::Handle<EditorScreen> me(this);
  auto on = [self, me](const char* name, void (EditorScreen::*use)()) {
    if (auto* b = self->FindAt<engine::Button>(name)) {
      b->onClick.Connect([me, use] {
        if (me && me->Showing()) ((*me.Get()).*use)();
      });
    }
  };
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

bool EditorScreen::Showing() const {
  UIManager* ui = UIManager::instance(scene());
  return ui && ui->currentMenuState == eMenuState::editor;
}

void EditorScreen::OnFrame() {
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
  if (ui->isLockClick || (ui->img_fade && ui->img_fade->object().activeInTree())) {
    if (drag_.on) EndDrag(false);
    return;
  }
  Touch();
}

void EditorScreen::Touch() {
  auto& input = scene().System<engine::Input>();
  engine::Camera* camera = engine::Camera::Primary(scene());
  if (!camera) return;
  engine::Vec2 screen = input.touchPosition();
  engine::Vec3 world = camera->ScreenToWorld(engine::Vec3(screen.x, screen.y, 0.0f));
  int point = GridPointNear(world.x, world.z);
  if (input.pointerPressedThisFrame()) {
    // A press the tools did not take lands on the field.
    if (input.pointerConsumed() || point < 0) return;
    bool onTarget = tool_ == Tool::Place && draft_.TargetAt(point) >= 0;
    TapPoint(point);
    // A press that chose or placed a target holds it: a drag moves it; a long press deletes a
    // target that stood there before the press.
    if (tool_ == Tool::Place && chosen() >= 0 && draft_.target(chosen()).point == point) {
      drag_ = {true, chosen(), point, point, 0.0f, false, onTarget};
    }
    return;
  }
  if (!drag_.on) return;
  if (input.pointerReleasedThisFrame() || !input.pointerHeld()) return EndDrag(true);
  if (point != drag_.over) {
    bool wasOff = drag_.over < 0;
    drag_.over = point;
    drag_.moved = drag_.moved || point != drag_.from;
    if (point < 0) {
      Say(fmt::format("let go here to delete target #{}", drag_.target + 1), true);
    } else if (wasOff || drag_.moved) {
      Say(fmt::format("let go to put target #{} on the lit point", drag_.target + 1));
    }
    DrawMarks();
  }
  drag_.held += scene().time().frameSeconds;
  if (drag_.chose && !drag_.moved && drag_.held >= kLongPressSeconds) {
    drag_ = {};
    DeleteChosen();
  }
}

void EditorScreen::EndDrag(bool released) {
  Drag d = drag_;
  drag_ = {};
  if (!released || !d.moved || d.target != chosen()) return DrawMarks();
  if (d.over < 0) return DeleteChosen();  // dragged off the field
  if (d.over == d.from) {
    DrawMarks();
    return Say(fmt::format("target #{} stays where it was", d.target + 1));
  }
  if (int there = draft_.TargetAt(d.over); there >= 0 && there != d.target) {
    DrawMarks();
    return Say(fmt::format("target #{} stands there already", there + 1), true);
  }
  Changed(draft_.Move(d.target, d.over), fmt::format("target #{} moved", d.target + 1));
}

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
  if (txt_title) txt_title->SetText(TitleText());
  Say(draft_.count() == 0 ? "tap a grid point to place a target" : "tap a target to choose it");
  Reopen();
}

void EditorScreen::Reopen() {
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeMenu(eMenuState::editor);
  if (GameManager* gm = GameManager::instance(scene())) {
    gm->SetEnableTouch(false);
    if (gm->vfx_mainMenu) gm->vfx_mainMenu->SetActive(false);
  }
  // The editor's view: the whole field and room around it. The game's own comes back when
  // the field is left (ClearPreview).
  if (engine::Camera* camera = engine::Camera::Primary(scene())) {
    if (restHalfHeight_ <= 0) restHalfHeight_ = camera->orthographicSize;
    camera->orthographicSize = kViewHalfHeight;
  }
  if (marks) marks->viewHeight = 2.0f * kViewHalfHeight;
  ShowTools();
  Refresh();
}

void EditorScreen::Leave() {
  ClearPreview();
  if (changed_ && draft_.count() > 0) {
    if (std::string error = Save(false); !error.empty()) {
      // Nothing is lost: the editor stays open on the level.
      Reopen();
      return Say("the level could not be kept: " + error, true);
    }
  }
  if (page) page->Show();
}

std::string EditorScreen::Save(bool withProof) {
  if (!page) return "there is no place to keep levels";
  PlayerLevel level;
  level.id = id_;
  level.name = name_;
  level.level = draft_.level();
  if (withProof) level.proof = proof_;
  std::string error = page->shelf().Save(level);
  if (!error.empty()) return error;
  id_ = level.id;
  name_ = level.name;
  changed_ = false;
  if (txt_title) txt_title->SetText(TitleText());
  return {};
}

void EditorScreen::Play() {
  GameManager* gm = GameManager::instance(scene());
  if (std::string missing = draft_.Check(); !missing.empty() || !gm) {
    Reopen();
    return Say(missing, true);
  }
  ClearPreview();
  SingleLevel single = LevelToRun();
  single.title = "testing " + (id_ > 0 ? fmt::format("#{}", id_) : std::string("new level"));
  // Only a published level's clear counts; a draft being tried is no level yet.
  if (proof_.empty() || changed_) single.onClear = nullptr;
  gm->StartSingleLevel(std::move(single));
}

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
    return Say("there is no proof to watch: publish the level first", true);
  }
  if (std::string error = playback_->Load(proof_); !error.empty()) {
    Reopen();
    return Say(error, true);
  }
  ClearPreview();
  SingleLevel single = LevelToRun();
  single.title = fmt::format("proof of #{}", id_);
  single.onClear = nullptr;  // the solver's clear, not the player's
  playback_->Arm();
  gm->StartSingleLevel(std::move(single));
}

void EditorScreen::Publish() {
  if (proving_.valid()) return Say("the solver is still at work", true);
  if (std::string missing = draft_.Check(); !missing.empty()) return Say(missing, true);
  if (!prover) return Say("this build has no solver, so levels cannot be published here", true);
  provingLevel_ = draft_.level();
  provingSession_ = session_;
  provingSince_ = std::chrono::steady_clock::now();
  proving_ = prover(provingLevel_).share();
  Say(texts::kProving);
  ShowProgress();
}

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
    float sweep = static_cast<float>(std::fmod(seconds / 1.5, 1.0));
    engine::UiRect* r = img_progress->uiRect();
    r->anchorLow.x = std::max(0.0f, sweep - 0.25f);
    r->anchorHigh.x = std::min(1.0f, sweep + 0.05f);
    img_progress->MarkForRebuild();
  }
  if (txt_status) {
    txt_status->SetText(FitStatus(fmt::format("{} {:.0f} s", texts::kProving, seconds)));
  }
}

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
    return Say("the level changed while it was being proven: publish it again", true);
  }
  if (result.cancelled) return Say(texts::kProofCancelled);
  proof_ = result.found ? result.proof : std::string();
  changed_ = true;
  std::string error = Save(result.found);
  if (!error.empty()) return Say("the level could not be kept: " + error, true);
  if (result.found) {
    Say(fmt::format("published as #{}: {}. WATCH shows the solver's stroke", id_,
                    texts::Hardness(result.budgetLeft)));
  } else if (!result.reason.empty()) {
    Say(fmt::format("not published: {}; kept as draft #{}", result.reason, id_), true);
  } else {
    Say(fmt::format("not published: the solver found no clearing stroke ({}); kept as draft #{}",
                    result.outcome, id_),
        true);
  }
}

void EditorScreen::Say(const std::string& text, bool fault) {
  status_ = text;
  ShowTools();  // every action ends here, so the marks never lag behind it
  if (!txt_status) return;
  txt_status->SetText(FitStatus(text));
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
    bool can = chosen() >= 0 && draft_.target(chosen()).kind != kind_;
    label->SetText(fmt::format("MAKE\n{}", texts::KindCaption(kind_)));
    label->SetColor(can ? palette::kText : palette::kDim);
  }
  // While the solver works CANCEL stands where PUBLISH was.
  bool working = proving_.valid();
  if (auto* b = object().FindChild("btn_publish")) b->SetActive(!working);
  if (auto* b = object().FindChild("btn_cancel")) b->SetActive(working);
  if (img_progress) img_progress->object().SetActive(working);
}

void EditorScreen::Changed(const std::string& error, const std::string& done) {
  if (!error.empty()) return Say(error, true);
  changed_ = true;
  proof_.clear();  // the stroke proved the level as it was
  std::string warning = Warning();
  Say(warning.empty() ? done : done + "; " + warning, !warning.empty());
  Refresh();
}

void EditorScreen::TapPoint(int point) {
  switch (tool_) {
    case Tool::Move: {
      tool_ = Tool::Place;
      Changed(draft_.Move(chosen(), point), fmt::format("target #{} moved", chosen() + 1));
      return;
    }
    case Tool::Swing: {
      tool_ = Tool::Place;
      Changed(draft_.SetMotion(chosen(), MotionType::Swing, {point}, duration()),
              fmt::format("target #{} swings there and back, {} each way", chosen() + 1,
                          SecondsText(duration())));
      return;
    }
    case Tool::Path:
    case Tool::Sequence: {
      picked_.push_back(point);
      MotionType type = tool_ == Tool::Path ? MotionType::Path : MotionType::Sequence;
      std::string error = draft_.SetMotion(chosen(), type, picked_, duration());
      if (!error.empty()) picked_.pop_back();
      Changed(error, fmt::format("{} point {} set; tap more, or {} again to finish",
                                 tool_ == Tool::Path ? "path" : "sequence", picked_.size(),
                                 tool_ == Tool::Path ? "PATH" : "SEQ"));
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
      for (size_t k = 0; k < std::size(kDurations); ++k) {
        if (kDurations[k] == t.motion.duration) durationIndex_ = k;
      }
      if (auto* label = object().FindAt<engine::Text>("btn_time/Text")) {
        label->SetText("TIME\n" + SecondsText(duration()));
      }
    }
    Say(fmt::format("target #{} chosen: {}, {}; drag it to move it, hold it to delete it", at + 1,
                    texts::KindName(t.kind), t.turning ? "turning" : "not turning"));
    Refresh();
    return;
  }
  std::string error = draft_.Place(point, kind_);
  Changed(error, fmt::format("{} target #{} placed", texts::KindName(kind_), chosen() + 1));
}

void EditorScreen::SetNewKind(TargetKind kind) {
  kind_ = kind;
  tool_ = Tool::Place;
  if (chosen() >= 0 && draft_.target(chosen()).kind != kind) {
    return Say(fmt::format("new targets are {}; MAKE gives target #{} this kind",
                           texts::KindPlural(kind), chosen() + 1));
  }
  Say(fmt::format("new targets are {}", texts::KindPlural(kind)));
}

void EditorScreen::GiveKind() {
  if (chosen() < 0) return Say("choose a target first", true);
  ChooseKind(kind_);
}

void EditorScreen::ChooseKind(TargetKind kind) {
  kind_ = kind;
  tool_ = Tool::Place;
  if (chosen() < 0) return Say(fmt::format("new targets are {}", texts::KindPlural(kind)));
  Changed(draft_.SetKind(chosen(), kind),
          fmt::format("target #{} is {} now", chosen() + 1, texts::KindName(kind)));
}

void EditorScreen::ChooseMotion(MotionType type) {
  if (chosen() < 0) return Say("choose a target first", true);
  Tool wanted = type == MotionType::Swing  ? Tool::Swing
                : type == MotionType::Path ? Tool::Path
                                           : Tool::Sequence;
  if (type == MotionType::None) {
    tool_ = Tool::Place;
    return Changed(draft_.SetMotion(chosen(), MotionType::None, {}, 0),
                   fmt::format("target #{} stands still", chosen() + 1));
  }
  if (tool_ == wanted) {  // the same button again ends the points
    tool_ = Tool::Place;
    return Say(fmt::format("target #{}'s motion is set", chosen() + 1));
  }
  tool_ = wanted;
  picked_.clear();
  Say(type == MotionType::Swing ? "tap the far point of the swing"
                                : "tap the points in order; the same button again finishes");
}

void EditorScreen::StartMove() {
  if (chosen() < 0) return Say("choose a target first", true);
  tool_ = Tool::Move;
  Say(fmt::format("tap where target #{} goes (or drag it there)", chosen() + 1));
}

void EditorScreen::ToggleTurning() {
  if (chosen() < 0) return Say("choose a target first", true);
  bool turning = !draft_.target(chosen()).turning;
  Changed(draft_.SetTurning(chosen(), turning),
          fmt::format("target #{} {}", chosen() + 1, turning ? "turns" : "does not turn"));
}

void EditorScreen::NextDuration() {
  durationIndex_ = (durationIndex_ + 1) % std::size(kDurations);
  if (auto* label = object().FindAt<engine::Text>("btn_time/Text")) {
    label->SetText("TIME\n" + SecondsText(duration()));
  }
  if (chosen() >= 0) {
    const TargetMotion& m = draft_.target(chosen()).motion;
    if (m.type == MotionType::Swing || m.type == MotionType::Path) {
      return Changed(draft_.SetMotion(chosen(), m.type, m.points, duration()),
                     fmt::format("target #{} takes {} now", chosen() + 1, SecondsText(duration())));
    }
  }
  Say("motions take " + SecondsText(duration()));
}

void EditorScreen::DeleteChosen() {
  if (chosen() < 0) return Say("choose a target first", true);
  int gone = chosen();
  tool_ = Tool::Place;
  Changed(draft_.Remove(gone), fmt::format("target #{} deleted; UNDO brings it back", gone + 1));
}

void EditorScreen::Undo() { StepHistory(draft_.Undo(), "undone", "nothing to undo"); }

void EditorScreen::Redo() { StepHistory(draft_.Redo(), "redone", "nothing to redo"); }

void EditorScreen::StepHistory(bool stepped, const char* done, const char* nothing) {
  if (!stepped) return Say(nothing, true);
  tool_ = Tool::Place;
  drag_ = {};
  changed_ = true;
  proof_.clear();
  Say(chosen() >= 0 ? fmt::format("{}: target #{} chosen", done, chosen() + 1) : done);
  Refresh();
}

void EditorScreen::Refresh() {
  RebuildPreview();
  DrawMarks();
}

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
      close = close || (tb.kind == TargetKind::Plain && onMoon(ta, pa, pb)) ||
              (ta.kind == TargetKind::Plain && onMoon(tb, pb, pa));
      if (close) out.emplace_back(a + 1, b + 1);
    }
  }
  return out;
}

std::string EditorScreen::Warning() const {
  int mine = chosen() + 1;
  for (auto [a, b] : TooClose()) {
    if (a == mine || b == mine) {
      return fmt::format("too close to #{} to tell apart", a == mine ? b : a);
    }
  }
  return {};
}

std::string EditorScreen::TitleText() const {
  if (id_ <= 0 && name_.empty()) return "NEW LEVEL";
  return name_.empty() ? fmt::format("LEVEL #{}", id_) : fmt::format("#{}  {}", id_, name_);
}

void EditorScreen::DrawMarks() {
  if (!marks) return;
  std::vector<GridMarks::Mark> out;
  struct Label {
    engine::Vec2 xz;
    std::string text;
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
    for (size_t k = 0; k < m.points.size(); ++k) {
      engine::Vec2 to = GridPointXZ(m.points[k]);
      GridMarks::AddLine(out, from, to, line);
      out.push_back({to, mine ? 22.0f : 14.0f, line});
      // The chosen target's stops and waypoints are numbered in their order.
      if (mine && m.type != MotionType::Swing) said.push_back({to, std::to_string(k + 1)});
      from = to;
    }
    if (!mine || m.type == MotionType::None) continue;
    // Where the motion's time is spent: on the way of a swing, at the start of a path or a
    // sequence (a sequence's steps take their fixed time).
    engine::Vec2 far = m.points.empty() ? start : GridPointXZ(m.points.back());
    switch (m.type) {
      case MotionType::Swing:
        said.push_back({(start + far) * 0.5f + engine::Vec2(0.0f, 0.7f),
                        fmt::format("{} each way", SecondsText(m.duration))});
        break;
      case MotionType::Path:
        said.push_back({start + engine::Vec2(0.0f, -1.1f),
                        fmt::format("{} a pass, there and back", SecondsText(m.duration))});
        break;
      case MotionType::Sequence:
        GridMarks::AddLine(out, from, start, faint);  // after the last stop it starts again
        said.push_back({start + engine::Vec2(0.0f, -1.1f), texts::kSequenceTiming});
        break;
      case MotionType::None:
        break;
    }
  }
  if (chosen() >= 0)
    out.push_back({GridPointXZ(draft_.target(chosen()).point), 64.0f, palette::kGold, true});
  for (auto [a, b] : TooClose()) {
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
    label->SetText(said[k].text);
    // Kept over the grid, clear of the tool columns: about 12 canvas units a character.
    float half = perUnit > 0 ? 6.0f * static_cast<float>(said[k].text.size()) / perUnit : 0.0f;
    engine::Vec2 xz = said[k].xz;
    xz.x = std::clamp(xz.x, std::min(10.0f, 1.0f + half), std::max(10.0f, 19.0f - half));
    label->uiRect()->offset = (xz - marks->viewCentre) * perUnit;
  }
}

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

void EditorScreen::RebuildPreview() {
  GameManager* gm = GameManager::instance(scene());
  if (!gm || !gm->enemyCreator || !gm->enemyCreator->divideGrid) return;
  EnemyCreator& creator = *gm->enemyCreator;
  creator.AllDestoryEnemy();
  creator.enemyObjs.clear();
  if (draft_.count() > 0) BuildLevel(creator, draft_.level(), creator.divideGrid->points);
}

}  // namespace game
