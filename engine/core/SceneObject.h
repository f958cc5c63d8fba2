#pragma once
// A scene object: name, tag, active flag, transform, ordered components and ordered children.
// Objects are owned by their parent (or their scene, at the root); everyone else holds them
// through Handle<SceneObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Trackable {
 public:
  SceneObject(Scene& scene, std::string name, bool isTemplate);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Transform transform;
  std::string tag = "Untagged";

  const std::string& name() const { return name_; }
  // A lookup by name is a lookup of the tree: renaming moves the hierarchy epoch.
  void SetName(std::string name);
  Scene& scene() const { return *scene_; }
  // Part of a template: kept outside the running scene, never stepped.
  bool isTemplate() const { return isTemplate_; }
  // Destroy was called; the object goes at the end of the frame.
  bool isDestroying() const { return destroying_; }

  bool activeFlag() const { return activeSelf_; }
  // Active itself and every parent; kept until any object of the scene is activated,
  // deactivated or moved in the hierarchy, since the frame asks it of every component.
  bool activeInTree() const;
  void SetActive(bool active);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;  // nullptr when out of range
  // Direct child by name; "a/b" walks down one level per part.
  SceneObject* FindChild(std::string_view path) const;
  bool IsChildOf(const SceneObject& ancestor) const;  // true for the object itself
  // Moves under `newParent` (nullptr: the scene root). With keepWorldPose the world
  // position, rotation and scale are kept; otherwise the local values are.
  void Reparent(SceneObject* newParent, bool keepWorldPose = true);
  int siblingIndex() const;
  void MoveToIndex(int index);
  void MoveToFirst() { MoveToIndex(0); }
  void MoveToLast() { MoveToIndex(1 << 30); }

  // Components.
  template <typename T, typename... Args>
  T* Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddCopy(const Component& original);
  template <typename T>
  T* Find() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // The component T of the descendant at `path` (as FindChild reads it), or null.
  template <typename T>
  T* FindAt(std::string_view path) const {
    SceneObject* o = FindChild(path);
    return o ? o->Find<T>() : nullptr;
  }
  template <typename T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <typename T>
  T* FindInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Visit(includeInactive, [&](const SceneObject& o) {
      if (!found) found = o.Find<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Visit(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.FindAll<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <typename T>
  T* FindInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->Find<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

  // Depth first, this object first. `visit` returns false to stop. Inactive subtrees are
  // skipped unless includeInactive.
  template <typename F>
  bool Visit(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeSelf_) return true;
    if (!visit(*this)) return false;
    for (auto& child : children_) {
      if (!child->Visit(includeInactive, visit)) return false;
    }
    return true;
  }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void PropagateActivation(bool wasActive);
  std::unique_ptr<SceneObject> DetachChild(SceneObject* child);

  Scene* scene_;
  std::string name_;
  bool isTemplate_;
  bool activeSelf_ = true;
  bool destroying_ = false;
  mutable bool activeCached_ = false;
  mutable unsigned long activeEpoch_ = 0;  // the scene's hierarchy epoch it was cached in
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine
