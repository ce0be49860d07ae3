// Memory while a whole level plays headless at 1920x1080, started as a returning player starts it:
// the game built as the binary builds it on a fresh data folder, the logo and the title, new game,
// level 1 from the level selection, then each day to the ending through the input script: a swipe
// to the feed, the load button, the round played out, the room with the day's news drawn (read
// back as a screenshot would) and its warnings closed. The figures: the process's peak resident
// memory, and the most pixel bytes the renderer held at once in textures (pictures and glyph pages).
#include "engine/app/App.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/LevelRules.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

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
    int frames = 0, days = 0;
    for (auto _ : state) {
        bench::HeadlessGame headless("hf-level-bench", {}, bench::kFirstRunDone);
        if (!headless.ok()) {
            state.SkipWithError("no headless renderer");
            return;
        }
        App& app = *headless.app;
        TitleController& c = headless.game->controller();
        auto counted = [&] {
            peakTextures = std::max(peakTextures, textureBytes(app.renderer()));
            ++frames;
        };
        auto play = [&](std::string_view lines) { return bench::play(app, lines, counted); };
        if (!play("wait 3.5\nclick newGameButton\nwait 1\nclick lvl01Button\nwait 2") || c.level != 1) {
            state.SkipWithError("level 1 did not start from the title");
            return;
        }
        MessagesFilteringScreen& feed = *c.messagesFilteringScreen;
        while (!c.gameOverSwipeBlock && days < kLevelDays) {
            if (!c.littleHumanScreen->activatedInspectorInfo || !play("swipe right\nwait 1\nclick loadButton")) {
                state.SkipWithError("the day's round could not be loaded from the room");
                return;
            }
            for (int i = 0; i < 120 * 30 && feed.roundLoading(); ++i) play("wait 0");
            ++days;
            play("wait 1.5"); // the room comes back with the day's news
            benchmark::DoNotOptimize(app.capture());
            for (int i = 0; i < 3 && c.warningModal->Activated.value_or(false); ++i) {
                play("click game/screens/warningModal/window/okButton\nwait 0.6");
            }
        }
        if (!c.gameOverSwipeBlock) {
            state.SkipWithError("the level did not end");
            return;
        }
        play("wait 3"); // the ending's scene
        benchmark::DoNotOptimize(app.capture());
        std::filesystem::remove_all(headless.data);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["peak_texture_mb"] = double(peakTextures) / (1024.0 * 1024.0);
    state.counters["frames"] = frames;
    state.counters["days"] = days;
    bench::figure("level_peak_rss_mb", peakMb, "MB");
    bench::figure("level_peak_texture_mb", double(peakTextures) / (1024.0 * 1024.0), "MB");
}
BENCHMARK(WholeLevelPlayedHeadless)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
