#pragma once
// Clips the drawing of the node's subtree to the node's rect, and pointer hits alike (scroll views,
// masks). Nested masks intersect.
#include "engine/scene/Node.hpp"

namespace engine {

class RectMask : public Component {
public:
    // The part of the rect that clips drawing, in fractions of it from its bottom-left corner (a
    // fill that grows upwards clips to {0, 0, 1, progress}). Hits are tested against the whole rect.
    Rect area{0, 0, 1, 1};

    // The clipping quad in window pixels: bottom-left, top-left, top-right, bottom-right.
    void clipCorners(Vec2 out[4]) const {
        const Rect& r = node().rect().rect;
        const Affine& w = node().world();
        const float x0 = r.x + area.x * r.w, x1 = r.x + (area.x + area.w) * r.w;
        const float y0 = r.y + area.y * r.h, y1 = r.y + (area.y + area.h) * r.h;
        out[0] = w.apply({x0, y0});
        out[1] = w.apply({x0, y1});
        out[2] = w.apply({x1, y1});
        out[3] = w.apply({x1, y0});
    }
};

} // namespace engine
