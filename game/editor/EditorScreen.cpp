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
#include "game/builder/EnemyCreator.h"
#include "game/builder/LevelBuild.h"
#include "game/editor/GridMarks.h"
#include "game/editor/MyLevelsPage.h"
#include "game/editor/ProofPlayback.h"
#include "game/flow/GameManager.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/levels/LevelCatalogueFormat.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/UIManager.h"

namespace game {

EditorScreen* EditorScreen::instance() { return engine::PerScene<EditorScreen>::Get(); }
EditorScreen* EditorScreen::instance(const engine::Scene& scene) {
  return engine::PerScene<EditorScreen>::Get(&scene);
}

namespace {

const char* TargetKindName(TargetKind kind) {
  switch (kind) {
    case TargetKind::Plain:
      return Tr("plain");
    case TargetKind::Bomb:
      return Tr("bomb");
    case TargetKind::Fat:
      return Tr("fat");
    case TargetKind::Mars:
      return Tr("Mars");
  }
  return "";
}

engine::Vec2 GridPointXZ(int point) {
  float x = 0, z = 0;
  GridPointPosition(point, x, z);
  return {x, z};
}

std::string SecondsText(float s) { return fmt::format("{:g}s", s); }

std::string Number(int n) { return std::to_string(n); }

}  // namespace

void EditorScreen::OnCreate() {
  engine::PerScene<EditorScreen>::Set(scene(), this);
  engine::SceneObject* self = &object();
  marks.Reset(self->FindAt<GridMarks>("marks"));
  txt_title.Reset(self->FindAt<engine::Text>("txt_title"));
  txt_status.Reset(self->FindAt<engine::Text>("txt_status"));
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
        if (me && me->Showing()) me->ChooseKind(k);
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
  if (proving_.valid() && proving_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    FinishProof();
  }
  if (!Showing()) return;
  UIManager* ui = UIManager::instance(scene());
  if (ui->isLockClick || (ui->img_fade && ui->img_fade->object().activeInTree())) return;
  auto& input = scene().System<engine::Input>();
  // A press the tools did not take lands on the field.
  if (!input.pointerPressedThisFrame() || input.pointerConsumed()) return;
  engine::Camera* camera = engine::Camera::Primary(scene());
  if (!camera) return;
  engine::Vec2 screen = input.pressPosition();
  engine::Vec3 world = camera->ScreenToWorld(engine::Vec3(screen.x, screen.y, 0.0f));
  int point = GridPointNear(world.x, world.z);
  if (point >= 0) TapPoint(point);
}

void EditorScreen::Open(PlayerLevel level) {
  ++session_;
  draft_ = LevelDraft(std::move(level.level));
  id_ = level.id;
  proof_ = std::move(level.proof);
  changed_ = false;
  chosen_ = -1;
  tool_ = Tool::Place;
  picked_.clear();
  if (txt_title) ShowTitle();
  Say(draft_.count() == 0 ? Tr("tap a grid point to place a target")
                          : Tr("tap a target to choose it"));
  Reopen();
}

void EditorScreen::Reopen() {
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeMenu(eMenuState::editor);
  if (GameManager* gm = GameManager::instance(scene())) {
    gm->SetEnableTouch(false);
    if (gm->vfx_mainMenu) gm->vfx_mainMenu->SetActive(false);
  }
  Refresh();
}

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

std::string EditorScreen::Save(bool withProof) {
  if (!page) return "there is no place to keep levels";
  PlayerLevel level;
  level.id = id_;
  level.level = draft_.level();
  if (withProof) level.proof = proof_;
  std::string error = page->shelf().Save(level);
  if (!error.empty()) return error;
  id_ = level.id;
  changed_ = false;
  if (txt_title) ShowTitle();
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
  if (id_ > 0) {
    single.SetTitle(Tr("testing #{0}"), {std::to_string(id_)});
  } else {
    single.SetTitle(Tr("testing a new level"));
  }
  // Only a published level's clear counts; a draft being tried is no level yet.
  if (proof_.empty() || changed_) single.onClear = nullptr;
  gm->StartSingleLevel(std::move(single));
}

SingleLevel EditorScreen::LevelToRun() {
  PlayerLevel level{id_, draft_.level(), proof_, false};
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

void EditorScreen::Publish() {
  if (proving_.valid()) return Say(Tr("the solver is still at work"), true);
  if (std::string missing = draft_.Check(); !missing.empty()) return Say(missing, true);
  if (!prover) return Say(Tr("this build has no solver, so levels cannot be published here"), true);
  provingLevel_ = draft_.level();
  provingSession_ = session_;
  proving_ = prover(provingLevel_).share();
  Say(Tr("the solver is looking for a stroke that clears the level..."));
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
    return Say(Tr("the level changed while it was being proven: publish it again"), true);
  }
  proof_ = result.found ? result.proof : std::string();
  changed_ = true;
  std::string error = Save(result.found);
  if (!error.empty()) return Say(Tr("the level could not be kept: {0}"), {error}, true);
  if (result.found) {
    Say(Tr("published as #{0}: the solver cleared it ({1}). WATCH plays its stroke"),
        {std::to_string(id_), result.outcome});
  } else {
    Say(Tr("not published: the solver found no clearing stroke ({0}); kept as draft #{1}"),
        {result.outcome, std::to_string(id_)}, true);
  }
}

void EditorScreen::ShowTitle() {
  Language& lang = scene().System<Language>();
  if (id_ > 0) {
    lang.Show(*txt_title, Tr("LEVEL #{0}"), {std::to_string(id_)});
  } else {
    lang.Show(*txt_title, Tr("NEW LEVEL"));
  }
}

void EditorScreen::Say(const std::string& text, bool fault) { Say(text.c_str(), {}, fault); }

std::string EditorScreen::KindName(TargetKind kind) const {
  return scene().System<Language>().Say(TargetKindName(kind));
}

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
}

