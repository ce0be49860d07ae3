#pragma once
// Which node a pointer is over: the one drawn last among those that can be hit there. A node can be
// hit when it carries an enabled stopping handler or a hit blocker, its rect and every mask above it
// contain the point, every canvas above it tests hits and its groups block hits.
#include "engine/math/Math.hpp"

namespace engine {

class Node;

// Whether the node's rect, as laid out (rotation and scale included), covers the window pixel.
bool rectContains(const Node& node, Vec2 pixel);

// The topmost node under `pixel` that can be hit, in drawing order; null when there is none.
Node* hitTest(Node& root, Vec2 pixel);

} // namespace engine
