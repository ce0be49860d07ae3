// Cost of pointer input on a scene the size of the game's: four screens of 250 controls each, with
// groups and a masked scroll list. One pointer move is a hit test through the whole drawing order
// plus hover bookkeeping; the figure is the share of a 60 fps frame that ten moves take.
#include "engine/input/HitTest.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerHandler.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/scene/Scene.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct Quiet : engine::PointerHandler {
    Quiet() : PointerHandler(engine::PointerEvents::all()) {}
};

void buildScreens(engine::Scene& scene) {
    using namespace engine;
    for (int s = 0; s < 4; ++s) {
        Node& screen = scene.root().addChild("screen" + std::to_string(s));
        screen.rect().stretch();
        screen.addComponent<Group>();
        Node& list = screen.addChild("list");
        list.rect().sizeDelta = {600, 800};
        list.addComponent<RectMask>();
        for (int i = 0; i < 250; ++i) {
            Node& control = (i % 2 ? list : screen).addChild("control" + std::to_string(i));
            control.rect().sizeDelta = {80, 40};
            control.rect().anchoredPosition = {float(i % 20) * 90 - 900, float(i / 20) * 60 - 400};
            control.addComponent<Quiet>();
            control.addChild("label");
        }
    }
    scene.layout();
}

template <typename Body> double nanosPerIteration(benchmark::State& state, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(state.iterations());
}

void HitTest(benchmark::State& state) {
    engine::Scene scene;
    buildScreens(scene);
    int i = 0;
    double ns = nanosPerIteration(state, [&] {
        benchmark::DoNotOptimize(engine::hitTest(scene.root(), {float(i++ % 1920), 540}));
    });
    bench::figure("hit_test_us", ns / 1000, "us");
}

void PointerMoves(benchmark::State& state) {
    engine::Scene scene;
    engine::Input input;
    buildScreens(scene);
    int i = 0;
    double ns = nanosPerIteration(state, [&] {
        for (int k = 0; k < 10; ++k) input.pointerMove(0, {float(i++ % 1920), 300});
        input.dispatch(scene);
    });
    bench::figure("input_ten_moves_frame_fraction", ns / 1e9 * 60, "ratio");
}

} // namespace

BENCHMARK(HitTest);
BENCHMARK(PointerMoves);
