/*
 * Loads the environment defaults, parses the command line, builds either the gallery or the game
 * scene into one App, and returns the result of its run as the exit code.
 */
#include "engine/app/App.hpp"
#include "engine/platform/Log.hpp"
#include "game/core/GameScene.hpp"
#include "game/services/InitEnvironmentDefaults.hpp"
#include "gallery/Gallery.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    game::InitEnvironmentDefaults::EnsureLoaded();
    auto line = engine::CommandLine::parse(argc, argv);
    if (!line.options) {
        if (!line.error.empty()) engine::Log::error(line.error);
        // Usage goes to stdout when the exit code is 0 and to stderr otherwise.
        std::fprintf(line.exitCode ? stderr : stdout, "%s\n", engine::CommandLine::usage());
        return line.exitCode;
    }
    engine::App app(*line.options);
    if (!app.ok()) return 1;
    if (line.options->gallery) {
        gallery::build(app);
    } else {
        game::GameScene::Build(app);
    }
    return app.run();
}
