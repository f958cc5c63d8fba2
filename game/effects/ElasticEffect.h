#pragma once
// Makes a chain of segments under one root bend like a soft rod when it moves. When created it
// gives every active descendant an ElasticSegment (those that already carry one are left to
// whoever set them up); after all of the frame's updates and late updates it steps its
// segments once, in the order found, so they react to the motion made in that frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"

namespace engine {
class CloneMap;
}

namespace game {

class ElasticSegment;

class ElasticEffect : public engine::Cloneable<ElasticEffect> {
 public:
  float elasticity = 1.0f;          // degrees of tilt per unit of local displacement
  float slackness = 0.0f;           // 0 springs back at the full rate, 1 never springs back
  bool bendFirstChildOnly = false;  // only the segment with index 1 moves
  bool inverted = false;            // tilts the other way
  std::vector<engine::Handle<ElasticSegment>> elasticSegments;

  void OnCreate() override;
  void RemapReferences(const engine::CloneMap& map) override;

  // Equips the root's active descendants (depth first, hierarchy order) with segments.
  void Initialization();
  // One step of every segment; the scene's ElasticSystem calls it after OnAfterFrame.
  void StepSegments();
  // After a teleport: every segment stands at rest and forgets where it was, so the jump
  // does not whip the chain (as a trail is cleared).
  void ResetSegments();
};

// Steps every live, enabled ElasticEffect of a scene in the AfterFrame phase, in creation order.
class ElasticSystem : public engine::SceneSystem {
 public:
  explicit ElasticSystem(engine::Scene& scene);
  void Add(ElasticEffect* effect);
  void Step(engine::FramePhase phase) override;

 private:
  engine::Scene& scene_;
  std::vector<engine::Handle<ElasticEffect>> effects_;
};

}  // namespace game
