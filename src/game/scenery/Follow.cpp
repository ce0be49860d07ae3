#include "game/scenery/Follow.hpp"

#include "engine/scene/Node.hpp"

namespace game {

void Follow::lateUpdate(float) {
    engine::Node* t = target.get();
    engine::Node* parent = node().parent();
    if (!t || !parent) return;
    // The target's pivot in window pixels, then in this node's parent: the pivot's place there
    // is localPosition, which the anchored position moves one for one.
    const engine::Vec2 there = parent->worldToLocal(t->world().apply({0, 0}));
    engine::RectTransform& rect = node().rect();
    rect.anchoredPosition += there - rect.localPosition;
    rect.localPosition = there;
}

} // namespace game