void EditorScreen::Changed(const std::string& error, const char* done,
                           std::vector<std::string> args) {
  if (!error.empty()) return Say(error, true);
  changed_ = true;
  proof_.clear();  // the stroke proved the level as it was
  Say(done, std::move(args));
  Refresh();
}

void EditorScreen::TapPoint(int point) {
  switch (tool_) {
    case Tool::Move: {
      tool_ = Tool::Place;
      Changed(draft_.Move(chosen_, point), Tr("target #{0} moved"), {Number(chosen_ + 1)});
      return;
    }
    case Tool::Swing: {
      tool_ = Tool::Place;
      Changed(draft_.SetMotion(chosen_, MotionType::Swing, {point}, duration()),
              Tr("target #{0} swings there and back, {1} each way"),
              {Number(chosen_ + 1), SecondsText(duration())});
      return;
    }
    case Tool::Path:
    case Tool::Sequence: {
      picked_.push_back(point);
      MotionType type = tool_ == Tool::Path ? MotionType::Path : MotionType::Sequence;
      std::string error = draft_.SetMotion(chosen_, type, picked_, duration());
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
    chosen_ = at;
    const TargetPlacement& t = draft_.target(at);
    Say(t.turning ? Tr("target #{0} chosen: {1}, turning")
                  : Tr("target #{0} chosen: {1}, not turning"),
        {Number(at + 1), KindName(t.kind)});
    Refresh();
    return;
  }
  std::string error = draft_.Place(point, kind_);
  if (error.empty()) chosen_ = draft_.count() - 1;
  Changed(error, Tr("{0} target #{1} placed"), {KindName(kind_), Number(chosen_ + 1)});
}

void EditorScreen::ChooseKind(TargetKind kind) {
  kind_ = kind;
  tool_ = Tool::Place;
  if (chosen_ < 0) return Say(Tr("new targets are {0}"), {KindName(kind)});
  Changed(draft_.SetKind(chosen_, kind), Tr("target #{0} is {1} now"),
          {Number(chosen_ + 1), KindName(kind)});
}

void EditorScreen::ChooseMotion(MotionType type) {
  if (chosen_ < 0) return Say(Tr("choose a target first"), true);
  Tool wanted = type == MotionType::Swing  ? Tool::Swing
                : type == MotionType::Path ? Tool::Path
                                           : Tool::Sequence;
  if (type == MotionType::None) {
    tool_ = Tool::Place;
    return Changed(draft_.SetMotion(chosen_, MotionType::None, {}, 0),
                   Tr("target #{0} stands still"), {Number(chosen_ + 1)});
  }
  if (tool_ == wanted) {  // the same button again ends the points
    tool_ = Tool::Place;
    return Say(Tr("target #{0}'s motion is set"), {Number(chosen_ + 1)});
  }
  tool_ = wanted;
  picked_.clear();
  Say(type == MotionType::Swing ? Tr("tap the far point of the swing")
                                : Tr("tap the points in order; the same button again finishes"));
}

void EditorScreen::StartMove() {
  if (chosen_ < 0) return Say(Tr("choose a target first"), true);
  tool_ = Tool::Move;
  Say(Tr("tap where target #{0} goes"), {Number(chosen_ + 1)});
}

void EditorScreen::ToggleTurning() {
  if (chosen_ < 0) return Say(Tr("choose a target first"), true);
  bool turning = !draft_.target(chosen_).turning;
  Changed(draft_.SetTurning(chosen_, turning),
          turning ? Tr("target #{0} turns") : Tr("target #{0} does not turn"),
          {Number(chosen_ + 1)});
}

void EditorScreen::NextDuration() {
  durationIndex_ = (durationIndex_ + 1) % std::size(kDurations);
  if (auto* label = object().FindAt<engine::Text>("btn_time/Text")) {
    scene().System<Language>().Show(*label, Tr("TIME\n{0}"), {SecondsText(duration())});
  }
  if (chosen_ >= 0) {
    const TargetMotion& m = draft_.target(chosen_).motion;
    if (m.type == MotionType::Swing || m.type == MotionType::Path) {
      return Changed(draft_.SetMotion(chosen_, m.type, m.points, duration()),
                     Tr("target #{0} takes {1} now"),
                     {Number(chosen_ + 1), SecondsText(duration())});
    }
  }
  Say(Tr("motions take {0}"), {SecondsText(duration())});
}

void EditorScreen::DeleteChosen() {
  if (chosen_ < 0) return Say(Tr("choose a target first"), true);
  int gone = chosen_;
  tool_ = Tool::Place;
  std::string error = draft_.Remove(gone);
  if (error.empty()) chosen_ = -1;
  Changed(error, Tr("target #{0} deleted"), {Number(gone + 1)});
}

void EditorScreen::Undo() { StepHistory(draft_.Undo(), Tr("undone"), Tr("nothing to undo")); }

void EditorScreen::Redo() { StepHistory(draft_.Redo(), Tr("redone"), Tr("nothing to redo")); }

void EditorScreen::StepHistory(bool stepped, const char* done, const char* nothing) {
  if (!stepped) return Say(nothing, true);
  chosen_ = std::min(chosen_, draft_.count() - 1);
  tool_ = Tool::Place;
  changed_ = true;
  proof_.clear();
  Say(done);
  Refresh();
}

void EditorScreen::Refresh() {
  RebuildPreview();
  if (!marks) return;
  std::vector<GridMarks::Mark> out;
  for (int i = 0; i < draft_.count(); ++i) {
    const TargetPlacement& t = draft_.target(i);
    bool mine = i == chosen_;
    engine::Color line = mine ? palette::kGold : engine::Color{0.7f, 0.8f, 1.0f, 0.7f};
    engine::Vec2 start = GridPointXZ(t.point);
    engine::Vec2 from = start;
    for (int p : t.motion.points) {
      engine::Vec2 to = GridPointXZ(p);
      GridMarks::AddLine(out, from, to, line);
      out.push_back({to, mine ? 22.0f : 14.0f, line});
      from = to;
    }
    if (t.motion.type == MotionType::Swing || t.motion.type == MotionType::Sequence) from = start;
    if (mine) out.push_back({start, 64.0f, palette::kGold, true});
  }
  marks->SetMarks(std::move(out));
}

void EditorScreen::ClearPreview() {
  GameManager* gm = GameManager::instance(scene());
  if (gm && gm->enemyCreator) {
    gm->enemyCreator->AllDestoryEnemy();
    gm->enemyCreator->ClearEffect();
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
