#include "engine/render/Panel.hpp"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace engine {
namespace {

constexpr float kFeather = 0.5f; // pixels each side of the edge
constexpr int kMaxSegments = 32;
constexpr int kMaxPoints = 4 * (kMaxSegments + 1);
// Shapes with a part thinner than this (pixels) may make triangles too thin to tell from flat.
constexpr float kSliver = 1.f / 32;

// One quarter turn of directions in `segments` steps, shared by every corner of both outlines. Its
// ends are exact so that where two arcs meet, their points are the same.
using QuarterTurn = std::array<Vec2, kMaxSegments + 1>;

const QuarterTurn& quarterTurn(int segments) {
    static const auto tables = [] {
        std::array<QuarterTurn, kMaxSegments + 1> all{};
        for (int s = 0; s <= kMaxSegments; ++s) {
            for (int i = 0; i <= s; ++i) {
                float angle = 0.5f * std::numbers::pi_v<float> * float(i) / float(std::max(s, 1));
                all[size_t(s)][size_t(i)] = {std::cos(angle), std::sin(angle)};
            }
            all[size_t(s)][0] = {1, 0};
            if (s > 0) all[size_t(s)][size_t(s)] = {0, 1};
        }
        return all;
    }();
    return tables[size_t(segments)];
}

// The distinct points of a rounded rectangle in node space, counter-clockwise from the bottom-left
// corner's left end, and for each of the `segments` + 1 steps of every corner the point it lands on:
// where an arc has no radius or a side no length, neighbouring steps share a point.
struct Outline {
    std::array<float, kMaxPoints> xs, ys; // not Vec2s, whose member initialisers would clear them all
    std::array<int, kMaxPoints> pointAt;  // per step
    int count = 0;
    int steps = 0;

    Vec2 point(int i) const { return {xs[size_t(i)], ys[size_t(i)]}; }

    // Corner centres sit `reach` in from the rect's edges; arcs have radius `arc`.
    Outline(const Rect& r, float reach, float arc, int segments, const QuarterTurn& quarter) {
        // Built from the first centre so that a side of no length gives the very same point twice.
        float x0 = r.x + reach, y0 = r.y + reach;
        float x1 = x0 + std::max(r.w - 2 * reach, 0.f), y1 = y0 + std::max(r.h - 2 * reach, 0.f);
        int made = 0, step = 0; // locals, so that the stores into the arrays do not reload them
        auto add = [&](Vec2 p) {
            xs[size_t(made)] = p.x;
            ys[size_t(made)] = p.y;
            pointAt[size_t(step++)] = made++;
        };
        // The point may be the last one made, or the first when the outline closes.
        auto addUnlessMade = [&](Vec2 p) {
            if (made > 0 && p == point(made - 1)) pointAt[size_t(step++)] = made - 1;
            else if (made > 0 && p == point(0)) pointAt[size_t(step++)] = 0;
            else add(p);
        };
        // One corner: the quarter turn turned by `turn`. Only an arc's ends can fall on a point
        // already made, unless the arc has no radius.
        auto corner = [&](Vec2 centre, auto turn) {
            auto at = [&](int i) { return centre + turn(quarter[size_t(i)] * arc); };
            addUnlessMade(at(0));
            for (int i = 1; i < segments; ++i) {
                if (arc > 0) add(at(i));
                else addUnlessMade(at(i));
            }
            if (segments > 0) addUnlessMade(at(segments));
        };
        corner({x0, y0}, [](Vec2 q) { return Vec2{-q.x, -q.y}; }); // bottom-left, from 180 degrees
        corner({x1, y0}, [](Vec2 q) { return Vec2{q.y, -q.x}; });  // bottom-right, from 270 degrees
        corner({x1, y1}, [](Vec2 q) { return q; });                // top-right, from 0 degrees
        corner({x0, y1}, [](Vec2 q) { return Vec2{-q.y, q.x}; });  // top-left, from 90 degrees
        count = made;
        steps = step;
    }
};

// Node-space normals to unit window-pixel normals: normals map by the inverse transpose of the
// world transform, whose 1/det only scales them, so just its sign is kept.
struct NormalMap {
    float a, b, c, d;
    explicit NormalMap(const Affine& w) {
        float sign = w.determinant() < 0 ? -1.f : 1.f;
        a = sign * w.d, b = -sign * w.b, c = -sign * w.c, d = sign * w.a;
    }
    Vec2 operator()(Vec2 n) const {
        Vec2 mapped{a * n.x + b * n.y, c * n.x + d * n.y};
        return mapped * (1 / mapped.length());
    }
};

// How far a point of the outline moves to shift both its edges (unit normals `n1`, `n2`) by one
// unit: along their bisector, by 1 / cos of half the turn, at most 2 for very sharp turns.
Vec2 miter(Vec2 n1, Vec2 n2) {
    Vec2 sum = n1 + n2;
    float k = 1 + n1.x * n2.x + n1.y * n2.y; // 2 cos^2 of half the turn
    return sum * (k >= 0.5f ? 1 / k : 2 / std::max(sum.length(), 1e-6f));
}

// The smallest positive length among `lengths`.
float shortest(std::initializer_list<float> lengths) {
    float shortest = INFINITY;
    for (float l : lengths) {
        if (l > 0) shortest = std::min(shortest, l);
    }
    return shortest;
}

} // namespace

