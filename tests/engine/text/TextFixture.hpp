#pragma once
// Text drawn by the software renderer into a surface that tests read back or save, with the fonts
// and icons of the build's assets.
#include "engine/platform/Resources.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextMesh.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::testing {

inline Resources buildAssets() { return Resources({HF_BUILD_DIR "/assets"}); }

// The fonts of the build, shared by every test of the binary.
inline FontLibrary& testFonts() {
    static FontLibrary fonts(buildAssets());
    return fonts;
}

struct Canvas {
    Canvas(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)), atlas(std::make_unique<GlyphAtlas>(renderer, testFonts())) {}
    ~Canvas() {
        atlas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void clear(Color c) {
        SDL_SetRenderDrawColor(renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
        SDL_RenderClear(renderer);
    }
    void draw(const std::vector<TextQuad>& quads) {
        atlas->upload();
        for (const TextQuad& q : quads) {
            SDL_Vertex v[4];
            const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.w, v1 = q.uv.y + q.uv.h;
            const SDL_FPoint uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
            SDL_Color c{Uint8(q.color.r * 255 + 0.5f), Uint8(q.color.g * 255 + 0.5f), Uint8(q.color.b * 255 + 0.5f),
                        Uint8(q.color.a * 255 + 0.5f)};
            for (int i = 0; i < 4; ++i) v[i] = {{q.corners[i].x, q.corners[i].y}, c, uv[i]};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, atlas->texture(q.page), v, 4, indices, 6);
        }
        SDL_RenderFlush(renderer);
    }
    SDL_Color at(int x, int y) const {
        SDL_Color c;
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<GlyphAtlas> atlas;
};

} // namespace engine::testing
