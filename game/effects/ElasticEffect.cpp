/*
 * Builds chains of segments and steps them once per frame. Each effect, when created, collects its
 * segments and adds itself to the scene's ElasticSystem, which keeps handles to the effects and
 * drives them from its own step.
 */
#include "game/effects/ElasticEffect.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Scene.h"
#include "game/effects/ElasticSegment.h"
#include "game/settings/PlayerSettings.h"

namespace game {

void ElasticEffect::OnCreate() {
  Initialization();
  scene().System<ElasticSystem>().Add(this);
}

void ElasticEffect::RemapReferences(const engine::CloneMap& map) {
  for (auto& s : elasticSegments) map.Remap(s);
}

namespace {

// The root and its active descendants, depth first, each parent before its children.
void ListHierarchy(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
  if (!o.activeFlag()) return;
  out.push_back(&o);
  for (const auto& child : o.children()) ListHierarchy(*child, out);
}

}  // namespace

void ElasticEffect::Initialization() {
  std::vector<engine::SceneObject*> list;
  ListHierarchy(object(), list);
  // Entry 0 is the root, which gets no segment here, so its first active child has index 1. A
  // skipped object still uses up its number, and a second call adds no segment twice.
  for (size_t k = 1; k < list.size(); ++k) {
    if (list[k]->Find<ElasticSegment>()) continue;
    auto* segment = list[k]->Add<ElasticSegment>();
    segment->Initialization(static_cast<int>(k));
    elasticSegments.emplace_back(segment);
  }
}

void ElasticEffect::StepSegments() {
  for (auto& handle : elasticSegments) {
    if (ElasticSegment* s = handle.Get()) {
      s->Movement(elasticity, slackness, bendFirstChildOnly, inverted);
    }
  }
}

void ElasticEffect::ResetSegments() {
  for (auto& handle : elasticSegments) {
    if (ElasticSegment* s = handle.Get()) {
      // Parents come before children in the list, so each is straightened before a child's world
      // position is read.
      s->transform().SetLocalRotation(s->defaultRotation);
      s->earlierPosition = s->transform().position();
    }
  }
}

ElasticSystem::ElasticSystem(engine::Scene& scene) : scene_(scene) {
  scene.AddStep(engine::FramePhase::AfterFrame, this);
}

void ElasticSystem::Add(ElasticEffect* effect) { effects_.emplace_back(effect); }

void ElasticSystem::Step(engine::FramePhase) {
  std::erase_if(effects_, [](const engine::Handle<ElasticEffect>& h) { return !h; });
  // Reduce motion: every chain hangs straight at rest and follows its root stiffly.
  bool still = settings::ReduceMotion(scene_);
  for (size_t i = 0; i < effects_.size(); ++i) {
    ElasticEffect* e = effects_[i].Get();
    if (!e || !e->takesPart()) continue;
    if (still) {
      // Done each frame, this also keeps earlierPosition current, so the segments do not whip when
      // the setting is turned off.
      e->ResetSegments();
    } else {
      e->StepSegments();
    }
  }
}

}  // namespace game
