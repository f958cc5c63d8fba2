#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are derived on demand from the parent chain and kept until a placement on that
// chain changes.
#include "engine/math/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localAngles() const;
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 angles() const;
  // World scale along the object's own axes; exact unless a parent skews it.
  Vec3 worldScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 degrees);

  Vec3 forward() const;  // world +z
  Vec3 right() const;    // world +x
  Vec3 up() const;       // world +y

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  Vec3 LocalToWorld(Vec3 local) const;
  Vec3 WorldToLocal(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const;  // rotation only
  Vec3 InverseTransformDirection(Vec3 world) const;

  void Translate(Vec3 delta, bool worldSpace = false);
  // Turns by Euler angles (z, x, y order) about the local axes, or the world axes.
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vec3 worldTarget, Vec3 up = kWorldUp);

  // Counts every change of placement, so caches and the trigger step can see movement.
  unsigned long version() const { return version_; }

 private:
  friend class SceneObject;
  friend class Scene;
  // A change of this placement: every world value cached in the scene is stale.
  void Changed();
  // This transform's world values and those of every descendant are to be made again. A
  // stale transform's descendants are all stale already, so marking stops there.
  void MarkStale();
  SceneObject* owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  unsigned long version_ = 0;
  // World values, kept until this placement or one above it changes (or the parent does): a
  // frame asks them of deep hierarchies many times, and of most objects while they stand still.
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldStale_ = true;
  mutable bool rotationStale_ = true;
};

}  // namespace engine
