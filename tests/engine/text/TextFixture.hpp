#pragma once
// Texts as nodes of a scene, drawn by the engine's renderer with the software backend into a
// surface that tests read back or save, with the fonts and icons of the build's assets.
#include "engine/platform/Resources.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/Text.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::testing {

inline Resources buildAssets() { return Resources({HF_BUILD_DIR "/assets"}); }

// The shared fonts, read from the build's assets.
inline FontLibrary& testFonts() {
    FontLibrary::configureShared(buildAssets());
    return FontLibrary::shared();
}

class TextStage {
public:
    // A window of `w` x `h` pixels; with 1920 x 1080 or more one reference unit is one pixel.
    TextStage(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())), renderer(sdl.get(), buildAssets()) {
        testFonts();
        scene.setViewport({float(w), float(h)});
        renderer.clearColor = Color::rgb(0x023738);
    }

    // A text whose rect's top-left corner is (x, y) pixels from the window's top-left.
    Text& place(const std::string& markup, float x, float y, float w, float h, float size = 30) {
        Node& n = scene.root().addChild("text" + std::to_string(scene.root().childCount()));
        n.rect().anchorAt({0, 1});
        n.rect().pivot = {0, 1};
        float s = scene.canvasScale();
        n.rect().anchoredPosition = {x / s, -y / s};
        n.rect().sizeDelta = {w / s, h / s};
        Text& t = n.addComponent<Text>();
        t.setText(markup);
        t.setFontSize(size);
        t.color = Color::rgb(0xBAFBFF);
        scene.layout();
        return t;
    }

    void draw() {
        scene.step(0);
        renderer.draw(scene);
        SDL_RenderFlush(sdl.get());
    }

    SDL_Color at(int x, int y) const {
        SDL_Color c;
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Pixels in the box whose green channel passes `level` (the text colour is light, the ground dark).
    int inkIn(int x0, int y0, int x1, int y1, int level = 0x90) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(surface->h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(surface->w, x1); ++x) n += at(x, y).g > level;
        return n;
    }

    SurfacePtr surface;
    SdlPtr<SDL_Renderer> sdl;
    Renderer renderer;
    Scene scene;
};

} // namespace engine::testing
