#pragma once
// The one drawing order, walked by the renderer and by pointer hit-testing: what is drawn last is on
// top. Each draw layer is walked depth first, a node before its children, later siblings above
// earlier ones. A canvas with `overrideSorting` lifts its subtree out of its parent's walk into a
// layer of its own, drawn after the walk root's layer; those layers go by `sortOrder`, ties in tree
// order, and a layer nested in another comes after it whatever its sort order.
#include "engine/scene/Group.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <vector>

namespace engine {

// How a node takes part in its parent's drawing.
enum class DrawRole {
    Hidden, // inactive, destroyed, or its canvas (the drawing switch) is off: nothing of it is drawn
    Inline, // drawn within its parent's layer
    Lifted, // an enabled canvas with override sorting: the root of a layer of its own
};
inline DrawRole drawRole(const Node& node) {
    if (!node.activeSelf() || node.isDestroyed()) return DrawRole::Hidden;
    if (node.components().empty()) return DrawRole::Inline; // most nodes: spares the lookup
    const auto* canvas = node.getComponent<Canvas>();
    if (!canvas) return DrawRole::Inline;
    if (!canvas->enabled()) return DrawRole::Hidden;
    return canvas->overrideSorting ? DrawRole::Lifted : DrawRole::Inline;
}

// The hooks `walkDrawOrder` calls. A visitor derives from this and hides the ones it needs; the
// walk is a template, so the calls are direct.
struct DrawVisitor {
    // A drawn node, before its children. False skips its subtree, the layers inside it included.
    bool enter(Node&) { return true; }
    // After the children of a node whose `enter` returned true.
    void leave(Node&) {}
    // Around each lifted layer, the nodes from the walk's root down to the layer's parent (outermost
    // first; left innermost first), so that what they pass down, group opacity or a mask, applies
    // to the layer too. They are not entered again.
    void enterAbove(Node&) {}
    void leaveAbove(Node&) {}
};

// Walks `root`'s subtree in drawing order. `root` is entered whatever its own active flag and
// canvas; a caller that honours them checks `drawRole(root)` first.
template <typename Visitor> void walkDrawOrder(Node& root, Visitor& visitor);

namespace drawOrder {

struct WaitingLayer {
    Node* root;
    int sortOrder;
};

template <typename Visitor> void walkLayer(Node& node, Visitor& visitor, std::vector<WaitingLayer>& waiting) {
    if (!visitor.enter(node)) return;
    // By index, re-checked each time: a visitor may add or remove children.
    for (size_t i = 0; i < node.childCount(); ++i) {
        Node& child = *node.child(i);
        switch (drawRole(child)) {
        case DrawRole::Hidden: break;
        case DrawRole::Inline: walkLayer(child, visitor, waiting); break;
        case DrawRole::Lifted: waiting.push_back({&child, child.getComponent<Canvas>()->sortOrder}); break;
        }
    }
    visitor.leave(node);
}

} // namespace drawOrder

template <typename Visitor> void walkDrawOrder(Node& root, Visitor& visitor) {
    std::vector<drawOrder::WaitingLayer> waiting; // in the order found, which is tree order
    drawOrder::walkLayer(root, visitor, waiting);
    std::vector<Node*> above; // the nodes between the walk's root and a layer, innermost first
    // Each round draws the waiting layer with the lowest sort order, the first found on ties; the
    // layers found inside it join the waiting ones, so a nested layer never goes below its parent.
    while (!waiting.empty()) {
        auto next = std::min_element(waiting.begin(), waiting.end(),
                                     [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
        Node& layer = *next->root;
        waiting.erase(next);
        above.clear();
        for (Node* n = layer.parent(); n; n = n->parent()) {
            above.push_back(n);
            if (n == &root) break;
        }
        for (auto it = above.rbegin(); it != above.rend(); ++it) visitor.enterAbove(**it);
        drawOrder::walkLayer(layer, visitor, waiting);
        for (Node* n : above) visitor.leaveAbove(*n);
    }
}

} // namespace engine
