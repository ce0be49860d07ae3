// Recording one analytics event on the game thread: the default parameters, the log line and the
// hand-over to the queue's worker (which writes the queue file on its own thread).
#include "engine/platform/Log.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/services/AnalyticsController.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

void TrackEvent(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "hf-bench-analytics";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The line is built and handed to the logger; only its write to stderr is left out.
    auto previous = engine::Log::setSink([](engine::LogLevel, std::string_view) {});
    std::vector<double> us;
    {
        game::I18n table(engine::Resources({HF_SOURCE_DIR "/assets"}));
        engine::Scene scene;
        auto& controller = scene.root().addChild("controller").addComponent<game::TitleController>(engine::Storage(data), table);
        auto queue = std::make_unique<game::AnalyticsQueue>(engine::Storage(data),
                                                            game::AnalyticsSettings{"https://127.0.0.1:9/unused", ""});
        auto& analytics = scene.root().addChild("analytics").addComponent<game::AnalyticsController>(controller, std::move(queue));
        analytics.EnableAnalytics();
        const game::EventParameters parameters = {{"level_id", "3"}, {"level_day", "5"}};
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            analytics.TrackEvent("level_start", parameters);
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    engine::Log::setSink(previous);
    std::filesystem::remove_all(data);
    std::sort(us.begin(), us.end());
    bench::figure("analytics_track_event_us", us[us.size() / 2], "us");
    bench::figure("analytics_track_event_p99_us", us[us.size() * 99 / 100], "us");
}
BENCHMARK(TrackEvent)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
