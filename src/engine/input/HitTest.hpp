#pragma once
// Which node a pointer is over: the one drawn last among those that can be hit there. A node can be
// hit when it carries an enabled stopping handler or a hit blocker, its hit area and every mask
// above it contain the point, every canvas above it tests hits and its groups block hits.
#include "engine/math/Math.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

// The smallest side a control's hit area should have, in canvas units (about 6 mm on a phone).
inline constexpr float kMinHitSide = 96;

// Lets a control be hit over more than its picture: its rect grown by `padding` on every side and
// then, centred, to at least `minSide` each way, both in canvas units (so a control scaled on hover
// keeps the same area). Where the grown area of one control overlaps the picture of another that
// has a hit area too, the picture wins, so neighbours keep what they show.
class HitArea : public Component {
public:
    float minSide = kMinHitSide;
    float padding = 0;

    // The grown rect in the node's space, as last laid out.
    Rect area() const;
};

// Whether the node's rect, as laid out (rotation and scale included), covers the window pixel.
bool rectContains(const Node& node, Vec2 pixel);

// The topmost node under `pixel` that can be hit, in drawing order; null when there is none.
Node* hitTest(Node& root, Vec2 pixel);

} // namespace engine
