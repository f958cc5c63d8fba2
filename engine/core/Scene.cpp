#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Room between the first-frame keys given outside the first-frame walk: what a walk's step
// makes is put between two of them, halving the room each time, until it is renumbered.
constexpr unsigned long long kFirstFrameGap = 1ull << 32;

// Puts `c` in `list` under `key`, or takes it out, as `want` says.
void Keep(StepList& list, unsigned long long key, Component& c, bool& listed, bool want) {
  if (want == listed) return;
  listed = want;
  if (want) {
    list.Insert(key, &c);
  } else {
    list.Remove(key);
  }
}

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
      frameSteps_{&Component::noFrameStep_, &Component::inFrameList_, &Component::OnFrame, {}},
      afterFrameSteps_{&Component::noAfterFrameStep_,
                       &Component::inAfterFrameList_,
                       &Component::OnAfterFrame,
                       {}} {
  LiveScenes().push_back(this);
}

Scene* Scene::Current() {
  if (running) return running;
  return LiveScenes().empty() ? nullptr : LiveScenes().back();
}

Scene::~Scene() {
  RunningScene current(this);  // what goes looks in its own scene
  // Components may still talk to systems while they go, so objects leave first. No frame runs
  // again: the lists of what runs go at once rather than one component at a time.
  tearingDown_ = true;
  for (StepList* list :
       {&unstarted_, &firstFrameList_, &frameSteps_.list, &afterFrameSteps_.list}) {
    list->Clear();
  }
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
  while (!templates_.empty()) DestroyImmediate(templates_.back().get());
  // A system may look another up as it goes: by name, in what is left of the map.
  systemsGoing_ = true;
  systemTable_.Clear();
  systems_.clear();
  std::erase(LiveScenes(), this);
}

