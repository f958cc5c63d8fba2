#include "game/play/PlayState.h"

#include <algorithm>

#include "engine/core/PerScene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/play/PlayEvents.h"
#include "game/play/Player.h"

namespace game {

PlayState* PlayState::instance() { return engine::PerScene<PlayState>::Get(); }
PlayState* PlayState::instance(const engine::Scene& scene) {
  return engine::PerScene<PlayState>::Get(&scene);
}

namespace {

// A scene without one of the expected children is an authoring fault; say which.
engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
  engine::SceneObject* c = parent ? parent->FindChild(name) : nullptr;
  if (!c) engine::log::Error("GameManager: the scene has no \"{}\"", name);
  return c;
}

}  // namespace

void PlayState::OnCreate() {
  engine::PerScene<PlayState>::Set(scene(), this);
  // The builder's own component is taken by the flow controller, which sits above it.
  engine::SceneObject* creator = Child(&object(), "EnemyCreator");
  engine::SceneObject* launcher = Child(&object(), "player");
  player.Reset(launcher ? launcher->Find<Player>() : nullptr);
  vfx_mainMenu.Reset(Child(&object(), "vfx_mainMenu"));
  group_enemy.Reset(Child(creator, "group_enemy"));
  group_effect.Reset(Child(creator, "group_effect"));
  group_bomb.Reset(Child(creator, "group_bomb"));
}

CalendarDate PlayState::DailyDate() const { return dailyDate.value_or(Today()); }

void PlayState::AddTimeAmount(float value) {
  timeAmount = std::max(timeAmount + value, 0.0f);
  PlayEvents::Of(scene()).onTimeAmount.Invoke(timeAmount / startTimeAmount);
}

void PlayState::StartSingleLevel(SingleLevel level) {
  singleLevel = std::move(level);
  StartGame();
}

}  // namespace game
