#pragma once
// A picture over the node's rect, tinted by `color`: a packaged picture by resource path
// ("Images/gallery/hen"), or a texture of the caller's (a render target's).
#include "engine/render/Graphic.hpp"
#include "engine/render/TextureCache.hpp"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string path) : path(std::move(path)) {}

    std::string path;
    // Drawn instead of `path` when set; not owned, it must outlive the image.
    SDL_Texture* texture = nullptr;
    // Fits the picture inside the rect, centred, instead of stretching it over the rect.
    bool preserveAspect = false;
    // Keeps only the picture's opaque part in memory and draws it where it lies in the rect: for
    // SVGs that draw a little on a large transparent canvas. Stretched; `preserveAspect` is ignored.
    // A picture that cannot be read draws nothing (one log line), not the checker.
    bool trimmed = false;
    // An SVG is rasterised at least for the size the node would draw at this scale of its own: a
    // picture that an animation scales up to it gets that raster on its first frame, not a new one
    // on each frame it grows.
    float rasterScale = 1;

    void draw(DrawContext& ctx) override;

private:
    TextureCache::Slot slot_; // where `path` was found last time
};

} // namespace engine
