#pragma once
// Which node a pointer is over: the one drawn last among those that can be hit there.
#include "engine/math/Math.hpp"

namespace engine {

class Node;

// Whether the node's rect, as laid out (rotation and scale included), covers the window pixel.
bool rectContains(const Node& node, Vec2 pixel);

// Whether a pointer at `pixel` can hit this node: it carries an enabled stopping handler or a hit
// blocker, its rect and every mask above it contain the point, every canvas above it tests hits and
// its groups block hits. Activity is the caller's walk to check.
bool canBeHit(const Node& node, Vec2 pixel);

// The topmost node under `pixel` that can be hit, in drawing order; null when there is none.
Node* hitTest(Node& root, Vec2 pixel);

} // namespace engine
