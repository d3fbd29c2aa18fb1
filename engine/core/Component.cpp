/*
 * Forwards component calls to the owning object and its engine, so owner_ must be set first;
 * SetEnabled stores the flag before RefreshLive, which reads it to choose between OnEnable and
 * OnDisable.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    owner_->engine().RefreshLive(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return owner_->engine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { owner_->engine().StopRoutine(*this, handle); }
void Component::StopAllRoutines() { owner_->engine().StopAllRoutines(*this); }

} // namespace engine
