#pragma once
// Owns the node tree and runs one frame of it: updates, late updates, layout, then deferred destroys.
// Input dispatch comes before `step` and drawing after it (see App).
#include "engine/math/Math.hpp"
#include "engine/motion/Routines.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Node.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The reference canvas that layouts are written for.
inline constexpr Vec2 kReferenceSize{1920, 1080};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *root_; }

    // The window's drawable size in pixels; the root's rect becomes the reference canvas grown in
    // one direction to the window's shape, so anchored edges follow the window and nothing is cut.
    void setViewport(Vec2 pixels);
    Vec2 viewport() const { return viewport_; }
    // Reference units to pixels.
    float canvasScale() const { return canvasScale_; }

    Tweens& tweens() { return tweens_; }
    Routines& routines() { return routines_; }

    // One frame: frame hooks, tweens, routines, updates (starting new components first), late
    // updates, layout, deferred destroys.
    void step(float dt);
    void layout();

    // Game time since the scene began, advanced by `step`; sampled once per frame.
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    uint64_t frame() const { return frame_; }

    // Called first in `step`, before the tweens.
    using FrameHook = std::function<void(float dt)>;
    void addFrameHook(FrameHook hook) { hooks_.push_back(std::move(hook)); }

    // Destroys queued by Node::destroy and Component::destroy run here, at the end of the frame.
    void queueDestroy(std::shared_ptr<Node> node);
    void queueDestroy(std::shared_ptr<Component> component);
    void flushDestroyed();

    // Sends onEnable/onDisable to components whose live state changed under `node`.
    void refreshLiveState(Node& node);

    // What list layouts may remember their measurements under (Node::measured): a new stamp for
    // each frame's late updates and after each change the scene hears of there (children, active
    // flags, components, texts); 0, remember nothing, at all other times, so that code measuring
    // outside the late updates sees its own changes. Changes it cannot hear of (fields written
    // directly, such as a LayoutElement's sizes) made during the late updates count next frame.
    uint64_t measureStamp() const { return measureStamp_; }
    void invalidateMeasures() {
        if (measureStamp_) measureStamp_ = ++lastMeasureStamp_;
    }

private:
    void updateTree(Node& node, float dt, bool late);

    // Declared before the root so that they outlive the components' onDestroy calls.
    Tweens tweens_;
    Routines routines_;
    std::shared_ptr<Node> root_;
    Vec2 viewport_{kReferenceSize};
    float canvasScale_ = 1;
    double time_ = 0;
    float deltaTime_ = 0;
    uint64_t frame_ = 0;
    uint64_t measureStamp_ = 0, lastMeasureStamp_ = 0;
    std::vector<FrameHook> hooks_;
    std::vector<std::shared_ptr<Node>> pendingNodes_;
    // The update walk's snapshots of each node's components and children, stacked by depth and
    // kept between frames so that a frame allocates nothing for them. Plain pointers are enough:
    // destroying is deferred and the destroy queues own what is destroyed until the frame's end.
    std::vector<Component*> updatingComponents_;
    std::vector<Node*> updatingChildren_;
    std::vector<std::shared_ptr<Component>> pendingComponents_;
};

} // namespace engine
