/*
 * Keeps the object tree consistent as objects are renamed, switched, moved and given components,
 * and reports this to the scene. An object owns its children and components, so a move passes one
 * owning pointer from the old list to the new. Renaming, switching and reparenting advance the
 * scene's hierarchy epoch, which retires cached activeInTree answers. SetActive and Reparent read
 * activeInTree before changing anything and hand that value to PropagateActivation, which reports
 * only a real difference.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, bool isTemplate)
    : transform(*this), scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate) {}

SceneObject::~SceneObject() {
  // Children and components go first, while their owner still exists.
  children_.clear();
  components_.clear();
  // Members are destroyed after this body, so without the explicit clears the handles would expire
  // while children and components still existed.
  ExpireHandles();
}

bool SceneObject::activeInTree() const {
  if (isTemplate_) return false;
  const unsigned long epoch = scene_->hierarchyEpoch();
  if (activeEpoch_ != epoch) {
    // An active object asks its parent, which caches its own answer, so siblings asking in the
    // same epoch stop there.
    activeCached_ = activeSelf_ && (!parent_ || parent_->activeInTree());
    activeEpoch_ = epoch;
  }
  return activeCached_;
}

void SceneObject::SetName(std::string name) {
  name_ = std::move(name);
  scene_->HierarchyChanged();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before activeSelf_ changes. Under an inactive parent it is false before and
  // after, so the scene hears nothing.
  bool wasActive = activeInTree();
  activeSelf_ = active;
  scene_->HierarchyChanged();
  PropagateActivation(wasActive);
}

void SceneObject::PropagateActivation(bool wasActive) {
  bool nowActive = activeInTree();
  if (wasActive == nowActive) return;
  if (nowActive) {
    scene_->OnObjectActivated(*this);
  } else {
    scene_->OnObjectDeactivated(*this);
  }
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    // Only the first child of that name is followed: with two children "a", "a/b" gives nullptr if
    // just the second holds "b".
    for (auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  owned->transform.MarkStale();
  scene_->HierarchyChanged();
  return owned;
}

void SceneObject::Reparent(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // IsChildOf is true for the object itself, so this also refuses making it its own parent.
  if (newParent && newParent->IsChildOf(*this)) {
    log::Error("cannot parent \"{}\" under its own descendant \"{}\"", name_, newParent->name_);
    return;
  }
  if (newParent && (newParent->scene_ != scene_ || newParent->isTemplate_ != isTemplate_)) {
    log::Error("cannot parent \"{}\" under \"{}\": not in the same scene or template store", name_,
               newParent->name_);
    return;
  }
  // These three are taken while the old parent is still linked; detaching clears parent_, and with
  // it the old world pose.
  bool wasActive = activeInTree();
  Mat4 world = transform.LocalToWorldMatrix();
  Quat worldRotation = transform.rotation();

  std::unique_ptr<SceneObject> self =
      parent_ ? parent_->DetachChild(this) : scene_->DetachRoot(this);
  parent_ = newParent;
  scene_->HierarchyChanged();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->AdoptRoot(std::move(self));
  }

  if (keepWorldPose) {
    Mat4 parentInverse = newParent ? newParent->transform.WorldToLocalMatrix() : Mat4(1.0f);
    Quat parentRotation = newParent ? newParent->transform.rotation() : kIdentityRotation;
    // With a parent at x = 10 scaled by 2 and this object at world x = 14 with scale 1, the local
    // x becomes 2 and the local scale 0.5. Undoing the local rotation leaves the scale on the
    // diagonal.
    Mat4 local = parentInverse * world;
    Quat localRotation = glm::normalize(glm::inverse(parentRotation) * worldRotation);
    glm::mat3 scaleOnly = glm::mat3_cast(glm::inverse(localRotation)) * glm::mat3(local);
    transform.localPosition_ = Vec3(local[3]);
    transform.localRotation_ = localRotation;
    transform.localScale_ = {scaleOnly[0][0], scaleOnly[1][1], scaleOnly[2][2]};
  }
  // Needed even when the local values stay, because a new parent alone moves the object in the
  // world.
  transform.Changed();
  PropagateActivation(wasActive);
}

int SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->SiblingsOfRoot(*this);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::MoveToIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->SiblingsOfRoot(*this);
  int from = siblingIndex();
  if (from < 0) return;
  // The target counts positions after the removal: moving A to 2 in [A, B, C] leaves [B, C], then
  // gives [B, C, A]. A found object means the list is not empty, so the clamp range is valid.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  // The owner is set before the scene is told of the component. The reference outlives the move
  // because only the pointer changes hands.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->ComponentsChanged();
  scene_->OnComponentAttached(ref);
}

Component* SceneObject::AddCopy(const Component& original) {
  std::unique_ptr<Component> copy = original.Clone();
  Component* raw = copy.get();
  Attach(std::move(copy));
  return raw;
}

}  // namespace engine
