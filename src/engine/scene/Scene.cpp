/*
 * Advances the node tree one frame at a time and keeps the counts that let the walk skip idle
 * subtrees. A step walks the tree twice, for updates and late updates, then lays it out so that
 * what those hooks changed is placed before drawing, and last takes queued nodes and components
 * out of their lists. Destroying waits until then because the walk holds plain pointers. The
 * walked counts must drop when a component stops needing visits, both after its start and on its
 * removal.
 */
#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace engine {

Scene::Scene() : root_(std::make_shared<Node>("root", this)) {
    setViewport(kReferenceSize);
}

Scene::~Scene() {
    // Components see onDestroy while their nodes still exist.
    root_->markDestroyed();
    pendingComponents_.clear();
    pendingNodes_.clear();
}

void Scene::setViewport(Vec2 pixels) {
    viewport_ = pixels;
    // The smaller ratio fits the whole reference canvas and the root takes up the rest: 1920x1200
    // gives min(1, 1.11) = 1 and a root of 1920x1200 units, 1280x720 gives 0.667 and 1920x1080.
    canvasScale_ = std::min(pixels.x / kReferenceSize.x, pixels.y / kReferenceSize.y);
    if (canvasScale_ <= 0) canvasScale_ = 1;
    RectTransform& r = root_->rect();
    r.anchorAt({0.5f, 0.5f});
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    r.sizeDelta = pixels / canvasScale_;
    layout();
}

void Scene::layout() {
    // Canvas units (y up, origin at the window's centre) to window pixels (y down).
    Affine toPixels{canvasScale_, 0, 0, -canvasScale_, viewport_.x / 2, viewport_.y / 2};
    RectTransform& r = root_->rect();
    r.rect = {-r.sizeDelta.x / 2, -r.sizeDelta.y / 2, r.sizeDelta.x, r.sizeDelta.y};
    r.localPosition = {};
    r.world = toPixels * Affine::trs({}, r.rotation, r.scale);
    for (const auto& child : root_->children())
        if (child->activeSelf()) child->layoutTree(r.rect, r.world);
}

void Scene::step(float dt) {
    deltaTime_ = dt;
    time_ += dt;
    ++frame_;
    for (auto& hook : hooks_) hook(dt);
    tweens_.tick(dt);
    routines_.tick(frame_, time_);
    updateTree(*root_, dt, false);
    measureStamp_ = ++lastMeasureStamp_;
    updateTree(*root_, dt, true);
    measureStamp_ = 0;
    layout();
    flushDestroyed();
}

void Scene::updateTree(Node& node, float dt, bool late) {
    if (node.walked_ == 0 || !node.activeSelf() || node.isDestroyed()) return;
    // Snapshots: a hook may add or remove components and children. By index, as the deeper
    // levels push onto the same stacks. Components with nothing to do this pass are left out.
    const size_t firstComponent = updatingComponents_.size();
    for (const auto& c : node.components()) {
        // Unstarted components join either pass, so one added during the updates can still start
        // in this frame's late pass.
        if (!c->started_ || (late ? c->lateUpdates_ : c->updates_)) updatingComponents_.push_back(c.get());
    }
    for (size_t i = firstComponent; i < updatingComponents_.size(); ++i) {
        Component* c = updatingComponents_[i];
        if (!c->enabled_ || c->destroyed_) continue;
        if (!c->started_) {
            c->started_ = true;
            // A component that was visited just for its start leaves the count here, so that a
            // subtree left with nothing to visit is skipped from then on.
            if (!c->walked()) c->node_->countWalked(-1);
            c->start();
            if (!c->isActiveAndEnabled()) continue;
        }
        if (late) c->lateUpdate(dt);
        else c->update(dt);
    }
    updatingComponents_.resize(firstComponent);
    const size_t firstChild = updatingChildren_.size();
    for (const auto& child : node.children()) updatingChildren_.push_back(child.get());
    for (size_t i = firstChild; i < updatingChildren_.size(); ++i) updateTree(*updatingChildren_[i], dt, late);
    updatingChildren_.resize(firstChild);
}

void Scene::refreshLiveState(Node& node) {
    invalidateMeasures();
    bool nodeLive = node.activeInHierarchy() && !node.isDestroyed();
    // Copies of the shared pointers, since the hooks called below may change the lists and must
    // not free what the loop holds.
    auto components = node.components();
    for (auto& c : components) {
        bool live = nodeLive && c->enabled_ && !c->destroyed_;
        if (live == c->wasLive_) continue;
        // Stored before the hook runs, so a nested refresh from inside it does not send the same
        // change twice.
        c->wasLive_ = live;
        if (live) {
            c->onEnable();
        } else {
            // Like a node going inactive, destroying a component ends its routines; merely
            // disabling it does not.
            if (!nodeLive || c->destroyed_) routines_.stopAll(*c);
            c->onDisable();
        }
    }
    auto children = node.children();
    for (auto& child : children) refreshLiveState(*child);
}

void Scene::queueDestroy(std::shared_ptr<Node> node) { pendingNodes_.push_back(std::move(node)); }

void Scene::queueDestroy(std::shared_ptr<Component> component) {
    pendingComponents_.push_back(std::move(component));
}

void Scene::flushDestroyed() {
    // Letting go of objects here can queue more, so it repeats until both queues are empty.
    while (!pendingNodes_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : components) {
            auto& list = c->node_->components_;
            auto gone = std::remove(list.begin(), list.end(), c);
            // Already removed, for instance queued twice: lowering the count again would make the
            // walk skip live subtrees.
            if (gone == list.end()) continue;
            list.erase(gone, list.end());
            c->node_->forgetComponentLookups();
            if (c->walked()) c->node_->countWalked(-1);
        }
        auto nodes = std::move(pendingNodes_);
        pendingNodes_.clear();
        for (auto& n : nodes) n->detachFromParent();
    }
}

} // namespace engine
