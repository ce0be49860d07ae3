/*
 * Passes a component's routine calls on to its scene and runs its teardown; without a scene,
 * starting or stopping a routine does nothing.
 */
#include "engine/scene/Component.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (auto* s = scene()) s->refreshLiveState(*node_);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (auto* s = scene()) return s->routines().start(*this, std::move(routine));
    return {};
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (auto* s = scene()) s->routines().stop(handle);
}

void Component::stopAllRoutines() {
    if (auto* s = scene()) s->routines().stopAll(*this);
}

bool Component::isRunning(const RoutineHandle& handle) const {
    auto* s = scene();
    return s && s->routines().isRunning(handle);
}

void Component::destroy() {
    if (destroyed_) return;
    // A live component hears onDisable before onDestroy, while isDestroyed is still false.
    if (wasLive_) {
        wasLive_ = false;
        onDisable();
    }
    // Set before the steps below, so a destroy call made from onDestroy returns at once.
    destroyed_ = true;
    if (node_) node_->forgetComponentLookups();
    if (auto* s = scene()) s->routines().stopAll(*this);
    onDestroy();
    // shared_from_this needs the component to be owned by a shared pointer already.
    if (auto* s = scene()) s->queueDestroy(shared_from_this());
}

} // namespace engine
