#pragma once
// Components: the behaviour attached to scene objects. The scene calls their steps in the
// frame order of Scene::RunFrame. Every concrete component derives through Cloneable so that
// templates can copy it with its field values.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

namespace engine {

class Collider;
class CloneMap;
class Scene;
class SceneObject;
class Transform;
struct Time;

class Component : public Trackable {
 public:
  Component() = default;
  // A copy belongs to no object yet and has run none of its steps.
  Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;
  const std::string& name() const;  // the object's name

  // Behaviours can be switched off; plain components are always enabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy of the running scene.
  bool isActiveAndEnabled() const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a template copy: point handles at the copies of objects inside the template.
  virtual void RemapReferences(const CloneMap&) {}

  // Steps, called by the scene (see Scene::RunFrame for their order).
  virtual void Awake() {}      // creation step, once, when the object is first active
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}      // before the first Update
  // The defaults mark the component as having no per-frame step, so the scene stops calling
  // them; an override never calls these.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }  // after every Update, routine and motion
  virtual void OnDestroy() {}  // at the end of the frame of the Destroy call

  // Trigger contacts reported by the physics step, with the other collider.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Pointer press on this object's collider, and the release of that same press.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}

  // Routines are owned by the component: they end when it is destroyed or its object
  // deactivated. The first step runs inside StartRoutine.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  // Only behaviours carry a switch; see Behaviour.
  virtual bool HasEnabledSwitch() const { return false; }

 private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool noUpdate_ = false;      // Update is the default: nothing to call each frame
  bool noLateUpdate_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  size_t registryIndex_ = 0;  // slot in the scene's creation-order list
  size_t updateIndex_ = static_cast<size_t>(-1);      // slot in the scene's list of updaters
  size_t lateUpdateIndex_ = static_cast<size_t>(-1);  // and of late updaters
};

// A component with an enabled switch.
class Behaviour : public Component {
 protected:
  bool HasEnabledSwitch() const override { return true; }
};

// Gives `Derived` its copy step: a member-wise copy through the copy constructor.
template <typename Derived, typename Base = Behaviour>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
