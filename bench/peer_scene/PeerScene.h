#pragma once
// The peer scene: a small scene of the kind every engine can build, for comparing a frame of
// ours with another engine's. 20 trigger boxes turn on the spot, 10 of them also move to and fro
// for ever, and one mover crosses the field through them at 1.5 units a frame, counting the
// boxes it enters. bench/peer_scene/godot/ builds the same scene for a general engine.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/MotionSystem.h"

namespace bench {

class PeerScene {
 public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kTriggers = 20;
  static constexpr int kMoving = 10;

  PeerScene() {
    auto& motions = scene_.System<engine::MotionSystem>();
    for (int i = 0; i < kTriggers; ++i) {
      engine::SceneObject* o = scene_.CreateObject("trigger" + std::to_string(i));
      const float x = 2.0f + 4.0f * static_cast<float>(i % 5);
      const float z = 4.0f + 8.0f * static_cast<float>(i / 5);
      o->transform.SetPosition({x, 0.0f, z});
      auto* box = o->Add<engine::CollisionBox>();
      box->isTrigger = true;
      box->size = {1.0f, 2.0f, 1.0f};
      o->Add<Turning>();
      if (i < kMoving) {
        motions.Move(*o, {x + 2.0f, 0.0f, z}, 1.0f + 0.1f * static_cast<float>(i))
            .SetPasses(engine::kEndless, engine::LoopType::Yoyo)
            .SetEasing(engine::Ease::Linear);
      }
    }
    engine::SceneObject* mover = scene_.CreateObject("mover");
    mover->transform.SetPosition({2.0f, 0.0f, -2.0f});
    mover->Add<engine::CollisionBox>()->size = {0.2f, 0.2f, 1.0f};
    mover->Add<Mover>()->entered = &entered_;
    scene_.RunFrame(kDt);
  }
  PeerScene(const PeerScene&) = delete;
  PeerScene& operator=(const PeerScene&) = delete;

  void Frame() { scene_.RunFrame(kDt); }
  long entered() const { return entered_; }

 private:
  // Turns its object about the vertical axis, 90 degrees a second.
  class Turning : public engine::Cloneable<Turning> {
   public:
    void OnFrame() override {
      transform().SetLocalRotation(transform().localRotation() *
                                   engine::AngleAxis(90.0f * time().frameSeconds, {0, 1, 0}));
    }
  };
  // Crosses the field, then starts again at the bottom one lane to the right.
  class Mover : public engine::Cloneable<Mover> {
   public:
    long* entered = nullptr;
    float x = 2.0f;
    void OnFrame() override {
      engine::Vec3 p = transform().position() + engine::Vec3(0.0f, 0.0f, 1.5f);
      if (p.z > 40.0f) {
        x = x > 18.0f ? 2.0f : x + 0.7f;
        engine::Physics::Teleport(object(), {x, 0.0f, -2.0f});
      } else {
        transform().SetPosition(p);
      }
    }
    void OnOverlapBegin(engine::Collider&) override { ++*entered; }
  };

  engine::Scene scene_;
  long entered_ = 0;
};

}  // namespace bench
