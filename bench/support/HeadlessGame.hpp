#pragma once
// The whole game as the game's benchmarks run it: headless at 1920 x 1080, on a data folder of its
// own under the temporary folder, over the packaged assets in the build.
//
//   bench::HeadlessGame run("hf-feed-bench");
//   if (!run.ok()) { state.SkipWithError("no headless renderer"); return; }
//   run.game->PlayLevel(1);
#include "engine/app/App.hpp"
#include "game/core/GameScene.hpp"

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

} // namespace bench