void Panel::draw(DrawContext& ctx) {
    if (ctx.list.clippedAway()) return;
    Color border = borderColor;
    border.a *= ctx.alpha;
    const RoundedRect shape{ctx.list.view(), node().world(), node().rect().rect, cornerRadius, borderWidth,
                            ctx.tint,        border};
    if (keptShape_ != shape) {
        keptMesh_.build(shape);
        keptShape_ = shape;
    }
    keptMesh_.appendTo(ctx.list);
}

void Panel::appendRoundedRect(DrawList& list, const Affine& world, const Rect& rect, float radius,
                              const Color& fill, float borderWidth, const Color& border) {
    if (list.clippedAway()) return;
    thread_local RoundedRectMesh mesh; // its storage is reused from call to call
    mesh.build({list.view(), world, rect, radius, borderWidth, fill, border});
    mesh.appendTo(list);
}

bool RoundedRect::operator==(const RoundedRect& o) const {
    auto same = [](const Affine& p, const Affine& q) {
        return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
    };
    return same(view, o.view) && same(world, o.world) && rect == o.rect && radius == o.radius &&
           borderWidth == o.borderWidth && fill == o.fill && border == o.border;
}

void RoundedRectMesh::appendTo(DrawList& list) const {
    if (indices.empty()) return;
    list.writeMesh(nullptr, vertices.size(), indices.size(), flat, [&](DrawList::MeshWriter& mesh) {
        for (const SDL_Vertex& v : vertices) mesh.vertex({v.position.x, v.position.y}, v.color);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) mesh.triangle(indices[i], indices[i + 1], indices[i + 2]);
    });
}

namespace {

// Writes into a mesh as `DrawList::MeshWriter` does into a list.
class MeshBuilder {
public:
    explicit MeshBuilder(RoundedRectMesh& mesh) : mesh_(mesh) {}
    int vertex(Vec2 position, SDL_Color color) {
        mesh_.vertices.push_back({{position.x, position.y}, color, {0, 0}});
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }
    void triangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

private:
    RoundedRectMesh& mesh_;
};

} // namespace

