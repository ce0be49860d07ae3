#pragma once
// Scene tree: named nodes with ordered children, an active flag, a rect transform and components.
#include "engine/scene/LayoutSizes.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/RectTransform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class Scene;

class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(std::string name, Scene* scene = nullptr);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }

    // The node's own flag, and whether it and all its ancestors are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    // Children
    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    Node& addChild(std::string name);
    // Moves this node under `parent` at `index` (the end when out of range), keeping its rect values.
    void setParent(Node* parent, size_t index = SIZE_MAX);
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsLastSibling() { setSiblingIndex(SIZE_MAX); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    // A descendant by a '/'-separated path of names ("room/hugo/face"); null when missing.
    Node* find(std::string_view path) const;
    // The first descendant with this name, depth first.
    Node* findDeep(std::string_view name) const;
    // "root/room/hugo": for log lines and tests.
    std::string path() const;

    // Destroys the node at the end of the frame; references read empty from now on.
    void destroy();
    // Destroys every child, last first, and detaches them all at once (the count is 0 right away).
    void destroyChildren();
    bool isDestroyed() const { return destroyed_; }

    // Components
    template <typename T, typename... Args> T& addComponent(Args&&... args);
    // The first live component of type T; remembered per type until the components change.
    template <typename T> T* getComponent() const;
    // On the node itself or, going up, on one of its ancestors.
    template <typename T> T* getComponentInAncestors() const;
    template <typename T> std::vector<T*> getComponents() const;
    // The component of each direct child that has one, in child order.
    template <typename T> std::vector<T*> getComponentsInImmediateChildren() const;
    // On the node and all its descendants, depth first.
    template <typename T> std::vector<T*> getComponentsInDescendants(bool includeInactive = true) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Layout: the world transform maps this node's space (origin at its pivot, y up) to window pixels.
    const Affine& world() const { return rect_.world; }
    Vec2 worldToLocal(Vec2 windowPixel) const { return rect_.world.inverse().apply(windowPixel); }
    // Corners of the rect in window pixels: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vec2 out[4]) const;
    // Sets the size keeping the anchors (the parent's last laid-out size gives the anchor span).
    void setSize(Vec2 size);
    void setWidth(float width);
    void setHeight(float height);
    // Lays out this node's subtree inside `parentRect`/`parentWorld`. Inactive subtrees are
    // skipped: they are laid out again when they become active.
    void layoutTree(const Rect& parentRect, const Affine& parentWorld);
    // The subtree inside the parent's last layout, e.g. a hidden subtree about to be drawn.
    void relayout();
    // What list layouts measured of this node (engine/ui/Layout.hpp); made on first use, so
    // that nodes outside lists stay small for the walks.
    MeasuredSizes& measured() const {
        if (!measured_) measured_ = std::make_unique<MeasuredSizes>();
        return *measured_;
    }

private:
    friend class Scene;
    friend class Component;
    void attachComponent(std::shared_ptr<Component> component);
    // Called whenever a component is attached, destroyed or removed.
    void forgetComponentLookups() { lookups_.clear(); }
    void propagateActive(bool wasActive);
    // Adds `delta` to the walked-component count of this node and its ancestors.
    void countWalked(int delta);
    // Whether T has its own hook: naming it through T then finds another class's member, or one
    // out of reach from here (protected in T), instead of Component's own.
    template <typename T>
    static constexpr bool overridesUpdate =
        !requires { requires std::is_same_v<decltype(&T::update), void (Component::*)(float)>; };
    template <typename T>
    static constexpr bool overridesLateUpdate =
        !requires { requires std::is_same_v<decltype(&T::lateUpdate), void (Component::*)(float)>; };
    void markDestroyed();
    void detachFromParent();

    std::string name_;
    Scene* scene_;
    Node* parent_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    RectTransform rect_;
    // Components in this subtree that the update walk has to visit (Component::walked): a
    // subtree without any is skipped whole.
    int walked_ = 0;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    // getComponent's answers by type (null ones too): the renderer asks every node for the same
    // few types each frame.
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    mutable std::unique_ptr<MeasuredSizes> measured_;
};

} // namespace engine

#include "engine/scene/Component.hpp"

namespace engine {

template <typename T, typename... Args> T& Node::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    component->updates_ = overridesUpdate<T>;
    component->lateUpdates_ = overridesLateUpdate<T>;
    T& ref = *component;
    attachComponent(std::move(component));
    return ref;
}

template <typename T> T* Node::getComponent() const {
    for (const Lookup& lookup : lookups_) {
        if (lookup.type == &typeid(T)) return static_cast<T*>(lookup.found);
    }
    T* found = nullptr;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->isDestroyed()) {
            found = typed;
            break;
        }
    }
    lookups_.push_back({&typeid(T), found});
    return found;
}

template <typename T> std::vector<T*> Node::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->isDestroyed()) found.push_back(typed);
    }
    return found;
}

template <typename T> T* Node::getComponentInAncestors() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (auto* c = n->getComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T> std::vector<T*> Node::getComponentsInImmediateChildren() const {
    std::vector<T*> found;
    for (const auto& child : children_) {
        if (auto* c = child->getComponent<T>()) found.push_back(c);
    }
    return found;
}

template <typename T> std::vector<T*> Node::getComponentsInDescendants(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (auto* c : getComponents<T>()) found.push_back(c);
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf()) continue;
        auto more = child->getComponentsInDescendants<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

} // namespace engine
