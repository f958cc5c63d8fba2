#pragma once
// The game root with collaborators that write every call GameManager makes into one journal,
// in the layout the game scene has, on an in-memory progress store. Sounds are the real
// manager's: each new one is written as "PlaySound(name)" at the next journal entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundManager.h"
#include "game/builder/EnemyCreator.h"
#include "game/flow/GameManager.h"
#include "game/progress/DataManager.h"
#include "game/ui/UIManager.h"

namespace game::testing {

using Journal = std::vector<std::string>;

// Writes the sounds started since the last call, then `entry`.
class SoundAwareJournal {
 public:
  void Add(std::string entry) {
    FlushSounds();
    calls.push_back(std::move(entry));
  }
  void FlushSounds() {
    SoundManager* m = SoundManager::Instance();
    if (!m) return;
    for (const SoundManager::Sound& s : m->sounds()) {
      if (std::find(seen.begin(), seen.end(), s.get()) != seen.end()) continue;
      seen.push_back(s.get());
      calls.push_back("PlaySound(" + s->Name + ")");
    }
  }
  void clear() { calls.clear(); }
  Journal calls;

 private:
  std::vector<const SMSound*> seen;
};

class RecordingCreator : public engine::Cloneable<RecordingCreator, EnemyCreator> {
 public:
  SoundAwareJournal* journal = nullptr;
  void CreateEnemy() override { journal->Add("CreateEnemy"); }
  void AllDestoryEnemy() override {
    journal->Add("AllDestoryEnemy");
    EnemyCreator::AllDestoryEnemy();
  }
  void ClearEffect() override {
    journal->Add("ClearEffect");
    EnemyCreator::ClearEffect();
  }
};

class RecordingArrow : public engine::Cloneable<RecordingArrow, Arrow> {
 public:
  SoundAwareJournal* journal = nullptr;
  void ActiveArrow(bool value) override {
    if (journal) journal->Add(value ? "ActiveArrow(true)" : "ActiveArrow(false)");
    Arrow::ActiveArrow(value);
  }
  void StopArrowCorutine() override {
    journal->Add("StopArrowCorutine");
    Arrow::StopArrowCorutine();
  }
};

class RecordingUI : public engine::Cloneable<RecordingUI, UIManager> {
 public:
  SoundAwareJournal* journal = nullptr;
  void ShowStartMenu() override { journal->Add("ShowStartMenu"); }
  void ShowInGame() override { journal->Add("ShowInGame"); }
  void ChangeTimeAmount(float percent) override {
    journal->Add("ChangeTimeAmount(" + std::to_string(percent).substr(0, 4) + ")");
    lastPercent = percent;
  }
  // Writes the states of the current level and the next, as the result screen reads them.
  void ShowResult(bool isClear) override {
    DataManager* d = DataManager::instance();
    int l = d->gameLevel;
    std::string states = std::to_string(int(d->levelData[l]));
    if (l + 1 < DataManager::MAX_LEVEL) states += "," + std::to_string(int(d->levelData[l + 1]));
    journal->Add(std::string("ShowResult(") + (isClear ? "true" : "false") + ") " + states);
  }
  void ShowStage() override { journal->Add("ShowStage"); }
  float lastPercent = -1.0f;
};

class RecordingData : public engine::Cloneable<RecordingData, DataManager> {
 public:
  SoundAwareJournal* journal = nullptr;
  void SaveData() override {
    if (journal) journal->Add("SaveData");
    DataManager::SaveData();
  }
};

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = scene.CreateObject("DataManager")->Add<RecordingData>();
    data->journal = &journal;
    ui = scene.CreateObject("UIManager")->Add<RecordingUI>();
    ui->journal = &journal;

    engine::SceneObject* root = scene.CreateObject("GameManager");
    engine::SceneObject* creatorObject = scene.CreateObject("EnemyCreator", root);
    for (const char* g : {"group_enemy", "group_bomb", "group_effect"}) {
      scene.CreateObject(g, creatorObject);
    }
    creator = creatorObject->Add<RecordingCreator>();
    creator->journal = &journal;
    engine::SceneObject* launcher = scene.CreateObject("player", root);
    arrow = scene.CreateObject("arrow", launcher)->Add<RecordingArrow>();
    launcher->Add<Player>();
    scene.CreateObject("vfx_mainMenu", root);
    gm = root->Add<GameManager>();
    scene.RunFrame(1.0f / 60);  // the arrow puts itself away before its first frame
    arrow->journal = &journal;
  }

  // The game's stored value of `key` (what SaveData wrote).
  int Stored(const std::string& key) {
    return scene.System<engine::Storage>().prefs().GetInt(key, -1);
  }
  // Puts objects in the enemy group (as placed targets) and the effect group.
  void PlaceTargetsAndEffects(int targets, int effects) {
    for (int i = 0; i < targets; ++i) {
      engine::SceneObject* t = scene.CreateObject("target", creator->group_enemy.Get());
      creator->enemyObjs.emplace_back(t);
    }
    for (int i = 0; i < effects; ++i) scene.CreateObject("effect", creator->group_effect.Get());
  }

  // The calls so far, sounds included.
  const Journal& Calls() {
    journal.FlushSounds();
    return journal.calls;
  }

  engine::Scene scene;
  SoundAwareJournal journal;
  RecordingData* data = nullptr;
  RecordingUI* ui = nullptr;
  RecordingCreator* creator = nullptr;
  RecordingArrow* arrow = nullptr;
  GameManager* gm = nullptr;
};

}  // namespace game::testing
