/*
 * Draws a soft rounded rect derived from the node's own, grown by `spread`, moved by `offset` and
 * dimmed by `visibility`; Glow and Shadow only set other defaults.
 */
#include "engine/effects/SoftUnderlay.hpp"

#include "engine/effects/SoftShape.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

TweenHandle SoftUnderlay::fadeTo(float target, float duration) {
    // Comes before the duration test so that an earlier fade cannot overwrite a value set at once.
    if (Scene* s = scene()) s->tweens().kill(this);
    if (!(duration > 0)) {
        visibility = target;
        return {};
    }
    return tween::value(*this, visibility, target, duration, [this](float v) { visibility = v; });
}

void SoftUnderlay::draw(DrawContext& ctx) {
    Color c = ctx.tint;
    c.a *= std::clamp(visibility, 0.f, 1.f);
    if (!(c.a > 0)) return;
    Rect r = node().rect().rect;
    r = {r.x - spread + offset.x, r.y - spread + offset.y, r.w + 2 * spread, r.h + 2 * spread};
    float radius = cornerRadius;
    if (radius < 0) {
        const auto* panel = node().getComponent<Panel>();
        // Adding `spread` keeps the grown corner concentric with the panel's. Without a panel,
        // half the shorter side gives fully rounded ends.
        radius = panel ? panel->cornerRadius + spread : std::min(r.w, r.h) / 2;
    }
    appendSoftRect(ctx.list, node().world(), r, radius, softness, c);
}

Glow::Glow() {
    color = Color::rgb(0x6BE9BE).withAlpha(0.6f);
    spread = 2;
    softness = 30;
}

Shadow::Shadow() {
    color = Color::rgb(0x000F10).withAlpha(0.55f);
    offset = {5, -7};
    softness = 18;
}

} // namespace engine
