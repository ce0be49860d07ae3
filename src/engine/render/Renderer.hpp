#pragma once
// Draws a scene through SDL_Renderer: walks the tree into a DrawList, then submits it.
//
// Order: the drawing order of engine/scene/DrawOrder.hpp (tree order, canvases with `overrideSorting`
// lifted above it by `sortOrder`); a disabled Canvas switches its subtree's drawing off. `RectMask`
// clips its subtree, a lifted canvas inside it included. Opacity is the graphic's colour alpha times
// `Group::effectiveAlpha`.
#include "engine/platform/Resources.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/TextureCache.hpp"

#include <SDL.h>

namespace engine {

class Node;
class Scene;

class Renderer {
public:
    // Does not own `sdl`; it must outlive the renderer.
    Renderer(SDL_Renderer* sdl, Resources resources);
    // Also lets go of the renderer's glyph atlas.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return sdl_; }
    TextureCache& textures() { return textures_; }

    // Clears to `clearColor`, then draws the scene's tree. Presenting is the caller's. With
    // `rasteriseOnDemand` only the draw list is built; its pixels follow when they are read.
    void draw(Scene& scene);
    // Headless runs read pixels only now and then (screenshots, pixel checks), and the software
    // renderer's rasterising is most of a frame.
    bool rasteriseOnDemand = false;
    // Clears and draws the list of the last `draw` unless that is done already.
    void rasterise();
    // How many lists `draw` has rasterised.
    uint64_t rasterisedFrames() const { return rasterisedFrames_; }
    // The subtree of `root` into `out` (cleared first, its view kept). `root`'s own active flag and
    // canvas switch are ignored, so a hidden subtree can be drawn into a render target; groups above
    // `root` are not applied, its own are.
    void build(Node& root, DrawList& out);
    void submit(const DrawList& list);

    // The pixels of the current output (the window, or the headless surface), as an RGBA surface;
    // the last `draw` is rasterised first.
    SurfacePtr readPixels();
    static void setDrawColor(SDL_Renderer* sdl, const Color& color);

    // The list of the last `draw`, for tests and benchmarks.
    const DrawList& drawList() const { return list_; }

    Color clearColor{0, 0, 0, 1};
    // Whether drawables may draw through render targets (blurred backdrops do). Starts as the
    // device's answer; set it false where targets are missing or misbehave, and effects fall back.
    bool renderTargets = true;

private:
    SDL_Renderer* sdl_;
    TextureCache textures_;
    DrawList list_;
    bool rasterised_ = true;
    uint64_t rasterisedFrames_ = 0;
};

} // namespace engine
