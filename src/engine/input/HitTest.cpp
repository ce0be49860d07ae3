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
        switch (component->kind()) {
        case Component::Kind::PointerHandler:
            if (static_cast<const PointerHandler&>(*component).hitMode() == HitMode::Stop) return true;
            break;
        case Component::Kind::HitBlocker: return true;
        default: break;
        }
    }
    return false;
}

// Follows the whole drawing order and keeps the last node hit: the one on top. A mask that leaves
// the point out, or a canvas that tests no hits, rules out its node and everything drawn within it,
// lifted layers included.
class HitSearch : public DrawVisitor {
public:
    explicit HitSearch(Vec2 pixel) : pixel_(pixel) {}
    Node* hit() const { return hit_; }

    bool enter(Node& node) {
        if (node.components().empty()) return true; // nothing to rule out or hit: spares the lookups
        if (const auto* canvas = node.getComponent<Canvas>(); canvas && !canvas->hitTesting) return false;
        if (const auto* mask = node.getComponent<RectMask>(); mask && mask->enabled() && !rectContains(node, pixel_)) {
            return false;
        }
        if (takesHits(node) && rectContains(node, pixel_) && Group::effectiveBlocksHits(node)) hit_ = &node;
        return true;
    }

private:
    Vec2 pixel_;
    Node* hit_ = nullptr;
};

} // namespace

Node* hitTest(Node& root, Vec2 pixel) {
    if (drawRole(root) == DrawRole::Hidden) return nullptr;
    HitSearch search(pixel);
    walkDrawOrder(root, search);
    return search.hit();
}

} // namespace engine
