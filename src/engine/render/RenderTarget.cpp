/*
 * Draws a node's subtree into a texture, using a draw list of its own that is submitted while the
 * texture is SDL's current target. If the texture could not be created, the error is logged and
 * later draws do nothing.
 */
#include "engine/render/RenderTarget.hpp"

#include "engine/platform/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

RenderTarget::RenderTarget(SDL_Renderer* renderer, int width, int height)
    : texture_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height)),
      width_(width), height_(height) {
    if (!texture_) {
        Log::errorf("RenderTarget: cannot create ", width, "x", height, ": ", SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
}

void RenderTarget::draw(Renderer& renderer, Node& root, const Rect& area, const Color& clear) {
    if (!texture_ || area.w <= 0 || area.h <= 0) return;
    SDL_Renderer* sdl = renderer.sdl();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, texture_.get());
    Renderer::setDrawColor(sdl, clear);
    SDL_RenderClear(sdl);
    DrawList list;
    // The translation applies first, then the scale: with an area of 200x100 at (100, 50) and a
    // 400x200 texture, window point (150, 75) becomes (50, 25), then (100, 50).
    list.setView(Affine::scale({float(width_) / area.w, float(height_) / area.h}) * Affine::translate({-area.x, -area.y}));
    list.setOutputArea({0, 0, float(width_), float(height_)});
    renderer.build(root, list);
    renderer.submit(list);
    SDL_SetRenderTarget(sdl, previous);
}

} // namespace engine
