#pragma once
// A scene drawn by the software renderer into a small surface whose pixels tests read back. The
// viewport is a tenth of the reference canvas, so ten layout units are one pixel.
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::testing {

struct Rgba {
    int r, g, b, a;
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 192, kHeight = 108;

    explicit RenderFixture(std::vector<std::filesystem::path> roots = {})
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())), renderer(sdl.get(), Resources(std::move(roots))) {
        scene.setViewport({kWidth, kHeight});
    }

    // A node whose rect covers the pixels (x, y, w, h), y down from the top-left of the window.
    static Node& place(Node& parent, const char* name, float x, float y, float w, float h) {
        Node& n = parent.addChild(name);
        n.rect().anchorAt({0, 1});
        n.rect().pivot = {0, 1};
        n.rect().anchoredPosition = {x * 10, -y * 10};
        n.rect().sizeDelta = {w * 10, h * 10};
        return n;
    }

    // A full-window node to build a case under; the previous one goes with the next frame.
    Node& freshStage() {
        if (Node* old = scene.root().find("stage")) old->destroy();
        Node& stage = scene.root().addChild("stage");
        stage.rect().stretch();
        return stage;
    }

    void draw() {
        scene.step(0);
        renderer.draw(scene);
        SDL_RenderFlush(sdl.get());
    }

    Rgba at(int x, int y) const {
        Uint8 r, g, b, a;
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }

    SurfacePtr surface;
    SdlPtr<SDL_Renderer> sdl;
    Renderer renderer;
    Scene scene;
};

inline void expectColor(Rgba got, Rgba want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

} // namespace engine::testing
