#pragma once
// The originals and copies of one instantiation, for remapping handles inside a template.
#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class SceneObject;

class CloneMap {
 public:
  void Add(const SceneObject* original, SceneObject* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }

  SceneObject* CopyOf(const SceneObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second;
  }
  Component* CopyOf(const Component* original) const {
    auto it = components_.find(original);
    return it == components_.end() ? nullptr : it->second;
  }

  // A handle into the copied hierarchy now points at the copy; one outside it is kept.
  void Remap(Handle<SceneObject>& h) const {
    if (SceneObject* c = CopyOf(h.Get())) h.Reset(c);
  }
  template <typename T>
  void Remap(Handle<T>& h) const {
    if (Component* c = CopyOf(static_cast<const Component*>(h.Get()))) {
      h.Reset(static_cast<T*>(c));
    }
  }

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
