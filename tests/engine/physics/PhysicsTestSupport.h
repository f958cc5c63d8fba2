#pragma once
// A scene with a shared journal of trigger and pointer events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

// Writes "object enter other" / "object leave other" / "object down" / "object up".
class Journal : public Cloneable<Journal> {
 public:
  explicit Journal(std::vector<std::string>* out = nullptr) : lines(out) {}
  std::vector<std::string>* lines;
  void OnOverlapBegin(Collider& other) override { Note("enter " + other.name()); }
  void OnOverlapEnd(Collider& other) override { Note("leave " + other.name()); }
  void OnPress() override { Note("down"); }
  void OnRelease() override { Note("up"); }

 private:
  void Note(const std::string& what) { lines->push_back(name() + " " + what); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  std::vector<std::string> journal;  // outlives the scene
  Scene scene;

  SceneObject* Box(const std::string& name, Vec3 at, Vec3 size = Vec3(1.0f), bool trigger = true) {
    SceneObject* o = scene.CreateObject(name);
    o->transform.SetPosition(at);
    auto* c = o->Add<CollisionBox>();
    c->size = size;
    c->isTrigger = trigger;
    o->Add<Journal>(&journal);
    return o;
  }
  SceneObject* Ball(const std::string& name, Vec3 at, float radius = 0.1f) {
    SceneObject* o = scene.CreateObject(name);
    o->transform.SetPosition(at);
    o->Add<CollisionBall>()->radius = radius;
    o->Add<Journal>(&journal);
    return o;
  }
  void Frame() { scene.RunFrame(kDt); }
  // The events of one frame, and the journal emptied.
  std::vector<std::string> FrameEvents() {
    journal.clear();
    Frame();
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
  Physics& physics() { return scene.System<Physics>(); }
};

using Lines = std::vector<std::string>;

}  // namespace engine
