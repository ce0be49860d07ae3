#include "engine/effects/SoftShape.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kRings = 5; // the solid outline, then four steps of the fade

// 1 - smoothstep: flat at both ends, so neither the solid edge nor the outer one shows.
float falloff(float t) { return 1 - t * t * (3 - 2 * t); }

} // namespace

void roundedOutline(const Rect& rect, float radius, float grow, int steps, std::vector<Vec2>& out) {
    const Vec2 centres[4] = {{rect.x + rect.w - radius, rect.y + rect.h - radius},
                             {rect.x + radius, rect.y + rect.h - radius},
                             {rect.x + radius, rect.y + radius},
                             {rect.x + rect.w - radius, rect.y + radius}};
    const float r = radius + grow;
    out.clear();
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            float angle = std::numbers::pi_v<float> / 2 * (float(corner) + float(i) / float(steps));
            out.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * r);
        }
    }
}

void appendSoftRect(DrawList& list, const Affine& world, const Rect& rect, float radius, float softness,
                    const Color& color) {
    if (!(color.a > 0) || !(rect.w >= 0) || !(rect.h >= 0) || !std::isfinite(rect.x + rect.y + rect.w + rect.h)) return;
    softness = std::isfinite(softness) ? std::max(0.f, softness) : 0.f;
    radius = std::isfinite(radius) ? std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2) : 0.f;
    const Affine& view = list.view();
    const Affine toPixels = view * world;
    const float pixelsPerUnit = std::sqrt(std::abs(toPixels.determinant()));
    // Points per corner arc, from the outer arc's size in pixels.
    const int steps = std::clamp(int((radius + softness) * pixelsPerUnit / 4), 1, 10);
    const int perRing = 4 * (steps + 1);
    std::vector<Vec2> outline;
    std::array<SDL_Color, kRings> colors;
    for (int k = 0; k < kRings; ++k) {
        Color c = color;
        c.a *= falloff(float(k) / float(kRings - 1));
        colors[size_t(k)] = toSdlColor(c);
    }
    const int rings = softness > 0 ? kRings : 1;
    list.writeMesh(nullptr, size_t(1 + rings * perRing), size_t(3 * perRing * (1 + 2 * (rings - 1))),
                   FlatTriangles::Possible, [&](DrawList::MeshWriter& mesh) {
                       mesh.vertex(toPixels.apply(rect.center()), colors[0]);
                       for (int k = 0; k < rings; ++k) {
                           roundedOutline(rect, radius, softness * float(k) / float(kRings - 1), steps, outline);
                           for (Vec2 p : outline) mesh.vertex(toPixels.apply(p), colors[size_t(k)]);
                       }
                       auto at = [&](int ring, int i) { return 1 + ring * perRing + (i % perRing); };
                       for (int i = 0; i < perRing; ++i) mesh.triangle(0, at(0, i), at(0, i + 1));
                       for (int k = 0; k + 1 < rings; ++k) {
                           for (int i = 0; i < perRing; ++i) {
                               mesh.triangle(at(k, i), at(k, i + 1), at(k + 1, i + 1));
                               mesh.triangle(at(k, i), at(k + 1, i + 1), at(k + 1, i));
                           }
                       }
                   });
}

} // namespace engine
