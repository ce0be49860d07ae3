#pragma once
// The whole game as the game's benchmarks run it: headless at 1920 x 1080, on a data folder of its
// own under the temporary folder, over the packaged assets in the build.
//
//   bench::HeadlessGame run("hf-feed-bench");
//   if (!run.ok()) { state.SkipWithError("no headless renderer"); return; }
//   run.game->PlayLevel(1);
//
// Or started as a returning player starts it, from the logo and the title, on a fresh folder:
//
//   bench::HeadlessGame run("hf-level-bench", {}, bench::kFirstRunDone);
//   bench::play(*run.app, "wait 3.5\nclick newGameButton");
#include "engine/app/App.hpp"
#include "engine/input/InputScript.hpp"
#include "game/core/GameScene.hpp"
#include "engine/render/DrawList.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bench {

// The settings of a player past the consent, the language and the intro tutorial: the title's new
// game leads to the level selection.
inline constexpr const char* kFirstRunDone = R"({"gdpr_done":"true","language_done":"true","intro_tut_done":"true"})";

struct HeadlessGame {
    // `language` empty: the settings' language. With `settings`, the folder starts empty but for
    // them (as gameSettings.dat).
    explicit HeadlessGame(const std::string& dataFolder, std::string language = {}, std::string_view settings = {})
        : data(std::filesystem::temp_directory_path() / dataFolder) {
        if (!settings.empty()) std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (!settings.empty()) std::ofstream(data / "gameSettings.dat") << settings;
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

// Plays input-script lines to their end as a player would, frame by frame at the fixed step,
// `afterFrame` after each; false when a line could not be carried out (it is logged).
inline bool play(engine::App& app, std::string_view lines, const std::function<void()>& afterFrame = {}) {
    auto script = engine::InputScript::parse(lines, "bench");
    if (!script) return false;
    auto frame = [&] {
        app.frame(engine::kFixedStep);
        if (afterFrame) afterFrame();
    };
    while (script->step(app.scene(), app.input(), engine::kFixedStep) == engine::InputScript::Status::Running) frame();
    frame(); // the last command's events are dispatched
    return script->status() == engine::InputScript::Status::Finished;
}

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
