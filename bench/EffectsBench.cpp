// The blurred backdrop's cost with the software renderer, at 1920 x 1080 and 3840 x 2160 (its
// capture and blur have the same size at both): a frame behind an open modal's opaque backdrop,
// which draws the screen only into the capture, against the same screen without it; and what a
// translucent backdrop (its opening and closing ramps) adds to the screen's frame. And the camera
// effect's cost at 1920 x 1080 over the same screen with all four parameters on (the title's glitch
// with a shake).
#include "engine/app/App.hpp"
#include "engine/effects/BlurredBackdrop.hpp"
#include "engine/effects/CameraEffect.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/text/Text.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace engine;

// A screen's worth of rounded cards, pictures and labels.
void buildScreen(Node& root) {
    const char* pictures[] = {"Images/gallery/hen", "Images/gallery/heart", "Images/gallery/leaf"};
    for (int i = 0; i < 60; ++i) {
        Node& card = root.addChild("card");
        card.rect().anchorAt({float(i % 10) / 10.f + 0.05f, float(i / 10) / 6.f + 0.08f});
        card.rect().sizeDelta = {170, 150};
        auto& panel = card.addComponent<Panel>();
        panel.color = Color::rgb(i % 2 ? 0x6BE9BE : 0x79A3A6);
        panel.cornerRadius = 24;
        Node& icon = card.addChild("icon");
        icon.rect().sizeDelta = {90, 90};
        icon.addComponent<Image>(pictures[i % 3]);
        Node& caption = card.addChild("caption");
        caption.rect().sizeDelta = {160, 30};
        caption.rect().anchoredPosition = {0, -60};
        caption.addComponent<Text>().setText("Card " + std::to_string(i));
    }
}

struct Stage {
    App app;
    BlurredBackdrop* backdrop = nullptr;

    Stage(int width, int height, float multiplier, bool camera = false)
        : app(options(width, height), Resources({HF_BUILD_DIR "/assets"})) {
        app.renderer().clearColor = Color::rgb(0x023738);
        Node* screen = &app.scene().root();
        if (camera) {
            screen = &screen->addChild("camera");
            screen->rect().stretch();
            auto& effect = screen->addComponent<effects::CameraEffect>();
            effect.background = app.renderer().clearColor;
            effect.set(effects::CameraEffect::kChromAberrAmount, 0.04f);
            effect.set(effects::CameraEffect::kGlitchAmount, 0.4f);
            effect.set(effects::CameraEffect::kFlickerAlpha, 0.931f);
            effect.set(effects::CameraEffect::kShakeUvSpeed, 10);
        }
        buildScreen(*screen);
        if (multiplier > 0) {
            Node& layer = app.scene().root().addChild("modal");
            layer.rect().stretch();
            backdrop = &layer.addComponent<BlurredBackdrop>();
            backdrop->intensity = 1;
            backdrop->multiplier = multiplier;
        }
        drawFrame(); // pictures rasterised, textures made
    }
    static AppOptions options(int width, int height) {
        AppOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        return o;
    }
    void drawFrame() {
        app.scene().step(kFixedStep);
        app.renderer().draw(app.scene());
        app.renderer().rasterise(); // headless runs rasterise on demand only
        SDL_RenderFlush(app.renderer().sdl());
    }
};

double drawMs(benchmark::State& state, int width, int height, float multiplier, bool camera = false) {
    Stage stage(width, height, multiplier, camera);
    if (!stage.app.ok()) {
        state.SkipWithError("no headless renderer");
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) stage.drawFrame();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / double(state.iterations());
}

// 0: no backdrop; 0.99: a backdrop that lets the screen through, so the screen is drawn whole
// and the difference is the backdrop's own work; 1: opaque, the screen drawn only into the capture.
double plain1080 = 0, plain2160 = 0;

void Plain1080(benchmark::State& state) { plain1080 = drawMs(state, 1920, 1080, 0); }
void Blurred1080(benchmark::State& state) {
    double ms = drawMs(state, 1920, 1080, 0.99f);
    bench::figure("blur_ramp_extra_ms", ms - plain1080, "ms");
}
void OpenModal1080(benchmark::State& state) {
    // Everything the blur does in a frame: the capture, the blur and the copy over the window.
    double ms = drawMs(state, 1920, 1080, 1);
    bench::figure("blur_frame_ms", ms, "ms");
    bench::figure("plain_screen_frame_ms", plain1080, "ms");
}
void Camera1080(benchmark::State& state) {
    // What the effect adds to the screen's frame: the capture and its copies over the window.
    bench::figure("camera_effect_ms", drawMs(state, 1920, 1080, 0, true) - plain1080, "ms");
}
void Plain2160(benchmark::State& state) { plain2160 = drawMs(state, 3840, 2160, 0); }
void Blurred2160(benchmark::State& state) {
    double ms = drawMs(state, 3840, 2160, 0.99f);
    bench::figure("blur_ramp_extra_2160p_ms", ms - plain2160, "ms");
}

void OpenModal2160(benchmark::State& state) {
    bench::figure("blur_frame_2160p_ms", drawMs(state, 3840, 2160, 1), "ms");
    bench::figure("plain_screen_frame_2160p_ms", plain2160, "ms");
}

BENCHMARK(Plain1080)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Blurred1080)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(OpenModal1080)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Camera1080)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Plain2160)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(Blurred2160)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(OpenModal2160)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace
