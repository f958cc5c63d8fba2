/*
 * Links a component to its object and scene: accessors forward to the owner, while switching and
 * routines go through the scene. The accessors need an owner; the other methods cope without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform; }
Scene& Component::scene() const { return owner_->scene(); }
const Time& Component::time() const { return owner_->scene().time(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (!HasEnabledSwitch() || enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->scene().SwitchChanged();
  // An uncreated or inactive component only records its switch; the scene is asked to run its
  // steps only when it can take part now.
  if (!owner_ || !created_ || !owner_->activeInTree()) return;
  if (enabled) {
    owner_->scene().ActivateComponent(*this);
  } else {
    owner_->scene().DeactivateComponent(*this);
  }
}

bool Component::takesPart() const {
  return owner_ && enabled_ && created_ && !owner_->isTemplate() && owner_->activeInTree();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->activeInTree()) {
    log::Warning("routine not started: object \"{}\" is inactive", owner_ ? name() : "");
    return {};
  }
  // Set before Start, which runs the first step at once: a StopAllRoutines called from that step
  // must already see it.
  startedRoutines_ = true;
  return owner_->scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (owner_) owner_->scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  // Most components never start one; asking the scheduler would look through all of its.
  if (owner_ && startedRoutines_) owner_->scene().routines().StopOwnedBy(this);
}

}  // namespace engine
