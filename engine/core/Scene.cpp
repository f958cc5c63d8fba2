#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr size_t kNoSlot = static_cast<size_t>(-1);

// Scenes alive now that this thread made, oldest first: a scene is made, run and ended on one
// thread, so scenes on other threads never meet.
std::vector<Scene*>& LiveScenes() {
  thread_local std::vector<Scene*> scenes;
  return scenes;
}

// The scene whose frame this thread is running, if any.
thread_local Scene* running = nullptr;

// Makes `scene` the running one for a frame and puts back the one before (a frame run from
// inside another scene's frame, as tools do).
class RunningScene {
 public:
  explicit RunningScene(Scene* scene) : before_(running) { running = scene; }
  ~RunningScene() { running = before_; }
  RunningScene(const RunningScene&) = delete;
  RunningScene& operator=(const RunningScene&) = delete;

 private:
  Scene* before_;
};
}  // namespace

Scene::Scene(uint64_t seed)
    : random_(seed),
      routines_(time_),
      frameSteps_{
          &Component::noFrameStep_, &Component::frameListIndex_, &Component::OnFrame, {}, true},
      afterFrameSteps_{&Component::noAfterFrameStep_,
                       &Component::afterFrameListIndex_,
                       &Component::OnAfterFrame,
                       {},
                       true} {
  LiveScenes().push_back(this);
}

Scene* Scene::Current() {
  if (running) return running;
  return LiveScenes().empty() ? nullptr : LiveScenes().back();
}

Scene::~Scene() {
  RunningScene current(this);  // what goes looks in its own scene
  // Components may still talk to systems while they go, so objects leave first.
  tearingDown_ = true;
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
  while (!templates_.empty()) DestroyImmediate(templates_.back().get());
  systems_.clear();
  std::erase(LiveScenes(), this);
}

// ---- Objects ---------------------------------------------------------------------------

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  // Under a template the object is part of that template.
  bool isTemplate = parent && parent->isTemplate();
  return Place(std::make_unique<SceneObject>(*this, std::move(name), isTemplate), parent);
}

