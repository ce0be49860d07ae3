/*
 * Builds the light band anew each frame as four slanted strips, clips each to the node's rounded
 * outline and fills it with a colour gradient. `update` runs the sweep and the pause between
 * loops, and `draw` shows something only while a sweep is playing. The outline and polygon buffers
 * are members so that their storage is reused.
 */
#include "engine/effects/Shine.hpp"

#include "engine/effects/SoftShape.hpp"
#include "engine/render/Panel.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Keeps the part of `polygon` inside the convex, counter-clockwise `hull` (Sutherland-Hodgman).
void clipToHull(std::vector<Vec2>& polygon, const std::vector<Vec2>& hull, std::vector<Vec2>& work) {
    // Each pass cuts the polygon by one hull edge and hands the result to the next; fewer than
    // three points means nothing is left.
    for (size_t e = 0; e < hull.size() && polygon.size() >= 3; ++e) {
        Vec2 p = hull[e], q = hull[(e + 1) % hull.size()];
        if ((q - p).length() < 1e-3f) continue; // arcs meet in (nearly) one point: no direction
        auto side = [&](Vec2 v) { return (q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x); };
        work.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            float sa = side(a), sb = side(b);
            if (sa >= 0) work.push_back(a);
            // The edge crosses the line here. With distances 3 and -1 the crossing is at 3 / 4 of
            // the way from `a` to `b`.
            if ((sa >= 0) != (sb >= 0)) work.push_back(lerp(a, b, sa / (sa - sb)));
        }
        polygon.swap(work);
    }
}

// The band's profile across its width: a smooth bump, sampled at its strips' edges.
constexpr std::array<float, 5> kProfile = {0, 0.5f, 1, 0.5f, 0};

} // namespace

Shine::Shine() { color = Color::rgb(0xBAFBFF).withAlpha(0.6f); }

void Shine::play() {
    progress = 0;
    waited_ = 0;
    playing_ = true;
}

void Shine::update(float dt) {
    if (!playing_) {
        if (!loop) return;
        waited_ += dt;
        // The small tolerance keeps rounding in the summed frame times from costing an extra
        // frame.
        if (waited_ + 1e-6f >= pause) play();
        return;
    }
    // A duration of 0 or less completes the sweep in a single update.
    progress += duration > 0 ? dt / duration : 1.f;
    if (progress + 1e-6f >= 1) {
        progress = 1;
        playing_ = false;
        waited_ = 0;
    }
}

void Shine::draw(DrawContext& ctx) {
    if (!playing_ || !(ctx.tint.a > 0) || !std::isfinite(progress + width + slant)) return;
    const Rect r = node().rect().rect;
    if (!(r.w > 0) || !(r.h > 0)) return;
    float radius = cornerRadius;
    if (radius < 0) {
        const auto* panel = node().getComponent<Panel>();
        radius = panel ? panel->cornerRadius : 0;
    }
    radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
    // With a radius of 0 one step still gives two equal points per corner; `clipToHull` skips the
    // edge between them. Zero steps would divide by zero.
    roundedOutline(r, radius, 0, radius > 0 ? 6 : 1, outline_);

    // The band's centre line runs from wholly left of the rect to wholly right of it.
    const float lean = std::tan(std::clamp(slant, -60.f, 60.f) * std::numbers::pi_v<float> / 180.f);
    // The lower limit keeps the band from having no width, since `colorAt` divides by it.
    const float band = std::max(width, 0.01f) * r.w;
    // Half the band plus how far the lean carries it at the top or bottom edge. For a 100 by 100
    // rect at the default width and slant this is 20 + 18.2, so the centre travels from 38.2
    // before the left edge to 38.2 past the right.
    const float reach = band / 2 + std::abs(lean) * r.h / 2;
    const float centre = lerp(r.x - reach, r.x + r.w + reach, std::clamp(progress, 0.f, 1.f));
    const float midY = r.y + r.h / 2;
    auto across = [&](float t, float y) { return Vec2{centre + (t - 0.5f) * band + (y - midY) * lean, y}; };

    const Affine toPixels = ctx.list.view() * node().world();
    for (size_t s = 0; s + 1 < kProfile.size(); ++s) {
        const float t0 = float(s) / float(kProfile.size() - 1), t1 = float(s + 1) / float(kProfile.size() - 1);
        // The strips overshoot by one unit above and below, so the outline alone decides where
        // they end.
        const float y0 = r.y - 1, y1 = r.y + r.h + 1;
        strip_ = {across(t0, y0), across(t1, y0), across(t1, y1), across(t0, y1)};
        clipToHull(strip_, outline_, work_);
        if (strip_.size() < 3) continue;
        // Colour follows the position across the strip, so it is computed after clipping.
        auto colorAt = [&](Vec2 p) {
            // The inverse of `across`: it takes the lean out again to find where the point lies
            // over the band's width.
            float t = (p.x - (p.y - midY) * lean - centre) / band + 0.5f;
            float k = std::clamp((t - t0) / (t1 - t0), 0.f, 1.f);
            Color c = ctx.tint;
            c.a *= lerp(kProfile[s], kProfile[s + 1], k);
            return toSdlColor(c);
        };
        const size_t n = strip_.size();
        // The clipped strip stays convex, so a fan from its first point fills it: n points make n
        // - 2 triangles, for example 5 points, 3 triangles and 9 indices.
        ctx.list.writeMesh(nullptr, n, 3 * (n - 2), FlatTriangles::Possible, [&](DrawList::MeshWriter& mesh) {
            for (Vec2 p : strip_) mesh.vertex(toPixels.apply(p), colorAt(p));
            for (int i = 1; i + 1 < int(n); ++i) mesh.triangle(0, i, i + 1);
        });
    }
}

} // namespace engine
