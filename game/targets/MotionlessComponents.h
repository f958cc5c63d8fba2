#pragma once
// Components that target templates may carry as markers; none of them moves or changes
// anything.
#include "engine/core/Component.h"

namespace game {

class MoveEnemyCtl : public engine::Cloneable<MoveEnemyCtl> {};
class EnemyCtl : public engine::Cloneable<EnemyCtl> {};
class ChildCtl : public engine::Cloneable<ChildCtl> {};
class GameColor : public engine::Cloneable<GameColor> {};

}  // namespace game
