/*
 * Each frame lateUpdate follows the focused control in window pixels and steps the fade, and draw
 * turns that state into one outline. Once focus goes, the bounds and radius keep their last
 * values, so the ring fades where it stood.
 */
#include "engine/input/FocusRing.hpp"

#include "engine/motion/Ease.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Scene.hpp"

#include <limits>

namespace engine {
namespace {

// Takes the upright box around the four corners, so a rotated control gets a ring larger than its
// own rect.
Rect windowBounds(const Node& node) {
    Vec2 corners[4];
    node.worldCorners(corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect grow(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// The control's corner radius in canvas units (FocusStop::ringRadius).
float outlineRadius(const FocusStop& stop, float canvasScale) {
    if (stop.ringRadius >= 0) return stop.ringRadius;
    const Node& node = stop.node();
    const Panel* panel = node.getComponent<Panel>();
    for (size_t i = 0; !panel && i < node.childCount(); ++i) panel = node.child(i)->getComponent<Panel>();
    if (!panel) return 24;
    const Node& owner = panel->node();
    const Rect& r = owner.rect().rect;
    // Length of the node's x axis in pixels over pixels per canvas unit: an axis of 3 at canvas
    // scale 2 gives 1.5, so a radius of 8 becomes 12.
    const float unitsPerNodeUnit = Vec2{owner.world().a, owner.world().b}.length() / canvasScale;
    return std::clamp(panel->cornerRadius, 0.f, std::min(r.w, r.h) / 2) * unitsPerNodeUnit;
}

} // namespace

FocusRing::FocusRing(Input& input) : input_(input) { color = Color::rgb(0x6BE9BE); }

FocusRing& FocusRing::install(Scene& scene, Input& input) {
    Node& node = scene.root().addChild("focus-ring");
    node.rect().stretch();
    auto& canvas = node.addComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortOrder = std::numeric_limits<int>::max();
    canvas.hitTesting = false;
    return node.addComponent<FocusRing>(input);
}

void FocusRing::lateUpdate(float dt) {
    FocusStop* stop = input_.focusedStop();
    const bool show = stop && input_.focusVisible();
    if (show) {
        const float scale = scene() ? scene()->canvasScale() : 1.f;
        const Rect goal = grow(windowBounds(stop->node()), padding * scale);
        // Appearing, it starts where the control is; shown, it glides to the next one.
        const float follow = shown_ > 0 ? 1 - std::exp(-dt / 0.05f) : 1;
        // The exponential makes the glide independent of frame rate: 0.05 s covers about 63% of
        // the way, in one frame or several.
        bounds_ = {lerp(bounds_.x, goal.x, follow), lerp(bounds_.y, goal.y, follow), lerp(bounds_.w, goal.w, follow),
                   lerp(bounds_.h, goal.h, follow)};
        radius_ = (outlineRadius(*stop, scale) + padding) * scale;
    }
    // A zero easeTime gives a full step at once instead of a division by zero.
    const float step = easeTime > 0 ? dt / easeTime : 1;
    shown_ = std::clamp(shown_ + (show ? step : -step), 0.f, 1.f);
}

void FocusRing::draw(DrawContext& ctx) {
    if (shown_ <= 0) return;
    const float eased = applyEase(Ease::OutQuad, shown_);
    const float scale = scene() ? scene()->canvasScale() : 1.f;
    const Rect r = grow(bounds_, (1 - eased) * 14 * scale);
    // Window pixels have y down; panels are drawn in a y-up space like every node's.
    const Affine flip{1, 0, 0, -1, 0, 0};
    // Negating y swaps top and bottom: y 10 with height 20 becomes -30, and the flip maps -30..-10
    // back onto 10..30.
    const Rect flipped{r.x, -(r.y + r.h), r.w, r.h};
    Panel::appendRoundedRect(ctx.list, flip, flipped, radius_ + (1 - eased) * 14 * scale, Color{0, 0, 0, 0},
                             width * scale, ctx.tint.withAlpha(ctx.tint.a * eased));
}

} // namespace engine
