#pragma once
// A filled rectangle over the node's rect, with rounded corners and an optional border; edges are
// smoothed by a half-pixel fade so rotated and rounded panels do not look jagged.
#include "engine/render/Graphic.hpp"

#include <optional>
#include <vector>

namespace engine {

// What a rounded rectangle's triangles are made from; `view` is the draw list's.
struct RoundedRect {
    Affine view, world;
    Rect rect; // in the space `world` maps to pixels
    float radius = 0, borderWidth = 0;
    Color fill, border;
    bool operator==(const RoundedRect&) const;
};

// A rounded rectangle's triangles in output pixels, indices counting from its first vertex.
struct RoundedRectMesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    FlatTriangles flat = FlatTriangles::None;

    void build(const RoundedRect& shape);
    void appendTo(DrawList& list) const;
};

class Panel : public Graphic {
public:
    float cornerRadius = 0; // node units; clamped to half the shorter side
    float borderWidth = 0;  // node units, drawn inside the rect
    Color borderColor{0, 0, 0, 1};

    void draw(DrawContext& ctx) override;

    // The same shape for any drawable (shadows, highlights): `rect` in the space `world` maps to pixels.
    static void appendRoundedRect(DrawList& list, const Affine& world, const Rect& rect, float radius,
                                  const Color& fill, float borderWidth = 0, const Color& border = {});

private:
    // Built again only when what it is made from changes: most panels stay put frame after frame,
    // and copying their triangles costs a fraction of making them.
    std::optional<RoundedRect> keptShape_;
    RoundedRectMesh keptMesh_;
};

} // namespace engine
