#include "engine/input/HitTest.hpp"

#include "engine/input/PointerHandler.hpp"
#include "engine/scene/DrawOrder.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

Rect HitArea::area() const {
    const Rect& r = node().rect().rect;
    const Affine& w = node().world();
    // Pixels per node unit along each axis, over pixels per canvas unit: canvas units per node unit.
    const float canvas = scene() ? scene()->canvasScale() : 1.f;
    const float unitsX = Vec2{w.a, w.b}.length() / canvas, unitsY = Vec2{w.c, w.d}.length() / canvas;
    if (!(unitsX > 0 && unitsY > 0)) return r;
    const float width = std::max(r.w + 2 * padding / unitsX, minSide / unitsX);
    const float height = std::max(r.h + 2 * padding / unitsY, minSide / unitsY);
    const Vec2 c = r.center();
    return {c.x - width / 2, c.y - height / 2, width, height};
}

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

enum class Reach { Outside, Picture, Padding };

Reach reach(const Node& node, Vec2 pixel) {
    const Affine& world = node.world();
    if (world.determinant() == 0) return Reach::Outside;
    const Vec2 local = world.inverse().apply(pixel);
    if (node.rect().rect.contains(local)) return Reach::Picture;
    const auto* area = node.getComponent<HitArea>();
    return area && area->enabled() && area->area().contains(local) ? Reach::Padding : Reach::Outside;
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
        if (!takesHits(node)) return true;
        const Reach r = reach(node, pixel_);
        if (r == Reach::Outside || !Group::effectiveBlocksHits(node)) return true;
        const auto* area = node.getComponent<HitArea>();
        const bool hasArea = area && area->enabled();
        if (r == Reach::Padding && hit_ && !hitByPadding_ && hitHasArea_) return true; // a neighbour's picture
        hit_ = &node;
        hitByPadding_ = r == Reach::Padding;
        hitHasArea_ = hasArea;
        return true;
    }

private:
    Vec2 pixel_;
    Node* hit_ = nullptr;
    bool hitByPadding_ = false;
    bool hitHasArea_ = false;
};

} // namespace

Node* hitTest(Node& root, Vec2 pixel) {
    if (drawRole(root) == DrawRole::Hidden) return nullptr;
    HitSearch search(pixel);
    walkDrawOrder(root, search);
    return search.hit();
}

} // namespace engine
