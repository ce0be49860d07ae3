#include "engine/render/Image.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::draw(DrawContext& ctx) {
    Vec2 box = pixelSize();
    SDL_Texture* drawn = texture;
    float aspect = 1;
    Rect r = node().rect().rect;
    if (drawn) {
        int w = 0, h = 0;
        SDL_QueryTexture(drawn, nullptr, nullptr, &w, &h);
        aspect = h > 0 ? float(w) / float(h) : 1.f;
    } else if (trimmed) {
        if (path.empty()) return;
        const auto& picture = ctx.textures.getTrimmed(slot_, path, box);
        // A layer that cannot be read is left out (the cache logged it): a checker over the whole
        // canvas would hide everything under it.
        if (picture.placeholder) return;
        // The part's fractions run from the picture's top-left; the rect's y runs up.
        const Rect& part = picture.content;
        r = {r.x + part.x * r.w, r.y + (1 - part.y - part.h) * r.h, part.w * r.w, part.h * r.h};
        ctx.list.addRect(node().world(), r, ctx.tint, picture.texture);
        return;
    } else {
        if (path.empty()) return;
        using Fit = TextureCache::Fit;
        Vec2 raster = box;
        if (rasterScale > 1) {
            const Vec2 own = node().rect().scale;
            if (own.x != 0) raster.x = std::max(box.x, box.x / std::abs(own.x) * rasterScale);
            if (own.y != 0) raster.y = std::max(box.y, box.y / std::abs(own.y) * rasterScale);
        }
        const auto& picture = ctx.textures.get(slot_, path, raster, preserveAspect ? Fit::Inside : Fit::Stretch);
        drawn = picture.texture;
        aspect = picture.aspect();
    }
    if (preserveAspect && box.x > 0 && box.y > 0) {
        // Fitted in pixels, so a node scaled unevenly still shows the picture's true shape.
        float boxAspect = box.x / box.y;
        Vec2 centre = r.center();
        if (boxAspect > aspect) r.w *= aspect / boxAspect;
        else r.h *= boxAspect / aspect;
        r.x = centre.x - r.w / 2;
        r.y = centre.y - r.h / 2;
    }
    ctx.list.addRect(node().world(), r, ctx.tint, drawn);
}

} // namespace engine
