/*
 * Switches components on and off and ties their routines to them. The engine does the lifecycle
 * calls and the scheduler runs the routines; a component keeps only weak references, enough to
 * stop them together when it is switched off.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Component::SetEnabled(bool on) {
    if (isEnabled == on) return;
    isEnabled = on;
    // The flag is kept even while hidden; the engine reads it when the object is next shown.
    if (!owner || !owner->activeInHierarchy() || owner->IsDestroyed()) return;
    if (on)
        owner->engine().ActivateComponent(this);
    else
        owner->engine().DeactivateComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return owner && isEnabled && !destroyed && owner->activeInHierarchy() && !owner->IsDestroyed();
}

RoutineHandle Component::StartRoutine(Task task) {
    // A hidden or destroyed owner cannot run routines.
    if (!owner || !owner->activeInHierarchy() || owner->IsDestroyed() || destroyed) return {};
    auto handle = owner->engine().routines().Start(std::move(task), weak_from_this());
    if (handle.Running()) {
        // Drop ended routines here, so the list doesn't grow with every start.
        std::erase_if(routines, [](const std::weak_ptr<RoutineState>& w) {
            auto s = w.lock();
            return !s || s->stopped || s->finished;
        });
        routines.push_back(handle.State());
    }
    return handle;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (!owner) return;
    owner->engine().routines().Stop(handle.State().lock());
}

void Component::StopAllRoutines() {
    if (!owner) return;
    // Stopping can run destructors that start or stop routines; work on a copy.
    auto list = std::move(routines);
    // A routine started during the loop below lands in this emptied list and is not stopped by it.
    routines.clear();
    for (auto& w : list) owner->engine().routines().Stop(w.lock());
}

}  // namespace engine
