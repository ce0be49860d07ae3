#include "engine/input/HitTest.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/scene/DrawOrder.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"

namespace engine {

bool rectContains(const Node& node, Vec2 pixel) {
    const Affine& world = node.world();
    // A node scaled to nothing covers nothing (its inverse would be meaningless).
    if (world.determinant() == 0) return false;
    return node.rect().rect.contains(world.inverse().apply(pixel));
}

namespace {

bool takesHits(const Node& node) {
    for (const auto& component : node.components()) {
        if (component->isDestroyed() || !component->enabled()) continue;
        if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get())) {
            if (handler->hitMode() == HitMode::Stop) return true;
        } else if (dynamic_cast<const HitBlocker*>(component.get())) {
            return true;
        }
    }
    return false;
}

// A mask on the node that leaves the point out, or a canvas that tests no hits, rules out the node
// and everything drawn within it.
bool subtreeOpen(const Node& node, const Canvas* canvas, Vec2 pixel) {
    if (canvas && !canvas->hitTesting) return false;
    const auto* mask = node.getComponent<RectMask>();
    return !(mask && mask->enabled() && !rectContains(node, pixel));
}

// The layer walked backwards, last drawn first: children from the last, each before its parent.
Node* hitInLayer(Node& node, Vec2 pixel, bool layerRoot) {
    if (!node.activeSelf() || node.isDestroyed()) return nullptr;
    const auto* canvas = node.getComponent<Canvas>();
    if (canvas && (!canvas->enabled() || (canvas->overrideSorting && !layerRoot))) return nullptr;
    if (!subtreeOpen(node, canvas, pixel)) return nullptr;
    for (size_t i = node.childCount(); i-- > 0;) {
        if (Node* hit = hitInLayer(*node.child(i), pixel, false)) return hit;
    }
    if (rectContains(node, pixel) && takesHits(node) && Group::effectiveBlocksHits(node)) return &node;
    return nullptr;
}

} // namespace

Node* hitTest(Node& root, Vec2 pixel) {
    auto layers = drawLayers(root);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        // The masks and canvases above a nested layer still apply to it.
        bool open = true;
        for (const Node* n = (*it)->parent(); n && open; n = n->parent()) {
            open = subtreeOpen(*n, n->getComponent<Canvas>(), pixel);
        }
        if (!open) continue;
        if (Node* hit = hitInLayer(**it, pixel, true)) return hit;
    }
    return nullptr;
}

} // namespace engine
