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
        std::fprintf(line.exitCode ? stderr : stdout, "%s\n", engine::CommandLine::usage());
        return line.exitCode;
    }
    engine::App app(*line.options);
    if (!app.ok()) return 1;
    if (line.options->gallery) {
        gallery::build(app);
    } else {
        // Until the title screen exists the game continues its save, or opens on level 1 through
        // the level button's path.
        game::GameScene& scene = game::GameScene::Build(app);
        if (!scene.Continue()) scene.PlayLevel(1);
    }
    return app.run();
}
