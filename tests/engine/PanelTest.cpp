/*
 * Builds rounded panels and checks their triangles and their pixels. The first tests call
 * appendRoundedRect on a bare DrawList, looking for flat triangles and feeding it NaN, infinite
 * and flattening values. The rest draw through RenderFixture: one reads the pixels on both sides
 * of each panel edge, and the last compares a panel changed after its first draw with one built in
 * the changed state. That last comparison catches a mesh kept from an earlier frame that no longer
 * fits its panel.
 */
#include "RenderFixture.hpp"

#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using namespace engine;
using namespace engine::testing;

namespace {

// Absolute cross product of two sides: 0 when the corners lie on one line, 1 for (0,0), (1,0),
// (0,1). The sign is dropped because mirrored transforms reverse the winding.
float twiceArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// Panels write their triangles straight into the list, past its test for flat ones: the software
// renderer would draw any they made as lines.
TEST(Panel, MeshHasNoFlatTrianglesWhateverItsShape) {
    struct Case {
        const char* name;
        Rect rect;
        float radius, border;
        Affine world;
    };
    const Affine flipped{1.2f, 0, 0, -1.2f, 300, 300}; // y up, as node transforms map to the window
    // The shapes sit where parts of the outline shrink to nothing. A radius of 20 on a 40 square
    // leaves no straight sides, a border of 15 on a height of 30 leaves no inner height, and a
    // radius of 100 is far more than the pill can hold.
    const Case cases[] = {
        {"plain rounded", {0, 0, 40, 30}, 8, 0, flipped},
        {"border narrower than the radius", {0, 0, 40, 30}, 8, 2, flipped},
        {"border as wide as the radius", {0, 0, 40, 30}, 8, 8, flipped},
        {"border wider than the radius", {0, 0, 40, 30}, 4, 9, flipped},
        {"sharp corners with a border", {0, 0, 40, 30}, 0, 3, flipped},
        {"ring: arcs meet on every side", {0, 0, 40, 40}, 20, 6, flipped},
        {"pill with a border", {0, 0, 80, 30}, 100, 4, flipped},
        {"border fills it all", {0, 0, 40, 30}, 6, 15, flipped},
        {"thinner than a pixel", {0, 0, 40, 0.01f}, 8, 0, flipped},
        {"rotated", {0, 0, 40, 30}, 8, 10, Affine::trs({200, 200}, 30, {1.5f, -1.5f})},
        {"mirrored and stretched", {0, 0, 40, 30}, 10, 12, Affine::trs({200, 200}, -70, {-3.f, 0.4f})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        Panel::appendRoundedRect(list, c.world, c.rect, c.radius, {1, 0, 0, 1}, c.border, {0, 0, 1, 1});
        // An empty list would pass the loop below without checking anything.
        ASSERT_GT(list.triangleCount(), 0u);
        auto v = list.vertices();
        auto i = list.indices();
        for (size_t k = 0; k < i.size(); k += 3) {
            SCOPED_TRACE("triangle " + std::to_string(k / 3));
            // Checked with ASSERT, because the next line reads the vertices through these indices.
            for (size_t corner = 0; corner < 3; ++corner) ASSERT_LT(size_t(i[k + corner]), v.size());
            EXPECT_GT(twiceArea(v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position), 1e-4f);
        }
    }
}

// A NaN radius or border counts as none and the panel is still drawn, while a NaN width or
// transform, or a scale of 0 on one axis, leaves no triangles. An infinite radius must give more
// than the 12 triangles of the sharp panel, which shows that it was rounded.
TEST(Panel, BadNumbersDrawNothingOrFallBackToNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float width, radius, border;
        Affine world;
        size_t fewest, most; // triangles
    };
    // Stands for no upper limit, where the exact number of triangles is not the point.
    const size_t any = std::numeric_limits<size_t>::max();
    const Case cases[] = {
        // Two per edge of a four-point outline, four for the fill.
        {"NaN radius and border: a sharp plain panel", 40, nan, nan, {}, 12, 12},
        {"endless radius: as round as it gets", 40, inf, 0, {}, 13, any},
        {"NaN width", nan, 8, 2, {}, 0, 0},
        {"NaN transform", 40, 8, 2, {nan, 0, 0, 1, 0, 0}, 0, 0},
        {"flattened to a line", 40, 8, 2, Affine::scale({1, 0}), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        Panel::appendRoundedRect(list, c.world, {0, 0, c.width, 30}, c.radius, {1, 0, 0, 1}, c.border, {0, 0, 1, 1});
        EXPECT_GE(list.triangleCount(), c.fewest);
        EXPECT_LE(list.triangleCount(), c.most);
        // Runs for the empty cases too, so a vertex left behind without a triangle must still be
        // finite.
        for (const SDL_Vertex& v : list.vertices()) {
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        }
    }
}

class PanelEdgeTest : public RenderFixture {};

// The fade spans the pixel an edge crosses: half covered, its neighbours fully in or out. Edges sit
// 0.7 across their pixel, clear of whole pixels, as the software renderer snaps vertices to them.
TEST_F(PanelEdgeTest, EdgesFadeOverOnePixel) {
    struct Case {
        const char* name;
        Vec2 scale;
        float rotation;
    };
    // A rectangle mirrored or turned by 180 degrees about its centre covers the same area, so the
    // same pixels serve all three cases. What changes is which side of the mesh lies on which side
    // of the screen, and with mirroring also the winding.
    const Case cases[] = {{"plain", {1, 1}, 0}, {"mirrored", {-1, 1}, 0}, {"turned half round", {1, 1}, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pixels x 10.7..50.7, y 10.7..30.7, turned and scaled about their centre.
        Node& n = place(freshStage(), "panel", 10.7f, 10.7f, 40, 20);
        n.rect().pivot = {0.5f, 0.5f};
        n.rect().anchoredPosition += Vec2{200, -100};
        n.rect().scale = c.scale;
        n.rect().rotation = c.rotation;
        n.addComponent<Panel>().color = Color::rgb(0xFF0000);
        draw();
        // Each row steps outwards across one side, in the order left, right, top, bottom. The
        // other coordinate stays near the middle of the side, away from the corners.
        for (auto [inside, edge, outside] : {std::array{std::pair{11, 20}, std::pair{10, 20}, std::pair{9, 20}},
                                             std::array{std::pair{49, 20}, std::pair{50, 20}, std::pair{51, 20}},
                                             std::array{std::pair{30, 11}, std::pair{30, 10}, std::pair{30, 9}},
                                             std::array{std::pair{30, 29}, std::pair{30, 30}, std::pair{30, 31}}}) {
            SCOPED_TRACE(std::to_string(edge.first) + "," + std::to_string(edge.second));
            expectColor(at(inside.first, inside.second), {255, 0, 0, 255});
            expectColor(at(edge.first, edge.second), {128, 0, 0, 255}, 20);
            expectColor(at(outside.first, outside.second), {0, 0, 0, 255});
        }
    }
}

class PanelKeptMeshTest : public RenderFixture {
protected:
    // Holds copies, so one frame can still be compared after later draws have refilled the
    // renderer's list and the surface.
    struct Frame {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Uint8> pixels;
    };
    // The pixel copy takes pitch times height bytes, because a surface row can be longer than its
    // visible pixels.
    Frame drawFrame() {
        draw();
        const DrawList& list = renderer.drawList();
        auto* pixels = static_cast<const Uint8*>(surface->pixels);
        return {{list.vertices().begin(), list.vertices().end()},
                {list.indices().begin(), list.indices().end()},
                {pixels, pixels + size_t(surface->pitch) * kHeight}};
    }
    // Vertices are compared byte by byte, so the smallest rounding difference counts as a change.
    // The sizes are compared first, which keeps memcmp within both arrays.
    static bool sameMesh(const Frame& a, const Frame& b) {
        return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
               std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(SDL_Vertex)) == 0;
    }
};

// A panel drawn again after a change matches one built afresh in the changed state, in its
// triangles and in its pixels; unchanged, it draws the same again.
TEST_F(PanelKeptMeshTest, FollowsEveryChangeOfWhatItIsMadeFrom) {
    struct Case {
        const char* name;
        // Applied either to a panel that has already been drawn or to a new one before its first
        // draw; both must end up the same.
        std::function<void(Node&, Panel&)> change;
    };
    const Case cases[] = {
        {"unchanged", [](Node&, Panel&) {}},
        {"moved", [](Node& n, Panel&) { n.rect().anchoredPosition += Vec2{37, -12}; }},
        {"resized", [](Node& n, Panel&) { n.rect().sizeDelta += Vec2{80, 45}; }},
        {"turned", [](Node& n, Panel&) { n.rect().rotation = 20; }},
        {"recoloured", [](Node&, Panel& p) { p.color = Color::rgb(0x6BE9BE); }},
        {"faded by its group", [](Node& n, Panel&) { n.getComponent<Group>()->alpha = 0.4f; }},
        {"rounder", [](Node&, Panel& p) { p.cornerRadius = 9; }},
        {"wider border", [](Node&, Panel& p) { p.borderWidth = 4; }},
        {"border recoloured", [](Node&, Panel& p) { p.borderColor = Color::rgb(0xD5E26C); }},
    };
    // Builds the same panel on a fresh stage each time and applies the change before anything is
    // drawn. The Group is there for the fading case, which dereferences it.
    auto make = [&](const std::function<void(Node&, Panel&)>& change) -> std::pair<Node*, Panel*> {
        Node& n = place(freshStage(), "panel", 20.3f, 15.6f, 60, 40);
        n.addComponent<Group>();
        auto& panel = n.addComponent<Panel>();
        panel.color = Color::rgb(0xBAFBFF);
        panel.cornerRadius = 5;
        panel.borderWidth = 2;
        panel.borderColor = Color::rgb(0x79A3A6);
        change(n, panel);
        return {&n, &panel};
    };
    make([](Node&, Panel&) {});
    // Baseline for the last check in the loop: the mesh of the panel as it is built, with no
    // change.
    const Frame unchanged = drawFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [node, panel] = make([](Node&, Panel&) {});
        // The result is dropped; the draw is needed so that the panel has already made a mesh from
        // its old state when the change comes. Without it both sides would be first draws and the
        // comparison would prove nothing.
        drawFrame();
        c.change(*node, *panel);
        const Frame kept = drawFrame();
        // Same change, but made before the first draw, so no earlier mesh can play a part.
        make(c.change);
        const Frame fresh = drawFrame();
        EXPECT_TRUE(sameMesh(kept, fresh));
        EXPECT_TRUE(kept.pixels == fresh.pixels);
        // Every case but "unchanged" must also differ from the baseline. Otherwise a change that
        // never reached the mesh would pass the two checks above, as both panels would look alike.
        EXPECT_EQ(sameMesh(kept, unchanged), std::string(c.name) == "unchanged");
    }
}

} // namespace
