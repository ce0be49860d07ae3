#pragma once
// A filled rectangle over the node's rect, with rounded corners and an optional border; edges are
// smoothed by a half-pixel fade so rotated and rounded panels do not look jagged.
#include "engine/render/Graphic.hpp"

namespace engine {

class Panel : public Graphic {
public:
    float cornerRadius = 0; // node units; clamped to half the shorter side
    float borderWidth = 0;  // node units, drawn inside the rect
    Color borderColor{0, 0, 0, 1};

    void draw(DrawContext& ctx) override;

    // The same shape for any drawable (shadows, highlights): `rect` in the space `world` maps to pixels.
    static void appendRoundedRect(DrawList& list, const Affine& world, const Rect& rect, float radius,
                                  const Color& fill, float borderWidth = 0, const Color& border = {});
};

} // namespace engine
