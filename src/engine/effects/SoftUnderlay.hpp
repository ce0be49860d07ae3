#pragma once
// Soft shapes under a node's other graphics: a glow (a coloured halo) and a drop shadow. Both are
// underlays: they draw before the node's picture, panel or text whatever order they were added in.
//
//   auto& glow = button.addComponent<Glow>();       // mint halo around the button's rect
//   glow.visibility = 0;
//   glow.fadeTo(1, 0.2f);                            // fade in (a tween owned by the glow)
//   auto& shadow = card.addComponent<Shadow>();
//   shadow.offset = {2, 2};                          // node units, y up like the rect transform
//
// The shape is the node's rect grown by `spread`, with the corners of the node's Panel (or a pill,
// half the shorter side, when there is none), solid in `color` and fading out over `softness`.
#include "engine/motion/Tween.hpp"
#include "engine/render/Graphic.hpp"

namespace engine {

class SoftUnderlay : public Graphic {
public:
    Vec2 offset;             // node units, y up
    float spread = 0;        // node units the solid part reaches beyond the rect
    float softness = 24;     // node units of the fade beyond that
    float cornerRadius = -1; // node units; negative: the node's Panel's radius, or a pill
    float visibility = 1;    // 0..1, scales the alpha: what fades animate

    // Fades `visibility` to `target` over `duration` seconds (out-quad), replacing a fade under
    // way; a duration that is not positive sets it at once.
    TweenHandle fadeTo(float target, float duration);

    void draw(DrawContext& ctx) override;

protected:
    SoftUnderlay() : Graphic(Underlay{}) {}
};

// A soft halo in mint that reaches well beyond the rect.
class Glow : public SoftUnderlay {
public:
    Glow();
};

// A dark teal drop shadow, below and to the right.
class Shadow : public SoftUnderlay {
public:
    Shadow();
};

} // namespace engine
