#include "engine/render/Panel.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kFeather = 0.5f; // pixels each side of the edge

Vec2 normalized(Vec2 v) {
    float len = v.length();
    return len > 1e-6f ? v / len : Vec2{};
}

// One quarter turn of directions in `segments` steps: shared by every corner of both outlines.
using QuarterTurn = std::array<Vec2, 33>;

QuarterTurn quarterTurn(int segments) {
    QuarterTurn quarter;
    for (int i = 0; i <= segments; ++i) {
        float angle = 0.5f * std::numbers::pi_v<float> * float(i) / float(std::max(segments, 1));
        quarter[size_t(i)] = {std::cos(angle), std::sin(angle)};
    }
    return quarter;
}

// Points around a rounded rectangle in node space: `segments` + 1 per corner, counter-clockwise
// from the bottom-left corner's left end.
void outline(const Rect& r, float radius, float inset, int segments, const QuarterTurn& quarter,
             const Affine& world, std::vector<Vec2>& out) {
    out.clear();
    float reach = std::max(radius, inset); // corner centres sit this far in from the outer edge
    float arc = std::max(radius - inset, 0.f);
    const Vec2 centres[4] = {{r.x + reach, r.y + reach},
                             {r.x + r.w - reach, r.y + reach},
                             {r.x + r.w - reach, r.y + r.h - reach},
                             {r.x + reach, r.y + r.h - reach}};
    // The quarter turn is turned for each corner (starting at 180, 270, 0 and 90 degrees).
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            Vec2 q = quarter[size_t(i)];
            const Vec2 turned[4] = {{-q.x, -q.y}, {q.y, -q.x}, q, {-q.y, q.x}};
            out.push_back(world.apply(centres[corner] + turned[corner] * arc));
        }
    }
}

} // namespace

void Panel::draw(DrawContext& ctx) {
    Color border = borderColor;
    border.a *= ctx.alpha;
    appendRoundedRect(ctx.list, node().world(), node().rect().rect, cornerRadius, ctx.tint, borderWidth, border);
}

void Panel::appendRoundedRect(DrawList& list, const Affine& world, const Rect& rect, float radius,
                              const Color& fill, float borderWidth, const Color& border) {
    if (rect.w <= 0 || rect.h <= 0) return;
    radius = std::clamp(radius, 0.f, std::min(rect.w, rect.h) / 2);
    borderWidth = std::clamp(borderWidth, 0.f, std::min(rect.w, rect.h) / 2);
    bool hasBorder = borderWidth > 0 && border.a > 0;
    float pixelsPerUnit = std::sqrt(std::abs(world.determinant()));
    // About one segment per three pixels of arc; a sharp corner is a single point.
    int segments = radius > 0 ? std::clamp(int(std::ceil(radius * pixelsPerUnit * 0.52f)), 1, 32) : 0;

    static thread_local std::vector<Vec2> outer, inner, edgeNormals, normals;
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<int> indices;
    const QuarterTurn quarter = quarterTurn(segments);
    outline(rect, radius, 0, segments, quarter, world, outer);
    outline(rect, radius, hasBorder ? borderWidth : 0, segments, quarter, world, inner);
    const int n = static_cast<int>(outer.size());
    auto next = [n](int i) { return i + 1 == n ? 0 : i + 1; };
    vertices.clear();
    indices.clear();

    // Outward normals in pixel space, whichever way the transform turns the outline.
    float area = 0;
    for (int i = 0; i < n; ++i) area += outer[i].x * outer[next(i)].y - outer[next(i)].x * outer[i].y;
    float outward = area > 0 ? -1.f : 1.f;
    edgeNormals.clear();
    for (int i = 0; i < n; ++i) {
        Vec2 d = normalized(outer[next(i)] - outer[i]);
        edgeNormals.push_back(Vec2{d.y, -d.x} * outward);
    }
    normals.clear();
    for (int i = 0; i < n; ++i) {
        Vec2 n1 = edgeNormals[size_t(i == 0 ? n - 1 : i - 1)], n2 = edgeNormals[size_t(i)];
        // Where two arcs meet, a point repeats: its zero-length edge has no normal.
        if (n1 == Vec2{}) n1 = n2;
        if (n2 == Vec2{}) n2 = n1;
        Vec2 mid = normalized(n1 + n2);
        float miter = std::max(mid.x * n1.x + mid.y * n1.y, 0.5f);
        normals.push_back(mid / miter * kFeather);
    }
    const Color& edge = hasBorder ? border : fill;
    Color clear = edge.withAlpha(0);
    // 0..n-1: solid edge, n..2n-1: faded edge, then the fill (and the border's inner rim).
    for (int i = 0; i < n; ++i) vertices.push_back({outer[i] - normals[size_t(i)], edge, {}});
    for (int i = 0; i < n; ++i) vertices.push_back({outer[i] + normals[size_t(i)], clear, {}});
    auto triangle = [&](int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    };
    auto strip = [&](int a, int b) {
        for (int i = 0; i < n; ++i) {
            int j = next(i);
            triangle(a + i, b + i, b + j);
            triangle(a + i, b + j, a + j);
        }
    };
    strip(0, n);
    if (hasBorder) {
        int rim = static_cast<int>(vertices.size());
        for (int i = 0; i < n; ++i) vertices.push_back({inner[i], border, {}});
        strip(rim, 0);
    }
    if (fill.a > 0) {
        int first = static_cast<int>(vertices.size());
        const std::vector<Vec2>& edgeOfFill = hasBorder ? inner : outer;
        vertices.push_back({world.apply(rect.center()), fill, {}});
        for (int i = 0; i < n; ++i) {
            vertices.push_back({hasBorder ? edgeOfFill[i] : vertices[i].position, fill, {}});
        }
        for (int i = 0; i < n; ++i) triangle(first, first + 1 + i, first + 1 + next(i));
    }
    list.addMesh(nullptr, vertices, indices);
}

} // namespace engine
