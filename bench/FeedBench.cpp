// The feed screen in the running game, its list full and a message round animating: 28 rows
// loaded, the round passing four below the line (each pulsing) and bringing the last four in
// (space opening, fading in, views counting, shine), so the list ends with all 32 rows. Two
// filters catch rows, whose glows breathe all the while. The figure is update + layout + draw list
// per frame over the 120 Hz budget; rebuilding the feed between rounds is not timed.
#include "engine/app/App.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace engine;
using namespace game;

// The records as they were, copied, so that each round starts from the same feed.
MessageList copyOf(const MessageList& messages) {
    MessageList copy;
    for (const auto& m : messages) copy.push_back(std::make_shared<messageData>(*m));
    return copy;
}

void FrameOfTheFeedWithARoundAnimating(benchmark::State& state) {
    bench::HeadlessGame headless("hf-feed-bench", "en");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    GameScene& game = *headless.game;
    game.PlayLevel(1);
    TitleController& c = game.controller();
    MessagesFilteringScreen& feed = *c.messagesFilteringScreen;
    feed.Activate(true, false);
    MessageRounds& rounds = *feed.rounds;
    auto settle = [&] {
        while (rounds.roundRunning()) app.frame(kFixedStep);
    };
    while (c.messagesLoadedCount < 28) {
        rounds.LoadMessages(4, true);
        settle();
    }
    for (const char* tag : {"react_100", "re_sent_angry"}) {
        auto filter = std::make_shared<filterData>();
        filter->name = tag;
        filter->tags = {tag};
        filter->onOffInScreen = true;
        c.filters.push_back(filter);
    }
    feed.RefreshFilterList();
    const MessageList before = copyOf(c.messages);
    const int dayBefore = c.levelDay;
    const scoreData scoreBefore = c.score;
    auto startRound = [&] {
        c.messages = copyOf(before);
        c.levelDay = dayBefore;
        c.score = scoreBefore;
        c.gameOverSwipeBlock = false;
        rounds.RestoreMessagesOnGameContinue();
        for (int i = 0; i < 30; ++i) app.frame(kFixedStep);
        rounds.LoadMessages(4, false);
    };
    startRound();
    DrawList list;
    app.renderer().build(app.scene().root(), list);

    std::chrono::duration<double> timed{0};
    int frames = 0;
    for (auto _ : state) {
        if (!rounds.roundRunning()) {
            state.PauseTiming();
            startRound();
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        app.scene().step(kFixedStep);
        app.renderer().build(app.scene().root(), list);
        timed += std::chrono::steady_clock::now() - start;
        ++frames;
        benchmark::DoNotOptimize(list.triangleCount());
    }
    const double perFrame = timed.count() / double(frames);
    bench::figure("feed_round_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("feed_round_frame_ms", perFrame * 1000, "ms");
}
BENCHMARK(FrameOfTheFeedWithARoundAnimating)->Unit(benchmark::kMillisecond);

} // namespace
