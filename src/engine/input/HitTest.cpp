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
    for (const auto* handler : node.getComponents<PointerHandler>()) {
        if (handler->enabled() && handler->hitMode() == HitMode::Stop) return true;
    }
    const auto* blocker = node.getComponent<HitBlocker>();
    return blocker && blocker->enabled();
}

} // namespace

bool canBeHit(const Node& node, Vec2 pixel) {
    if (!takesHits(node) || !rectContains(node, pixel)) return false;
    for (const Node* n = &node; n; n = n->parent()) {
        if (const auto* mask = n->getComponent<RectMask>(); mask && mask->enabled() && !rectContains(*n, pixel)) {
            return false;
        }
        if (const auto* canvas = n->getComponent<Canvas>(); canvas && !canvas->hitTesting) return false;
    }
    return Group::effectiveBlocksHits(node);
}

Node* hitTest(Node& root, Vec2 pixel) {
    std::vector<Node*> order;
    forEachInDrawOrder(root, [&](Node& node) { order.push_back(&node); });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (canBeHit(**it, pixel)) return *it;
    }
    return nullptr;
}

} // namespace engine
