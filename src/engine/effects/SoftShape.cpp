#include "engine/effects/SoftShape.hpp"

#include <algorithm>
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
    // Where two arcs meet across a side of no length (a pill's end), their points must be the same
    // numbers: the sliver between two nearly equal points showed as a bright seam in a glow.
    auto centreLines = [](float low, float high) {
        if (high - low >= 1e-4f * std::max(1.f, std::abs(high))) return std::pair{low, high};
        const float middle = (low + high) / 2;
        return std::pair{middle, middle};
    };
    const auto [left, right] = centreLines(rect.x + radius, rect.x + rect.w - radius);
    const auto [bottom, top] = centreLines(rect.y + radius, rect.y + rect.h - radius);
    const Vec2 centres[4] = {{right, top}, {left, top}, {left, bottom}, {right, bottom}};
    const Vec2 quarters[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}; // exact, unlike cos and sin of them
    const float r = radius + grow;
    out.clear();
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            float angle = std::numbers::pi_v<float> / 2 * (float(corner) + float(i) / float(steps));
            const Vec2 direction = i == 0       ? quarters[corner]
                                   : i == steps ? quarters[(corner + 1) % 4]
                                                : Vec2{std::cos(angle), std::sin(angle)};
            out.push_back(centres[corner] + direction * r);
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
