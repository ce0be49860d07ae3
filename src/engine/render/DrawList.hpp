#pragma once
// One frame's geometry: coloured, optionally textured triangles in window pixels (y down), kept in
// the order they are added and grouped into batches that share a texture and a clip, so that
// submitting costs one SDL_RenderGeometry call per batch.
//
// Drawables (see Graphic.hpp) append to it while the renderer walks the scene:
//   list.addQuad(texture, corners, uvs, colours)   a textured quad, e.g. one glyph from an atlas
//   list.addRect(world, rect, colour)              a node-space rectangle, untextured
//   list.addMesh(texture, vertices, indices)       any triangles (rounded panels, rings)
// A null texture means plain colour. Textures are not owned: they must live until `submit`.
// Positions are window pixels; `setView` maps them elsewhere (into a render target).
#include "engine/math/Math.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Vertex {
    Vec2 position; // window pixels
    Color color;
    Vec2 uv; // 0..1 over the texture; ignored without one
};

class DrawList {
public:
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool clipped = false;
        SDL_Rect clip{};
        int firstVertex = 0; // indices count from here
        int firstIndex = 0;
        int indexCount = 0;
    };

    void clear();

    // Maps every position added from now on, and every clip pushed (default: identity).
    void setView(const Affine& view) { view_ = view; }
    const Affine& view() const { return view_; }

    // Triangles: `indices` index into `vertices` (three per triangle).
    void addMesh(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // A quad with corners in order (e.g. bottom-left, top-left, top-right, bottom-right): per-corner
    // uvs and colours.
    void addQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4]);
    // Same, one colour; `uv` is the texture area as (u0, v0, width, height) with v0 at the top.
    void addQuad(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, const Color& color);
    // The node-space rectangle `rect` (y up) mapped by `world`; `uv` as above.
    void addRect(const Affine& world, const Rect& rect, const Color& color, SDL_Texture* texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1});

    // Clips everything added until the matching pop to the quad `corners` (window pixels, convex,
    // in order), intersected with the clips already pushed. Axis-aligned quads become the
    // renderer's clip rectangle; rotated ones clip the triangles themselves.
    void pushClip(const Vec2 corners[4]);
    void popClip();
    // True while the clips pushed leave nothing visible: callers may skip their geometry.
    bool clippedAway() const;

    // Draws every batch, then restores the renderer's clip to none.
    void submit(SDL_Renderer* renderer) const;

    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    struct Clip {
        Rect rect;                       // intersection of all axis-aligned clips, in output pixels
        std::vector<std::array<Vec2, 4>> quads; // rotated clips, in output pixels
    };
    const Clip* currentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }
    Batch& batchFor(SDL_Texture* texture);
    void appendClipped(std::span<const Vertex> vertices, std::span<const int> indices, const Clip& clip,
                       int firstVertex);
    void appendVertex(const Vertex& v);

    Affine view_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::vector<Clip> clips_;
    std::vector<Vertex> scratch_;
};

} // namespace engine
