/*
 * Stores a placement as local values and derives world values from the parent chain when asked.
 * Setters end in Changed, which raises the version and marks this transform and its descendants
 * stale; the next read rebuilds the matrix or the rotation, each with its own flag. World setters
 * convert into the parent's space and then go through the local setters, so there is one path for
 * changes.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform : nullptr;
}

Vec3 Transform::localAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::Changed() {
  // Only this transform's version rises; descendants are marked stale but keep theirs.
  ++version_;
  MarkStale();
}

void Transform::MarkStale() {
  // Stopping is sound because rebuilding a child's world value first rebuilds its parent's, so
  // nothing below a fully stale transform is fresh. With just one flag set, descendants may still
  // hold the other value.
  if (worldStale_ && rotationStale_) return;
  worldStale_ = true;
  rotationStale_ = true;
  for (const auto& child : owner_->children()) child->transform.MarkStale();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(const Quat& r) {
  // Kept at unit length so that the matrix made from it carries no scale.
  localRotation_ = glm::normalize(r);
  Changed();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Changed();
}
void Transform::SetLocalEulerAngles(Vec3 d) { SetLocalRotation(EulerDegrees(d)); }

Mat4 Transform::LocalMatrix() const {
  // Translation times rotation times scale, written out: the general products cost four times
  // as much and give the same values.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  Mat4 m;
  for (int i = 0; i < 3; ++i) m[i] = Vec4(r[i] * localScale_[i], 0.0f);
  m[3] = Vec4(localPosition_, 1.0f);
  return m;
}

Mat4 Transform::LocalToWorldMatrix() const {
  if (worldStale_) {
    const Transform* p = parent();
    world_ = p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldStale_ = false;
  }
  return world_;
}

// Inverted again on each call, not cached. A zero scale on the chain leaves no inverse.
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::position() const {
  const Transform* p = parent();
  // The object's own rotation and scale do not affect its origin, so the parent's matrix is
  // enough.
  return p ? p->LocalToWorld(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  if (rotationStale_) {
    const Transform* p = parent();
    // Built from rotations alone, so scale never enters; normalizing stops rounding errors from
    // growing down the chain.
    worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
    rotationStale_ = false;
  }
  return worldRotation_;
}

Vec3 Transform::angles() const { return ToEulerDegrees(rotation()); }

Vec3 Transform::worldScale() const {
  const Transform* p = parent();
  if (!p) return localScale_;
  // Express the world basis in this object's own rotated axes and read the diagonal.
  glm::mat3 world(LocalToWorldMatrix());
  // Under an unrotated parent scaled (2, 1, 1), a child of scale 1 turned 90 degrees about z reads
  // (1, 2, 1): its own y axis lies along the stretched x.
  glm::mat3 scaleOnly = glm::mat3_cast(glm::inverse(rotation())) * world;
  return {scaleOnly[0][0], scaleOnly[1][1], scaleOnly[2][2]};
}

void Transform::SetPosition(Vec3 p) {
  const Transform* par = parent();
  SetLocalPosition(par ? par->WorldToLocal(p) : p);
}

void Transform::SetRotation(Quat r) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse must stand on the left.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * r : r);
}

void Transform::SetEulerAngles(Vec3 d) { SetRotation(EulerDegrees(d)); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

Vec3 Transform::LocalToWorld(Vec3 local) const {
  return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Transform::WorldToLocal(Vec3 world) const {
  return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  // The delta is turned but not scaled, so a local step of 1 covers one world unit whatever the
  // object's scale.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat q = EulerDegrees(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // object's own.
    SetRotation(q * rotation());
  } else {
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  SetRotation(FacingRotation(worldTarget - position(), up));
}

}  // namespace engine
