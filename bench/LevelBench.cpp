// Memory while a whole level plays headless at 1920x1080: the game built as the binary builds it,
// level 1 started through the level button's path, the feed brought in and its load button's
// handler run for every day until the ending, each warning closed, one frame of every round read
// back as a screenshot would. The figures: the process's peak resident memory, and the most pixel bytes the renderer held
// at once in textures (pictures and glyph pages).
#include "engine/app/App.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>

namespace {

using namespace engine;
using namespace game;

size_t textureBytes(Renderer& renderer) {
    size_t bytes = renderer.textures().textureBytes();
    if (GlyphAtlas* atlas = GlyphAtlas::find(renderer.sdl())) {
        bytes += atlas->pageCount() * size_t(GlyphAtlas::kPageSize) * size_t(GlyphAtlas::kPageSize) * 4;
    }
    return bytes;
}

void WholeLevelPlayedHeadless(benchmark::State& state) {
    size_t peakTextures = 0;
    int frames = 0;
    for (auto _ : state) {
        AppOptions options;
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.dataDir = "/tmp/hf-level-bench";
        App app(options, Resources({HF_BUILD_DIR "/assets"}));
        if (!app.ok()) {
            state.SkipWithError("no headless renderer");
            return;
        }
        GameScene& game = GameScene::Build(app);
        game.PlayLevel(1);
        TitleController& c = game.controller();
        MessagesFilteringScreen* feed = c.messagesFilteringScreen.get();
        if (!feed) {
            state.SkipWithError("the feed screen is not part of the game");
            return;
        }
        auto frame = [&] {
            app.frame(kFixedStep);
            peakTextures = std::max(peakTextures, textureBytes(app.renderer()));
            ++frames;
        };
        frame(); // the container's first frame opens the room
        double endedAt = -1;
        while (app.scene().time() < 600 && (endedAt < 0 || app.scene().time() < endedAt + 3)) {
            if (WarningModal* warning = c.warningModal.get(); warning && warning->Activated.value_or(false)) {
                warning->Deactivate(true);
            }
            if (c.gameOverSwipeBlock && endedAt < 0) endedAt = app.scene().time();
            if (!c.gameOverSwipeBlock && !feed->roundLoading()) {
                // The player goes to the feed for each day (the room shows the day's news).
                feed->Activate(true, false);
                frame();
                feed->rounds->OnLoadButton();
                benchmark::DoNotOptimize(app.capture());
            }
            frame();
        }
        if (endedAt < 0) state.SkipWithError("the level did not end");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["peak_texture_mb"] = double(peakTextures) / (1024.0 * 1024.0);
    state.counters["frames"] = frames;
    bench::figure("level_peak_rss_mb", peakMb, "MB");
    bench::figure("level_peak_texture_mb", double(peakTextures) / (1024.0 * 1024.0), "MB");
}
BENCHMARK(WholeLevelPlayedHeadless)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