void RoundedRectMesh::build(const RoundedRect& shape) {
    vertices.clear();
    indices.clear();
    const auto& [view, world, rect, radiusAsked, borderAsked, fill, border] = shape;
    float radius = radiusAsked, borderWidth = borderAsked;
    const float det = world.determinant();
    // Written so that NaN (a tween gone wrong) never reaches an int cast: a NaN size or transform
    // draws nothing, a NaN radius or border counts as none.
    if (!(rect.w > 0 && rect.h > 0) || !std::isfinite(det) || det == 0) return;
    const float half = std::min(rect.w, rect.h) / 2;
    radius = radius > 0 ? std::min(radius, half) : 0;
    borderWidth = borderWidth > 0 ? std::min(borderWidth, half) : 0;
    const bool hasBorder = borderWidth > 0 && border.a > 0;
    const float inset = hasBorder ? borderWidth : 0;
    const bool hasFill = fill.a > 0 && rect.w > 2 * inset && rect.h > 2 * inset;
    const float pixelsPerUnit = std::sqrt(std::abs(det));
    // About one segment per three pixels of arc; a sharp corner is a single point.
    const int segments =
        radius > 0 ? int(std::clamp(std::ceil(radius * pixelsPerUnit * 0.52f), 1.f, float(kMaxSegments))) : 0;

    const QuarterTurn& quarter = quarterTurn(segments);
    const Outline outer(rect, radius, radius, segments, quarter);
    const float reach = std::max(radius, inset), arc = std::max(radius - inset, 0.f);
    // No length in pixels is below the smallest stretch of the world transform (its smaller
    // singular value, at least |det| over the Frobenius norm).
    const float leastPixelsPerUnit =
        std::abs(det) / std::sqrt(world.a * world.a + world.b * world.b + world.c * world.c + world.d * world.d);
    const float thinnest = shortest({rect.w, rect.h, inset, radius, arc, rect.w - 2 * radius, rect.h - 2 * radius,
                                     rect.w - 2 * reach, rect.h - 2 * reach, rect.w - 2 * inset, rect.h - 2 * inset});
    flat = thinnest * leastPixelsPerUnit < kSliver ? FlatTriangles::Possible : FlatTriangles::None;

    const Affine toOutput = view * world;
    const Affine feather = view * Affine::scale({kFeather, kFeather}); // window pixels' fade, in output
    const NormalMap pixelNormal(world);
    const SDL_Color edge = toSdlColor(hasBorder ? border : fill);
    const SDL_Color clear = {edge.r, edge.g, edge.b, 0};
    const SDL_Color fillColor = toSdlColor(fill);
    const int n = outer.count;
    vertices.reserve(size_t(4 * outer.steps + 1));
    indices.reserve(size_t(15 * outer.steps));
    MeshBuilder mesh(*this);
    // Each point of the outline gives a solid vertex (2i) and a faded one (2i + 1), half a
    // pixel in and out.
    Vec2 first = outer.point(0), last = outer.point(n - 1);
    Vec2 before = pixelNormal({first.y - last.y, last.x - first.x});
    for (int i = 0; i < n; ++i) {
        Vec2 p = outer.point(i), next = outer.point(i + 1 == n ? 0 : i + 1);
        Vec2 after = pixelNormal({next.y - p.y, p.x - next.x}); // outward: the outline runs counter-clockwise
        Vec2 offset = feather.applyVector(miter(before, after));
        Vec2 at = toOutput.apply(p);
        mesh.vertex(at - offset, edge);
        mesh.vertex(at + offset, clear);
        before = after;
    }
    for (int i = n - 1, j = 0; j < n; i = j++) {
        mesh.triangle(2 * i, 2 * i + 1, 2 * j + 1);
        mesh.triangle(2 * i, 2 * j + 1, 2 * j);
    }
    int fillEdge = 0, m = n; // the fill's edge: the vertex of its first point (every other one), its points
    if (hasBorder) {
        // The border's inner rim (2n + 2k) and the same points in the fill's colour (2n + 2k + 1).
        const Outline inner(rect, reach, arc, segments, quarter);
        const int rim = 2 * n;
        for (int i = 0; i < inner.count; ++i) {
            Vec2 at = toOutput.apply(inner.point(i));
            mesh.vertex(at, edge);
            mesh.vertex(at, fillColor);
        }
        for (int s = outer.steps - 1, t = 0; t < outer.steps; s = t++) {
            int a = rim + 2 * inner.pointAt[size_t(s)], b = 2 * outer.pointAt[size_t(s)];
            int c = 2 * outer.pointAt[size_t(t)], d = rim + 2 * inner.pointAt[size_t(t)];
            if (b != c) mesh.triangle(a, b, c);
            if (a != d) mesh.triangle(a, c, d);
        }
        fillEdge = rim + 1;
        m = inner.count;
    }
    if (hasFill) {
        const int centre = mesh.vertex(toOutput.apply(rect.center()), fillColor);
        for (int i = m - 1, j = 0; j < m; i = j++) mesh.triangle(centre, fillEdge + 2 * i, fillEdge + 2 * j);
    }
}

} // namespace engine
