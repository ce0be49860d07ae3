#pragma once
// Behaviour attached to a node. The scene calls the hooks; a component's routines and tweens
// stop when it is destroyed or its node goes.
#include "engine/motion/Routine.hpp"

#include <cstdint>
#include <memory>

namespace engine {

class Node;
class Scene;
class Graphic;
class PointerHandler;
class HitBlocker;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The roles the renderer and hit-testing look for on every node, every frame: fixed by the
    // base class, so that finding them takes a compare instead of a dynamic_cast.
    enum class Kind : uint8_t { Plain, Graphic, PointerHandler, HitBlocker };
    Kind kind() const { return kind_; }

    Node& node() const { return *node_; }
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an active node.
    bool isActiveAndEnabled() const;

    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // Routines owned by this component: the first step runs inside this call.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    bool isRunning(const RoutineHandle& handle) const;

protected:
    // Once, right after being attached to the node.
    virtual void awake() {}
    // Once, before the first update.
    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Every frame while active and enabled, after routines and tweens.
    virtual void update(float /*dt*/) {}
    // Every frame after all updates, before layout.
    virtual void lateUpdate(float /*dt*/) {}

private:
    friend class Node;
    friend class Scene;
    friend class Graphic;
    friend class PointerHandler;
    friend class HitBlocker;
    explicit Component(Kind kind) : kind_(kind) {}

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool wasLive_ = false; // last state reported through onEnable/onDisable
    Kind kind_ = Kind::Plain;
    // An underlay graphic (a glow, a shadow) is kept ahead of its node's other graphics, so it
    // draws under them whatever order they were added in.
    bool underlay_ = false;
    // Whether the type has an update or late update of its own (set by Node::addComponent).
    bool updates_ = true;
    bool lateUpdates_ = true;
    // The update walk must still come here: to start it, or to call its own update hooks.
    bool walked() const { return !started_ || updates_ || lateUpdates_; }
};

} // namespace engine
