#pragma once
// One frame's geometry: coloured, optionally textured triangles in window pixels (y down), kept in
// the order they are added and grouped into batches that share a texture and a clip, so that
// submitting costs one SDL_RenderGeometry call per batch.
//
// Drawables (see Graphic.hpp) append to it while the renderer walks the scene:
//   list.addQuad(texture, corners, uvs, colours)   a textured quad, e.g. one glyph from an atlas
//   list.addRect(world, rect, colour)              a node-space rectangle, untextured
//   list.addMesh(texture, vertices, indices)       any triangles
//   list.writeMesh(texture, ..., write)            triangles written straight into the list (panels)
//   list.addHook(hook, hidesBehind)                work done when submitting reaches this place
//   list.openSpan(hook) ... list.closeSpan(at)     a hook that draws the batches in between (post effects)
// A null texture means plain colour. Textures are not owned: they must live until `submit`.
// Positions are window pixels; `setView` maps them elsewhere (into a render target).
#include "engine/math/Math.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct Vertex {
    Vec2 position; // window pixels
    Color color;
    Vec2 uv; // 0..1 over the texture; ignored without one
};

// Channels to bytes, rounded; NaN reads as 0.
inline uint8_t toByte(float v) { return static_cast<uint8_t>(std::min(1.f, std::max(0.f, v)) * 255.f + 0.5f); }
inline SDL_Color toSdlColor(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

class DrawList;

// Work that runs while a list is submitted, at the place in the list where it was added: a
// blurred backdrop captures there what the batches before it drew. Hooks are not owned: they
// must live until `submit`.
class SubmitHook {
public:
    virtual ~SubmitHook() = default;
    // Prepares while `list` is submitted to `renderer`, in list order (also when a later hook
    // hides it); `batch` is the hook's own batch, so the batches before it are what lies behind.
    // The renderer's target and scale are the hook's to restore.
    virtual void run(SDL_Renderer* renderer, const DrawList& list, size_t batch) = 0;
    // Draws what `run` prepared, its positions mapped by `map`, under the clip set: in its place
    // (identity), and in a later hook's capture of what lies behind that one.
    virtual void replay(SDL_Renderer* /*renderer*/, const Affine& /*map*/) {}
};

// Whether a mesh may hold triangles of (next to) no area. The software renderer draws those as lines,
// so the list leaves them out, unless the mesh's maker knows it has none and spares it the test.
enum class FlatTriangles { Possible, None };

class DrawList {
public:
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool clipped = false;
        SDL_Rect clip{};
        int firstVertex = 0; // indices count from here
        int firstIndex = 0;
        int indexCount = 0;
        SubmitHook* hook = nullptr; // a hook's batch holds no triangles
        // A hook whose next batches cover the whole output opaquely: nothing before it is seen,
        // so submitting starts at the last such hook.
        bool hidesBehind = false;
        // A span's hook: the empty batch that closes its span (0: no span).
        size_t spanClose = 0;
    };

    void clear();

    // Maps every position added from now on, and every clip pushed (default: identity).
    void setView(const Affine& view) { view_ = view; }
    const Affine& view() const { return view_; }

    // Triangles: `indices` index into `vertices` (three per triangle).
    void addMesh(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

    // Appends one mesh without the `Vertex` copy of `addMesh`. Positions are output pixels (`view()`
    // already applied), colours are converted by the caller once each; indices count from the
    // mesh's own first vertex.
    class MeshWriter {
    public:
        int vertex(Vec2 position, SDL_Color color, Vec2 uv = {}) {
            assert(vertex_ != vertexEnd_);
            *vertex_++ = {{position.x, position.y}, color, {uv.x, uv.y}};
            return count_++;
        }
        void triangle(int a, int b, int c) {
            assert(indexEnd_ - index_ >= 3);
            *index_++ = base_ + a;
            *index_++ = base_ + b;
            *index_++ = base_ + c;
        }

    private:
        friend class DrawList;
        MeshWriter(SDL_Vertex* vertices, size_t maxVertices, int* indices, size_t maxIndices, int base)
            : vertex_(vertices), vertexEnd_(vertices + maxVertices), index_(indices), indexEnd_(indices + maxIndices),
              base_(base) {}
        SDL_Vertex* vertex_;
        SDL_Vertex* vertexEnd_;
        int* index_;
        int* indexEnd_;
        int base_;
        int count_ = 0;
    };
    // Calls `write(MeshWriter&)` unless the clips leave nothing visible; at most `maxVertices` and
    // `maxIndices` are written, and nothing else may be added to the list meanwhile (the writer
    // points into its storage). Under a rotated clip the mesh is written aside and clipped after.
    template <class Write>
    void writeMesh(SDL_Texture* texture, size_t maxVertices, size_t maxIndices, FlatTriangles flat, Write&& write) {
        if (clippedAway()) return;
        MeshWriter writer = beginMesh(texture, maxVertices, maxIndices);
        write(writer);
        endMesh(writer.vertex_, writer.index_, flat); // by value, so the writer can live in registers
    }
    // A quad with corners in order (e.g. bottom-left, top-left, top-right, bottom-right): per-corner
    // uvs and colours.
    void addQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color colors[4]);
    // Same, one colour; `uv` is the texture area as (u0, v0, width, height) with v0 at the top.
    void addQuad(SDL_Texture* texture, const Vec2 corners[4], const Rect& uv, const Color& color);
    // The node-space rectangle `rect` (y up) mapped by `world`; `uv` as above.
    void addRect(const Affine& world, const Rect& rect, const Color& color, SDL_Texture* texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1});

    // Runs `hook` when submitting gets here (unless the clips leave nothing visible). `hidesBehind`:
    // what the caller adds next covers the whole output opaquely.
    void addHook(SubmitHook& hook, bool hidesBehind = false);
    // A hook that takes over the batches added until `closeSpan(at)` with what `openSpan` returned
    // (a post effect over a subtree): submitting runs the hooks inside, then this one, whose run
    // draws them where it likes (`submitMapped` up to the closing batch), then replays it in their
    // place and skips them. Returns SIZE_MAX, and closing it does nothing, when the clips leave
    // nothing visible. Opaque hooks inside stop hiding what is behind them: that would be the span.
    size_t openSpan(SubmitHook& hook);
    void closeSpan(size_t at);

    // Clips everything added until the matching pop to the quad `corners` (window pixels, convex,
    // in order), intersected with the clips already pushed. Axis-aligned quads become the
    // renderer's clip rectangle; rotated ones clip the triangles themselves.
    void pushClip(const Vec2 corners[4]);
    void popClip();
    // True while the clips pushed leave nothing visible: callers may skip their geometry.
    bool clippedAway() const;
    // The output's extent in output pixels (the window, a render target); what lies beyond it
    // counts as clipped away for `culled`. None until set; kept by `Renderer::build`.
    void setOutputArea(const Rect& area) { outputArea_ = area; }
    const std::optional<Rect>& outputArea() const { return outputArea_; }
    // Whether the quad `corners` (window pixels) lies wholly outside the clips pushed or the
    // output area, by more than the half-pixel fades at the edges of drawn shapes: its geometry
    // would not show.
    bool culled(const Vec2 corners[4]) const;
    bool clipped() const { return !clips_.empty(); }

    // Draws every batch and runs and replays the hooks, then restores the renderer's clip to none.
    void submit(SDL_Renderer* renderer) const;
    // Draws the batches before `endBatch` again with every position and clip mapped by `map` (a
    // scale and an offset: into a smaller capture), hooks replayed; the mapped vertices go
    // through `scratch`. A span closed before `endBatch` is replayed as its hook; one that reaches
    // it (the span being captured, or one around the caller) is drawn batch by batch. Restores the
    // clip to none.
    void submitMapped(SDL_Renderer* renderer, size_t endBatch, const Affine& map, std::vector<SDL_Vertex>& scratch) const;

    const std::vector<Batch>& batches() const { return batches_; }
    std::span<const SDL_Vertex> vertices() const { return vertices_.used(); }
    std::span<const int> indices() const { return indices_.used(); }
    size_t triangleCount() const { return indices_.size / 3; }

