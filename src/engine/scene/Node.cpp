/*
 * Keeps a tree of nodes in step with its scene through moves, activation, destruction and layout.
 * A parent owns its children by shared pointer and a child points back with a raw one, so a move
 * holds an extra reference while the node is in no list. walked_ is a subtree total, corrected up
 * to the root on each attach or move. Destruction marks a subtree at once and leaves the release
 * to the scene's queue.
 */
#include "engine/scene/Node.hpp"

#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace engine {

Node::Node(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

Node::~Node() = default;

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_) return false;
    }
    return true;
}

void Node::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // layoutTree skips inactive children, so the rects here may be stale; they are brought up to
    // date before refreshLiveState runs.
    if (active) relayout();
    if (scene_) scene_->refreshLiveState(*this);
}

Node& Node::addChild(std::string name) {
    auto child = std::make_shared<Node>(std::move(name), scene_);
    child->parent_ = this;
    children_.push_back(child);
    if (scene_) scene_->invalidateMeasures();
    return *child;
}

void Node::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // This may drop the last owner of the node, so a caller must hold a reference across the call,
    // as setParent does.
    if (it != siblings.end()) siblings.erase(it);
    parent_->countWalked(-walked_);
    parent_ = nullptr;
}

void Node::setParent(Node* parent, size_t index) {
    if (!parent || parent == parent_) {
        if (parent == parent_ && parent) setSiblingIndex(index);
        return;
    }
    for (Node* n = parent; n; n = n->parent_) {
        if (n == this) return; // never under its own subtree
    }
    auto self = shared_from_this();
    detachFromParent();
    parent_ = parent;
    parent->countWalked(walked_);
    auto& siblings = parent->children_;
    siblings.insert(siblings.begin() + static_cast<long>(std::min(index, siblings.size())), self);
    if (scene_) scene_->refreshLiveState(*this);
}

size_t Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void Node::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto self = shared_from_this();
    auto& siblings = parent_->children_;
    // The index counts the list without this node: in A B C D, moving A to 2 gives B C A D.
    siblings.erase(siblings.begin() + static_cast<long>(siblingIndex()));
    siblings.insert(siblings.begin() + static_cast<long>(std::min(index, siblings.size())), self);
    if (scene_) scene_->invalidateMeasures();
}

Node* Node::find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : current->children_) {
            // The first live match is final: with two children named a, where only the second
            // holds b, the path a/b finds nothing.
            if (c->name_ == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

Node* Node::findDeep(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (auto* found = c->findDeep(name)) return found;
    }
    return nullptr;
}

std::string Node::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Node::markDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& c : components_) c->destroy();
    for (auto& child : children_) child->markDestroyed();
}

void Node::destroy() {
    if (destroyed_) return;
    // Read before active_ is cleared, as it would always be false afterwards.
    bool wasLive = activeInHierarchy();
    if (scene_) {
        active_ = false;
        if (wasLive) scene_->refreshLiveState(*this);
        scene_->queueDestroy(shared_from_this());
    }
    markDestroyed();
}

void Node::destroyChildren() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->destroy();
    // The scene's destroy queue keeps them alive until the end of the frame.
    for (auto& child : children_) {
        countWalked(-child->walked_);
        // A child kept alive by the queue must not go on pointing at a parent that may be freed
        // first.
        child->parent_ = nullptr;
    }
    children_.clear();
    if (scene_) scene_->invalidateMeasures();
}

void Node::attachComponent(std::shared_ptr<Component> component) {
    component->node_ = this;
    auto place = components_.end();
    if (component->underlay_) {
        // Goes before the first ordinary graphic but after earlier underlays: with a graphic G
        // present, adding U1 and then U2 gives U1, U2, G. With no such graphic it goes at the end.
        place = std::find_if(components_.begin(), components_.end(), [](const auto& c) {
            return c->kind() == Component::Kind::Graphic && !c->underlay_;
        });
    }
    components_.insert(place, component);
    countWalked(1); // not started yet
    forgetComponentLookups();
    // Comes after the insert and the lookup reset, so awake can already find the component through
    // its node, and before refreshLiveState looks at the node.
    component->awake();
    if (scene_) scene_->refreshLiveState(*this);
}

void Node::countWalked(int delta) {
    for (Node* n = this; n; n = n->parent_) n->walked_ += delta;
}

void Node::worldCorners(Vec2 out[4]) const {
    const Rect& r = rect_.rect;
    out[0] = rect_.world.apply({r.x, r.y});
    out[1] = rect_.world.apply({r.x, r.y + r.h});
    out[2] = rect_.world.apply({r.x + r.w, r.y + r.h});
    out[3] = rect_.world.apply({r.x + r.w, r.y});
}

void Node::setSize(Vec2 size) {
    setWidth(size.x);
    setHeight(size.y);
}

void Node::setWidth(float width) {
    float parentWidth = parent_ ? parent_->rect_.rect.w : 0;
    // sizeDelta is what the anchors don't already give: in a parent 200 wide with anchors at 0.25
    // and 0.75, a width of 150 stores 50. The rect is set too, so the new size can be read before
    // the next layout.
    rect_.sizeDelta.x = width - (rect_.anchorMax.x - rect_.anchorMin.x) * parentWidth;
    rect_.rect.w = width;
    rect_.rect.x = -rect_.pivot.x * width;
}

void Node::setHeight(float height) {
    float parentHeight = parent_ ? parent_->rect_.rect.h : 0;
    rect_.sizeDelta.y = height - (rect_.anchorMax.y - rect_.anchorMin.y) * parentHeight;
    rect_.rect.h = height;
    rect_.rect.y = -rect_.pivot.y * height;
}

void Node::layoutTree(const Rect& parentRect, const Affine& parentWorld) {
    rect_.layout(parentRect);
    rect_.world = parentWorld * rect_.local();
    for (const auto& child : children_)
        if (child->active_) child->layoutTree(rect_.rect, rect_.world);
}

void Node::relayout() {
    // Builds on the parent's stored rect and transform, so the parent must be laid out first; a
    // root is left alone.
    if (parent_) layoutTree(parent_->rect_.rect, parent_->rect_.world);
}

} // namespace engine