SceneObject* Scene::Place(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  SceneObject* raw = object.get();
  if (parent) {
    object->parent_ = parent;
    HierarchyChanged();
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

SceneObject* Scene::CreateTemplate(std::string name) {
  templates_.push_back(std::make_unique<SceneObject>(*this, std::move(name), true));
  return templates_.back().get();
}

std::unique_ptr<SceneObject> Scene::CopyHierarchy(const SceneObject& original, CloneMap& map,
                                                  bool isTemplate) {
  auto copy = std::make_unique<SceneObject>(*this, original.name(), isTemplate);
  map.Add(&original, copy.get());
  copy->tag = original.tag;
  copy->activeSelf_ = original.activeSelf_;
  HierarchyChanged();
  copy->transform.SetLocalPosition(original.transform.localPosition());
  copy->transform.SetLocalRotation(original.transform.localRotation());
  copy->transform.SetLocalScale(original.transform.localScale());
  for (auto& c : original.components_) {
    std::unique_ptr<Component> cc = c->Clone();
    cc->owner_ = copy.get();
    map.Add(c.get(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : original.children_) {
    auto cc = CopyHierarchy(*child, map, isTemplate);
    cc->parent_ = copy.get();
    HierarchyChanged();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

SceneObject* Scene::CopyIntoScene(const SceneObject& original, SceneObject* parent) {
  // Templates are never stepped, so a running copy under one would never run.
  if (parent && parent->isTemplate()) {
    log::Error("cannot instantiate \"{}\" into the template \"{}\"", original.name(),
               parent->name());
    return nullptr;
  }
  CloneMap map;
  std::unique_ptr<SceneObject> copy = CopyHierarchy(original, map, false);
  copy->Visit(true, [&](const SceneObject& o) {
    for (auto& c : o.components_) c->RemapReferences(map);
    return true;
  });
  return Place(std::move(copy), parent);
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject* copy = CopyIntoScene(original, parent);
  if (!copy) return nullptr;
  RunCreationSteps(*copy);
  return copy;
}

SceneObject* Scene::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
  SceneObject* copy = CopyIntoScene(original, parent);
  if (!copy) return nullptr;
  // Placed before the creation steps run, so OnCreate already sees the final placement.
  copy->transform.SetPosition(position);
  copy->transform.SetRotation(rotation);
  RunCreationSteps(*copy);
  return copy;
}

void Scene::RunCreationSteps(SceneObject& root) {
  // Every copy is registered (creation order = hierarchy order); only active ones run OnCreate now.
  root.Visit(true, [&](const SceneObject& o) {
    for (auto& c : o.components_) Register(*c);
    return true;
  });
  if (!root.activeInTree()) return;
  OnObjectActivated(root);
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
  auto& list = SiblingsOfRoot(*root);
  // From the back: the scene's end takes its roots last first, so that stays linear.
  auto it =
      std::find_if(list.rbegin(), list.rend(), [&](const auto& r) { return r.get() == root; });
  if (it == list.rend()) return nullptr;
  auto owned = std::move(*it);
  list.erase(std::next(it).base());
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
  auto& list = root->isTemplate() ? templates_ : roots_;
  list.push_back(std::move(root));
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOfRoot(const SceneObject& root) {
  return root.isTemplate() ? templates_ : roots_;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_) {
    if (r->name() == name) return r.get();
  }
  return nullptr;
}

int Scene::ObjectCount() const {
  int n = 0;
  for (auto& r : roots_) {
    r->Visit(true, [&](const SceneObject&) {
      ++n;
      return true;
    });
  }
  return n;
}

// ---- Destruction -----------------------------------------------------------------------

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroying_) return;
  if (object->isTemplate()) {
    DestroyImmediate(object);
    return;
  }
  object->destroying_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component) return;
  componentDestroyQueue_.emplace_back(component);
}

void Scene::TearDown(SceneObject& o) {
  if (o.activeInTree()) OnObjectDeactivated(o);
  o.Visit(true, [&](const SceneObject& node) {
    for (auto& c : node.components_) EndComponent(*c);
    return true;
  });
}

void Scene::DestroyImmediate(SceneObject* object) {
  if (!object) return;
  TearDown(*object);
  std::unique_ptr<SceneObject> owned =
      object->parent_ ? object->parent_->DetachChild(object) : DetachRoot(object);
  // `owned` goes here: components, children, then the handles expire.
}

void Scene::EndComponent(Component& c) {
  c.StopAllRoutines();
  if (c.created_) c.OnRemove();
  c.StopAllRoutines();  // OnRemove may have started one
  Unregister(c);
}

void Scene::RemoveComponent(Component& c) {
  SceneObject& o = *c.owner_;
  if (c.created_ && o.activeInTree()) DeactivateComponent(c);
  EndComponent(c);
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
}

void Scene::FlushDestroyed() {
  // Destroy steps may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : components) {
      if (Component* c = h.Get()) RemoveComponent(*c);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : objects) {
      if (SceneObject* o = h.Get()) DestroyImmediate(o);
    }
  }
  // Compact the creation-order list, when something left it.
  if (!registryHoles_) return;
  registryHoles_ = false;
  size_t out = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (Component* c = components_[i]) {
      c->registryIndex_ = out;
      components_[out++] = c;
    }
  }
  components_.resize(out);
  pendingFirstFrame_.erase(
      std::remove(pendingFirstFrame_.begin(), pendingFirstFrame_.end(), nullptr),
      pendingFirstFrame_.end());
}

// ---- Lifecycle -------------------------------------------------------------------------

void Scene::Register(Component& c) {
  c.registryIndex_ = components_.size();
  components_.push_back(&c);
  pendingFirstFrame_.push_back(&c);
  frameSteps_.stale = afterFrameSteps_.stale = true;
}

void Scene::Unregister(Component& c) {
  registryHoles_ = true;
  if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
    components_[c.registryIndex_] = nullptr;
  }
  c.registryIndex_ = kNoSlot;
  Unlist(frameSteps_, c);
  Unlist(afterFrameSteps_, c);
  for (auto& p : pendingFirstFrame_) {
    if (p == &c) p = nullptr;
  }
}

void Scene::OnComponentAttached(Component& c) {
  if (c.owner_->isTemplate()) return;
  Register(c);
  if (c.owner_->activeInTree()) {
    RunOnCreate(c);
    ActivateComponent(c);
  }
}

void Scene::RunOnCreate(Component& c) {
  if (c.created_) return;
  c.created_ = true;
  c.OnCreate();
}

void Scene::ActivateComponent(Component& c) {
  if (!c.enabled_ || c.activated_ || !c.created_) return;
  c.activated_ = true;
  c.OnActivate();
}

void Scene::DeactivateComponent(Component& c) {
  if (!c.activated_) return;
  c.activated_ = false;
  c.OnDeactivate();
}

