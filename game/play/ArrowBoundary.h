#pragma once
// On the play-field boundary, a trigger that encloses the visible field: the arrow leaving it
// ends the level where it crosses the edge.
#include "engine/core/Component.h"

namespace game {

class ArrowBoundary : public engine::Cloneable<ArrowBoundary> {
 public:
  void OnOverlapEnd(engine::Collider& other) override;
};

}  // namespace game
