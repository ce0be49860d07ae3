// The save written after a message round: a level near its end (28 messages, some withheld, five
// filters of eight slots, a week of seven days and the room's look) replaces "Slot0000/save.dat"
// through a temporary file, flushed to the disk. The running game writes through its background
// writer, so the game thread pays for the JSON alone (save_after_round_*); the direct write, JSON
// with the write, flush and rename, is what the writer's thread spends (save_written_to_disk_*).
// Continuing it: from the title's continue button pressed to Hugo's room restored and drawn, in the
// game as the binary builds it (continue_to_room_drawn_*).
#include "engine/app/App.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/i18n/I18n.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/room/RoomLayers.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/TextButton.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using namespace game;

void SaveAfterARound(benchmark::State& state, bool inBackground, const char* figure) {
    const auto data = std::filesystem::temp_directory_path() / "hf-save-bench";
    std::filesystem::create_directories(data);
    I18n i18n(engine::Resources({HF_BUILD_DIR "/assets"}));
    TitleController c(engine::Storage(data), i18n);
    c.ResetLevelState(1);
    for (int id = 1; id <= 28; ++id) {
        c.LoadMessage(id, id);
        c.messages.back()->pastVisibleLine = id <= 24;
        c.messages.back()->hidden = id % 5 == 0;
    }
    for (int f = 0; f < 5; ++f) {
        auto filter = std::make_shared<filterData>();
        filter->name = "Filter " + std::to_string(f);
        filter->onOffInScreen = true;
        for (int s = 0; s < 8; ++s) {
            filter->slots.push_back({"0001", "0002"});
            filter->tags.push_back("fear");
        }
        c.filters.push_back(filter);
    }
    for (int day = 2; day <= 8; ++day) {
        WeekDay week{day, c.score, 4, 1, {}};
        for (int p = 0; p < 4; ++p) week.seenPosts.push_back({day * 4 + p, {1, 0, 2, 0, 1, 0}});
        c.hugosWeek.days.push_back(week);
        c.hugoMessagesSeenPerRound.push_back(3);
        c.hugoSub_ChicMessagesSeenPerRound.push_back(1);
    }
    c.blogPosts = {{8, 900}, {16, 902}};
    c.roomLayersVisibilityList = RoomLayers().GetHugoRoomLayersVisbilityList();
    if (inBackground) c.WriteSavesInBackground();

    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(c.WriteSaveFile());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Rounds are seconds apart: each save finds the writer idle, as in play.
        state.PauseTiming();
        c.FlushSaves();
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    bench::figure(std::string(figure) + "_median_ms", ms[ms.size() / 2], "ms");
    bench::figure(std::string(figure) + "_p99_ms", ms[ms.size() * 99 / 100], "ms");
    std::filesystem::remove_all(data);
}
BENCHMARK_CAPTURE(SaveAfterARound, GameThread, true, "save_after_round")->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(SaveAfterARound, WrittenToDisk, false, "save_written_to_disk")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void ContinueToTheRoomDrawn(benchmark::State& state) {
    bench::HeadlessGame headless("hf-bench-continue");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    engine::App& app = *headless.app;
    game::GameScene& scene = *headless.game;
    game::TitleController& c = scene.controller();
    auto run = [&app](float seconds) {
        for (int i = 0; i < int(seconds / engine::kFixedStep); ++i) app.frame(engine::kFixedStep);
    };
    // A week three days in, saved, and the title with its continue button.
    c.NewSettings["intro_tut_done"] = "true";
    scene.PlayLevel(1);
    run(0.5f);
    game::MessageRounds& rounds = *c.messagesFilteringScreen->rounds;
    for (int round = 0; round < 2; ++round) {
        rounds.LoadMessages(rounds.loadMessagesBatchSize, true);
        for (int i = 0; i < 1200 && rounds.roundRunning(); ++i) app.frame(engine::kFixedStep);
    }
    c.WriteSaveFile();
    c.FlushSaves();
    engine::Node& button = c.continueGameButton->node();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        scene.ShowTitle(true);
        run(1);
        const engine::Vec2 at = button.world().apply(button.rect().rect.center());
        app.input().pointerMove(0, at);
        app.frame(engine::kFixedStep);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        app.input().pointerDown(0, at);
        app.frame(engine::kFixedStep);
        app.input().pointerUp(0, at);
        // The click lands on the release; the frame after it draws the restored room.
        app.frame(engine::kFixedStep);
        app.frame(engine::kFixedStep);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!c.littleHumanScreen->activatedInspectorInfo || c.levelDay != 3) {
            state.SkipWithError("continue did not bring the room back on day 3");
            break;
        }
    }
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        bench::figure("continue_to_room_drawn_median_ms", ms[ms.size() / 2], "ms");
        bench::figure("continue_to_room_drawn_max_ms", ms.back(), "ms");
    }
    std::filesystem::remove_all(headless.data);
}
BENCHMARK(ContinueToTheRoomDrawn)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
