#pragma once
// The running world: the object hierarchy, templates, the frame clock, routines, the random
// source and the engine systems. RunFrame is the whole frame order in one place.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/internal/Application.h"
#include "engine/core/internal/StepList.h"
#include "engine/core/internal/SystemTable.h"
#include "engine/math/Random.h"
#include "engine/routines/internal/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

class CloneMap;
class Component;

class Scene {
 public:
  explicit Scene(uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that accessors of "the one" of a kind search (engine/core/PerScene.h): on this
  // thread, the scene running a frame, else the most recently made one still alive. A scene
  // belongs to the thread that made it: make, run and end it there.
  static Scene* Current();

  // Objects. A new object in the running scene is active; its components are created as added.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // A template root: kept outside the running scene; copies are made with Instantiate.
  SceneObject* CreateTemplate(std::string name);
  // Copies `original` with its whole hierarchy and every component, places the copy under
  // `parent` with the original's local placement, then runs the copies' creation steps.
  // A template parent is refused (logged, nullptr) by both forms.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // The same, placed at a world position and rotation.
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  // Takes effect at the end of the frame; until then the object is still in its parent.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Destroys at once, for scene teardown and tools; never call from inside a step.
  void DestroyImmediate(SceneObject* object);

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Root object by name in the running scene, or nullptr.
  SceneObject* FindRoot(std::string_view name) const;
  // The first component of type T on an active object of the running scene.
  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    for (auto& r : roots_) {
      if (T* t = r->FindInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_) {
      for (T* t : r->FindAllInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
  }

  // Runs one frame that lasted `realSeconds` of real time. An undrawn frame (a window catching
  // up on a slow machine) skips the Render and Overlay phases and nothing else, so the game
  // runs the same whichever frames are drawn.
  void RunFrame(float realSeconds, FrameDrawing drawing = FrameDrawing::Drawn);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Application& application() { return application_; }
  RoutineScheduler& routines() { return routines_; }

  // The one system of type S, made on first use: S(Scene&).
  template <typename S>
  S& System() {
    if (SceneSystem* found = FindSystemOf(typeid(S))) return static_cast<S&>(*found);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    systems_.emplace(typeid(S), std::move(s));
    if (!systemsGoing_) systemTable_.Add(&typeid(S), &ref);
    return ref;
  }
  template <typename S>
  S* FindSystem() const {
    return static_cast<S*>(FindSystemOf(typeid(S)));
  }
  // Asks for `system` to be stepped in `phase`, after the systems that asked before it.
  void AddStep(FramePhase phase, SceneSystem* system);

  // Live objects in the running scene, destroyed-but-not-yet-removed ones included.
  int ObjectCount() const;
  // What a frame's walks visit now: the components taking part that wait for their first
  // frame, and the started ones with a frame (after-frame) step of their own; `waiting`
  // counts every component whose first frame has not come, taking part or not.
  struct Listed {
    size_t firstFrame = 0, frame = 0, afterFrame = 0, waiting = 0;
  };
  Listed listed() const;
  bool inFrame() const { return inFrame_; }
  // Counts changes of activation, parenting and components: a cached activity or lookup up the
  // tree is good while it stands. (World placements are kept per transform.)
  unsigned long hierarchyEpoch() const { return hierarchyEpoch_; }
  void HierarchyChanged() { ++hierarchyEpoch_; }
  // A component added or removed changes what a lookup up the tree finds.
  void ComponentsChanged() { ++hierarchyEpoch_; }
  // Counts the writes of what widgets' rects are worked out from (`UiRect`'s inputs).
  unsigned long layoutEpoch() const { return layoutEpoch_; }
  void LayoutChanged() { ++layoutEpoch_; }
  // Counts the flips of components' enabled switches (what the UI's kept frame depends on).
  unsigned long switchEpoch() const { return switchEpoch_; }
  void SwitchChanged() { ++switchEpoch_; }

 private:
  friend class SceneObject;
  friend class Component;

  // Lifecycle plumbing used by SceneObject and Component.
  void OnComponentAttached(Component& c);
  void RunOnCreate(Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void OnObjectActivated(SceneObject& o);
  void OnObjectDeactivated(SceneObject& o);

  std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);
  void AdoptRoot(std::unique_ptr<SceneObject> root);
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOfRoot(const SceneObject& root);
  void Register(Component& c);
  void Unregister(Component& c);
  // Puts `c` in, or takes it out of, the lists of what runs, as it takes part or not now.
  void Relist(Component& c);
  void RemoveComponent(Component& c);
  // OnRemove, routines ended, out of the registry.
  void EndComponent(Component& c);

  SceneSystem* FindSystemOf(const std::type_info& type) const {
    if (SceneSystem* s = systemTable_.Find(&type)) return s;
    return FindSystemByName(type);
  }
  // The owning map's lookup; remembers this type_info's address for the next time.
  SceneSystem* FindSystemByName(const std::type_info& type) const;
  void RunSystems(FramePhase phase);
  void RunFirstFrames();
  // A first-frame key after `firstFrameAnchor_` and before every later one waiting.
  unsigned long long FirstFrameKeyAfterAnchor();
  void RenumberFirstFrames();
  void FlushDestroyed();
  void TearDown(SceneObject& o);
  std::unique_ptr<SceneObject> CopyHierarchy(const SceneObject& original, CloneMap& map,
                                             bool isTemplate);
  // A running copy with its handles remapped, placed under `parent`; no step has run yet.
  // nullptr (logged) when `parent` is a template.
  SceneObject* CopyIntoScene(const SceneObject& original, SceneObject* parent);
  // Takes ownership under `parent`, or at the root of the running scene.
  SceneObject* Place(std::unique_ptr<SceneObject> object, SceneObject* parent);
  void RunCreationSteps(SceneObject& root);

  Time time_;
  Random random_;
  Application application_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<std::unique_ptr<SceneObject>> templates_;
  unsigned long long lastOrder_ = 0;  // the creation order given last
  // A frame visits only what runs: inactive components, and those on inactive objects, are in
  // none of these lists. Every registered component whose first frame has not come waits in
  // `unstarted_`, in the order its first frame comes; those of them that take part now are in
  // `firstFrameList_` too.
  StepList unstarted_;
  StepList firstFrameList_;
  // During the first-frame walk: the key of the component whose step runs (`cursor`), and of
  // the last one placed after it (`anchor`): what a step makes has its first frame there.
  bool inFirstFrames_ = false;
  unsigned long firstFrameWalks_ = 0;
  unsigned long long firstFrameCursor_ = 0;
  unsigned long long firstFrameAnchor_ = 0;
  // The started components taking part whose OnFrame (OnAfterFrame) is not the default, in
  // creation order. One is listed until its default step has said it has none.
  struct CallList {
    bool Component::*isDefault;  // set by the default step: nothing to call each frame
    bool Component::*listed;     // the component is in `list`
    void (Component::*step)();
    StepList list;
  };
  // Set in the constructor, where Component is complete.
  CallList frameSteps_;
  CallList afterFrameSteps_;
  void RunCallList(CallList& calls);
  std::vector<Handle<SceneObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
  mutable SystemTable systemTable_;  // the same systems by type_info address
  bool systemsGoing_ = false;        // the scene's end: systems_ is being emptied
  std::array<std::vector<SceneSystem*>, static_cast<size_t>(FramePhase::Count)> steps_;
  bool inFrame_ = false;
  bool tearingDown_ = false;
  unsigned long hierarchyEpoch_ = 1;
  unsigned long layoutEpoch_ = 1;
  unsigned long switchEpoch_ = 1;
};

}  // namespace engine
