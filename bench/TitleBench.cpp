// The title screen with its camera glitch on, in the running game: update, layout and draw list
// per frame against the 120 Hz budget (the post effect's own pixels are bench/EffectsBench.cpp's).
#include "engine/app/App.hpp"
#include "engine/effects/CameraEffect.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/title/TitleScreen.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

using namespace engine;
using effects::CameraEffect;

void FrameOfTheGlitchingTitle(benchmark::State& state) {
    bench::HeadlessGame headless("hf-bench-title");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    game::TitleScreen& title = *headless.game->controller().titleScreen;
    CameraEffect& camera = *title.cameraEffect;
    // Held on: the title's own loop would put it to rest after 1.4 s.
    auto glitch = [&] {
        camera.set(CameraEffect::kChromAberrAmount, 0.04f);
        camera.set(CameraEffect::kGlitchAmount, 0.4f);
        camera.set(CameraEffect::kFlickerAlpha, 0.931f);
    };
    for (int i = 0; i < 120; ++i) app.frame(kFixedStep);

    DrawList list;
    Scene& s = app.scene();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        s.step(kFixedStep);
        glitch();
        app.renderer().build(s.root(), list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!camera.capturedLastFrame()) {
        state.SkipWithError("the title's camera effect did not draw");
        return;
    }
    const double perFrame = elapsed.count() / double(state.iterations());
    bench::figure("title_glitch_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("title_glitch_frame_ms", perFrame * 1000, "ms");
    std::filesystem::remove_all(headless.data);
}
BENCHMARK(FrameOfTheGlitchingTitle)->Unit(benchmark::kMillisecond);

} // namespace
