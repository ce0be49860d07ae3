#pragma once
// The whole game as the game's benchmarks run it: headless at 1920 x 1080, on a data folder of its
// own under the temporary folder, over the packaged assets in the build.
//
//   bench::HeadlessGame run("hf-feed-bench");
//   if (!run.ok()) { state.SkipWithError("no headless renderer"); return; }
//   run.game->PlayLevel(1);
#include "engine/app/App.hpp"
#include "game/core/GameScene.hpp"
#include "engine/render/DrawList.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

#include <filesystem>
#include <memory>
#include <string>

namespace bench {

struct HeadlessGame {
    // `language` empty: the settings' language.
    explicit HeadlessGame(const std::string& dataFolder, std::string language = {})
        : data(std::filesystem::temp_directory_path() / dataFolder) {
        std::filesystem::create_directories(data);
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = data.string();
        app = std::make_unique<engine::App>(options, engine::Resources({HF_BUILD_DIR "/assets"}));
        if (app->ok()) game = &game::GameScene::Build(*app, {std::move(language)});
    }
    bool ok() const { return game != nullptr; }

    std::filesystem::path data;
    std::unique_ptr<engine::App> app;
    game::GameScene* game = nullptr;
};

// What a real screen's frame figure measures: the scene stepped (update and layout) and its draw
// list built, each benchmark iteration one frame. The seconds per frame; `list` keeps the last one.
inline double secondsPerFrame(benchmark::State& state, engine::App& app, engine::DrawList& list) {
    engine::Scene& scene = app.scene();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.step(engine::kFixedStep);
        app.renderer().build(scene.root(), list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / double(state.iterations());
}

} // namespace bench
