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

  // A component can be switched off (placement-only components, such as UiRect, cannot).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy of the running scene.
  bool takesPart() const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a template copy: point handles at the copies of objects inside the template.
  virtual void RemapReferences(const CloneMap&) {}

  // Steps, called by the scene (see Scene::RunFrame for their order).
  virtual void OnCreate() {}  // once, when the object is first active
  // Each time the component starts (stops) taking part: enabled on an active object.
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnFirstFrame() {}  // before its first OnFrame
  // The defaults mark the component as having no per-frame step, so the scene stops calling
  // them; an override never calls these.
  virtual void OnFrame() { noFrameStep_ = true; }  // once per frame
  // After every OnFrame, routine and motion of the frame.
  virtual void OnAfterFrame() { noAfterFrameStep_ = true; }
  virtual void OnRemove() {}  // at the end of the frame of the Destroy call

  // Trigger contacts reported by the physics step, with the other collider.
  virtual void OnOverlapBegin(Collider& /*other*/) {}
  virtual void OnOverlapEnd(Collider& /*other*/) {}
  // Pointer press on this object's collider, and the release of that same press.
  virtual void OnPress() {}
  virtual void OnRelease() {}

  // Routines are owned by the component: they end when it is destroyed or its object
  // deactivated. The first step runs inside StartRoutine.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  // A component without a switch overrides this with false: SetEnabled then does nothing.
  virtual bool HasEnabledSwitch() const { return true; }

 private:
  friend class Scene;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool noFrameStep_ = false;  // OnFrame is the default: nothing to call each frame
  bool noAfterFrameStep_ = false;
  bool activated_ = false;        // OnActivate ran without a matching OnDeactivate
  bool registered_ = false;       // in the running scene, between its registration and its end
  bool startedRoutines_ = false;  // StartRoutine was called at least once
  // Which of the scene's lists of what runs this frame hold it.
  bool inFirstFrameList_ = false;
  bool inFrameList_ = false;
  bool inAfterFrameList_ = false;
  unsigned long long order_ = 0;          // creation order: its key in the frame's lists
  unsigned long long firstFrameKey_ = 0;  // its place among those waiting for a first frame
  unsigned long madeInFirstFrames_ = 0;   // the scene's first-frame walk it was made in, if any
};

// Gives `Derived` its copy step: a member-wise copy through the copy constructor.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