SceneSystem* Scene::FindSystemByName(const std::type_info& type) const {
  auto it = systems_.find(type);
  if (it == systems_.end()) return nullptr;
  if (!systemsGoing_) systemTable_.Add(&type, it->second.get());
  return it->second.get();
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
    object->transform.MarkStale();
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

Scene::Listed Scene::listed() const {
  return {firstFrameList_.count(), frameSteps_.list.count(), afterFrameSteps_.list.count(),
          unstarted_.count()};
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
  ComponentsChanged();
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
}

// ---- Lifecycle -------------------------------------------------------------------------

void Scene::Register(Component& c) {
  c.registered_ = true;
  c.order_ = ++lastOrder_;
  if (tearingDown_) return;  // made by a removal step at the scene's end: it never runs
  if (inFirstFrames_) {
    // Made by a first-frame step: its first frame comes where its maker's came, after what that
    // step made before it, in a later frame.
    c.madeInFirstFrames_ = firstFrameWalks_;
    c.firstFrameKey_ = firstFrameAnchor_ = FirstFrameKeyAfterAnchor();
  } else {
    if (unstarted_.lastKey() > ~0ull - 2 * kFirstFrameGap) RenumberFirstFrames();
    c.firstFrameKey_ = unstarted_.lastKey() + kFirstFrameGap;
  }
  unstarted_.Insert(c.firstFrameKey_, &c);
  Relist(c);
}

void Scene::Unregister(Component& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  if (tearingDown_) return;
  if (!c.started_) unstarted_.Remove(c.firstFrameKey_);
  Relist(c);
}

void Scene::Relist(Component& c) {
  if (tearingDown_) return;
  const bool part = c.registered_ && c.takesPart();
  Keep(firstFrameList_, c.firstFrameKey_, c, c.inFirstFrameList_, part && !c.started_);
  const bool started = part && c.started_;
  Keep(frameSteps_.list, c.order_, c, c.inFrameList_, started && !c.noFrameStep_);
  Keep(afterFrameSteps_.list, c.order_, c, c.inAfterFrameList_, started && !c.noAfterFrameStep_);
}

unsigned long long Scene::FirstFrameKeyAfterAnchor() {
  const auto& waiting = unstarted_.entries();
  const size_t next = unstarted_.After(firstFrameAnchor_);
  if (next == waiting.size()) return firstFrameAnchor_ + kFirstFrameGap;
  const unsigned long long room = waiting[next].key - firstFrameAnchor_;
  if (room >= 2) return firstFrameAnchor_ + room / 2;
  RenumberFirstFrames();
  return FirstFrameKeyAfterAnchor();
}

void Scene::RenumberFirstFrames() {
  // Keys by rank, in the same order; the walk's cursor and anchor go to the rank of the last
  // waiting component at or before them, which keeps them between the same neighbours.
  auto rank = [&](unsigned long long key) {
    unsigned long long r = 0;
    for (const StepList::Entry& e : unstarted_.entries()) {
      if (e.key > key) break;
      if (e.component) ++r;
    }
    return r;
  };
  const unsigned long long cursor = rank(firstFrameCursor_), anchor = rank(firstFrameAnchor_);
  unsigned long long r = 0;
  unstarted_.Rekey([&](const StepList::Entry& e) {
    e.component->firstFrameKey_ = ++r * kFirstFrameGap;
    return e.component->firstFrameKey_;
  });
  firstFrameCursor_ = cursor * kFirstFrameGap;
  firstFrameAnchor_ = anchor * kFirstFrameGap;
  firstFrameList_.Rekey([](const StepList::Entry& e) { return e.component->firstFrameKey_; });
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
  Relist(c);
  if (!c.enabled_ || c.activated_ || !c.created_) return;
  c.activated_ = true;
  c.OnActivate();
}

void Scene::DeactivateComponent(Component& c) {
  Relist(c);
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
      if (node.activeInTree()) {
        ActivateComponent(c);
      } else {
        Relist(c);  // an earlier step turned it off again
      }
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
  if (firstFrameList_.empty()) return;
  // Components made during OnFirstFrame wait for the next frame, like those made in OnFrame.
  ++firstFrameWalks_;
  inFirstFrames_ = true;
  firstFrameList_.BeginWalk();
  const auto& list = firstFrameList_.entries();
  unsigned long moves = firstFrameList_.moves();
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].component;
    if (!c || c->madeInFirstFrames_ == firstFrameWalks_) continue;
    firstFrameCursor_ = firstFrameAnchor_ = list[i].key;
    unstarted_.Remove(c->firstFrameKey_);
    c->started_ = true;
    Relist(*c);
    c->OnFirstFrame();
    // A step that activated one before this place made the list move: find the place again.
    if (firstFrameList_.moves() != moves) {
      moves = firstFrameList_.moves();
      i = firstFrameList_.After(firstFrameCursor_) - 1;  // the loop's step brings it back
    }
  }
  firstFrameList_.EndWalk();
  inFirstFrames_ = false;
}

void Scene::RunCallList(CallList& calls) {
  StepList& steps = calls.list;
  steps.BeginWalk();
  const auto& list = steps.entries();
  unsigned long moves = steps.moves();
  // The components and their objects lie all over the heap: ask for them a few calls ahead
  // (the component first, then the object it names) rather than wait on each in turn.
  constexpr size_t kComponentAhead = 32, kObjectAhead = 16;
  for (size_t i = 0; i < list.size(); ++i) {
    const size_t n = list.size();
    if (i + kComponentAhead < n) __builtin_prefetch(list[i + kComponentAhead].component);
    if (i + kObjectAhead < n) {
      if (const Component* ahead = list[i + kObjectAhead].component; ahead && ahead->owner_) {
        const char* o = reinterpret_cast<const char*>(ahead->owner_);
        for (size_t at = 0; at < sizeof(SceneObject); at += 64) __builtin_prefetch(o + at);
      }
    }
    Component* c = list[i].component;
    if (!c) continue;
    const unsigned long long key = list[i].key;
    (c->*calls.step)();
    size_t next = i + 1;
    if (steps.moves() != moves) {
      // One was listed before this place: find the place again.
      moves = steps.moves();
      next = steps.After(key);
    }
    // Still listed, so still alive: without a step of its own it leaves the list.
    if (next > 0 && list[next - 1].key == key && list[next - 1].component == c &&
        c->*calls.isDefault) {
      Relist(*c);
    }
    i = next - 1;  // the loop's step brings it to `next`
  }
  steps.EndWalk();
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