private:
    // Storage that only grows, so that most meshes find their room already made: the first `size`
    // elements are in use.
    template <class T>
    struct Store {
        std::vector<T> items;
        size_t size = 0;

        T* room(size_t n) {
            if (size + n > items.size()) items.resize(std::max(size + n, 2 * items.size()));
            return items.data() + size;
        }
        void setEnd(const T* end) { size = static_cast<size_t>(end - items.data()); }
        std::span<const T> used() const { return {items.data(), size}; }
    };

    struct Clip {
        Rect rect;                       // intersection of all axis-aligned clips, in output pixels
        std::vector<std::array<Vec2, 4>> quads; // rotated clips, in output pixels
    };
    const Clip* currentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }
    // The first batch worth drawing of those before `endBatch`: the last hook that hides what is
    // behind it, or 0.
    size_t firstSeen(size_t endBatch) const;
    int vertexEnd(size_t batch) const;
    // Runs the hooks of the span opened at `at`, inner spans' first, then its own.
    void runSpan(SDL_Renderer* renderer, size_t at) const;
    Batch& batchFor(SDL_Texture* texture);
    MeshWriter beginMesh(SDL_Texture* texture, size_t maxVertices, size_t maxIndices);
    void endMesh(const SDL_Vertex* vertexEnd, const int* indexEnd, FlatTriangles flat);
    void dropFlatTriangles(size_t firstIndex, int firstVertex);
    void appendClipped(const Clip& clip, int firstVertex);
    void writeQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const SDL_Color colors[4]);

    Affine view_{};
    std::optional<Rect> outputArea_;
    Store<SDL_Vertex> vertices_;
    Store<int> indices_;
    std::vector<Batch> batches_;
    std::vector<Clip> clips_;
    // The mesh being written: where its indices begin, and whether it goes aside to be clipped.
    size_t meshFirstIndex_ = 0;
    bool meshAside_ = false;
    // The last batch closes a span: nothing may join it.
    bool sealed_ = false;
    Store<SDL_Vertex> asideVertices_;
    Store<int> asideIndices_;
};

} // namespace engine