void Scene::OnObjectActivated(SceneObject& o) {
  // OnCreate and OnActivate per component, parents before children; inactive subtrees wait.
  o.Visit(false, [&](const SceneObject& node) {
    // A component may add components in OnCreate: walk by index.
    for (size_t i = 0; i < node.components_.size(); ++i) {
      Component& c = *node.components_[i];
      RunOnCreate(c);
      if (node.activeInTree()) ActivateComponent(c);
    }
    return true;
  });
}

void Scene::OnObjectDeactivated(SceneObject& o) {
  // The object is already inactive; walk what was active below it.
  o.Visit(true, [&](const SceneObject& node) {
    if (&node != &o && !node.activeSelf_) return true;
    for (size_t i = 0; i < node.components_.size(); ++i) {
      Component& c = *node.components_[i];
      DeactivateComponent(c);
      c.StopAllRoutines();
    }
    return true;
  });
}

// ---- The frame -------------------------------------------------------------------------

void Scene::AddStep(FramePhase phase, SceneSystem* system) {
  steps_[static_cast<size_t>(phase)].push_back(system);
}

void Scene::RunSystems(FramePhase phase) {
  auto& list = steps_[static_cast<size_t>(phase)];
  for (size_t i = 0; i < list.size(); ++i) list[i]->Step(phase);
}

void Scene::RunFirstFrames() {
  // Components made during OnFirstFrame wait for the next frame, like those made in OnFrame.
  std::vector<Component*> batch;
  batch.swap(pendingFirstFrame_);
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (!c || c->registryIndex_ == kNoSlot) continue;
    if (!c->takesPart()) {
      pendingFirstFrame_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->OnFirstFrame();
  }
  // Unregister may have nulled entries of `batch` only; the ones kept are still live.
}

void Scene::Unlist(CallList& calls, Component& c) {
  size_t& slot = c.*calls.slot;
  if (slot < calls.list.size() && calls.list[slot] == &c) {
    calls.list[slot] = nullptr;
    calls.stale = true;
  }
  slot = kNoSlot;
}

void Scene::RunCallList(CallList& calls) {
  if (calls.stale) {
    calls.stale = false;
    calls.list.clear();
    for (Component* c : components_) {
      if (!c || c->*calls.isDefault) continue;
      c->*calls.slot = calls.list.size();
      calls.list.push_back(c);
    }
  }
  // Components registered from here on wait for the next frame.
  const size_t n = calls.list.size();
  // The components and their objects lie all over the heap: ask for them a few calls ahead
  // (the component first, then the object it names) rather than wait on each in turn.
  constexpr size_t kComponentAhead = 32, kObjectAhead = 16;
  for (size_t i = 0; i < n; ++i) {
    if (i + kComponentAhead < n) __builtin_prefetch(calls.list[i + kComponentAhead]);
    if (i + kObjectAhead < n) {
      if (const Component* ahead = calls.list[i + kObjectAhead]; ahead && ahead->owner_) {
        const char* o = reinterpret_cast<const char*>(ahead->owner_);
        for (size_t at = 0; at < sizeof(SceneObject); at += 64) __builtin_prefetch(o + at);
      }
    }
    Component* c = calls.list[i];
    if (c && c->started_ && !(c->*calls.isDefault) && c->takesPart()) {
      (c->*calls.step)();
      // Still listed: still alive. Without a step of its own it leaves the list.
      if (calls.list[i] == c && c->*calls.isDefault) calls.stale = true;
    }
  }
}

void Scene::RunFrame(float realSeconds, FrameDrawing drawing) {
  RunningScene current(this);
  inFrame_ = true;
  time_.Advance(realSeconds);
  RunSystems(FramePhase::Input);       // platform events become this frame's input snapshot
  RunSystems(FramePhase::Triggers);    // overlaps that began or ended report enter and leave
  RunSystems(FramePhase::UiPointer);   // the UI takes the pointer first
  RunSystems(FramePhase::Pointer);     // what it left goes to the collider under the pointer
  RunFirstFrames();                    // components made before this point start this frame
  RunCallList(frameSteps_);            // the per-frame step, in creation order
  routines_.Step();                    // routines whose wait ended
  RunSystems(FramePhase::Motions);     // value animations, after routines that may make them
  RunCallList(afterFrameSteps_);       // after-frame steps see the frame's final motion
  RunSystems(FramePhase::AfterFrame);  // effects that follow the final placement
  if (drawing == FrameDrawing::Drawn) {
    RunSystems(FramePhase::Render);   // cameras with their image effects
    RunSystems(FramePhase::Overlay);  // canvases over the image, the fade last
  }
  FlushDestroyed();  // destroyed objects go; their handles read empty
  RunSystems(FramePhase::EndOfFrame);
  inFrame_ = false;
}

}  // namespace engine
