#pragma once
// A component a step looks up every frame, kept while the scene's tree stands. Each lookup is
// a dynamic_cast per component of the object; kept, it costs a comparison until the hierarchy
// epoch moves (a component added or removed, an activation, a parenting, a rename), after
// which it is looked up again.
//
//   KeptFind<Slider> bar_;
//   Slider* bar = bar_.On(object());                                    // object().Find<Slider>()
//   Text* text = text_.On(*screen, [&] { return screen->FindAt<Text>("txt"); });
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <typename T>
class KeptFind {
 public:
  KeptFind() = default;
  // A copy belongs to another component, which finds its own.
  KeptFind(const KeptFind&) {}
  KeptFind& operator=(const KeptFind&) { return *this; }

  // object.Find<T>().
  T* On(const SceneObject& object) {
    return On(object, [&] { return object.template Find<T>(); });
  }
  // What `find` gives, which must depend only on the tree at `object` (names, components,
  // parents and children).
  template <typename Find>
  T* On(const SceneObject& object, Find&& find) {
    const unsigned long epoch = object.scene().hierarchyEpoch();
    if (epoch != epoch_ || from_.Get() != &object) {
      found_.Reset(find());
      from_.Reset(&object);
      epoch_ = epoch;
    }
    return found_.Get();
  }

 private:
  unsigned long epoch_ = 0;  // 0: nothing found yet
  Handle<const SceneObject> from_;
  Handle<T> found_;
};

}  // namespace engine
