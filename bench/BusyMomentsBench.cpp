// The busiest moments of the running game, played by one input script in one run
// (bench/busy-moments.script): the pointer circling the title's parallax, a feed round animating,
// the day ending after it, a node dragged on the coding screen, the room shaking after a tap, the
// exit question opening over the blurred room. The game is built as the binary builds it (the
// logo, then the title), headless at 1920 x 1080 on a fresh data folder whose first-run answers and
// intro tutorial are done. For each moment, every frame's input dispatch + update + layout + draw
// list, in the game thread's own time, against the 120 Hz budget: the median frame and the worst.
#include "engine/app/App.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/platform/Files.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/room/DragZoomBG.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/scenery/ParallaxerTitle.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using game::TitleController;

struct Moment {
    std::string name;
    int from = 0, to = 0; // the marker lines around it
    // True in a frame that shows the moment really happens (the rig leaning, the round running...).
    std::function<bool(TitleController&)> happening;
    std::vector<double> seconds;
    bool seen = false;
};

// What shows that each moment of the script is what it says.
std::function<bool(TitleController&)> proofOf(const std::string& name) {
    if (name == "busy_title_parallax") {
        return [](TitleController& c) { return c.parallaxer && std::fabs(c.parallaxer->targetCursorOffsetX) > 5; };
    }
    if (name == "busy_feed_round") return [](TitleController& c) { return c.messagesFilteringScreen->roundLoading(); };
    if (name == "busy_day_change") return [](TitleController& c) { return c.levelDay == 2; };
    if (name == "busy_node_drag") return [](TitleController& c) { return c.codingScreen->isDragged; };
    if (name == "busy_room_shake") return [](TitleController& c) { return c.littleHumanScreen->zoomBG->cameraShakeOn; };
    if (name == "busy_modal_blur") return [](TitleController& c) { return c.messageModal->Activated.value_or(false); };
    return nullptr;
}

// The moments marked in the script: "# measure NAME" up to "# measure end".
std::vector<Moment> momentsOf(const std::string& text, std::string& error) {
    std::vector<Moment> moments;
    const std::string marker = "# measure ";
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (line.rfind(marker, 0) != 0) continue;
        const std::string name = line.substr(marker.size());
        const bool open = !moments.empty() && moments.back().to == 0;
        if (name == "end" && open) {
            moments.back().to = number;
        } else if (name != "end" && !open && proofOf(name)) {
            moments.push_back({name, number, 0, proofOf(name), {}, false});
        } else {
            error = "line " + std::to_string(number) + ": unexpected '" + line + "'";
            return {};
        }
    }
    if (!moments.empty() && moments.back().to == 0) error = moments.back().name + " is not closed";
    return moments;
}

// The game thread's own time: the shared machine's other work, which takes the core away now and
// then, is left out of it.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// HF_BENCH_SLOW_FRAMES=MS prints each frame of the run that took longer, with its script line and
// when it ended on the monotonic clock: `perf record -k CLOCK_MONOTONIC` then shows what it did
// through `perf report --time START,END`.
double slowFrameSeconds() {
    const char* ms = std::getenv("HF_BENCH_SLOW_FRAMES");
    return ms ? std::atof(ms) / 1000 : 1e9;
}

void reportSlowFrame(double gameTime, int line, double seconds) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("slow frame at %.3f s of game time, script line %d: %.3f ms, ended at %ld.%06ld\n", gameTime, line,
                seconds * 1000, long(now.tv_sec), long(now.tv_nsec / 1000));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BusiestMomentsInOneRun(benchmark::State& state) {
    const std::string path = HF_SOURCE_DIR "/bench/busy-moments.script";
    const auto text = readFile(path);
    std::string error;
    std::vector<Moment> moments = text ? momentsOf(*text, error) : std::vector<Moment>{};
    auto script = text ? InputScript::parse(*text, path) : std::nullopt;
    if (!script || moments.empty()) {
        state.SkipWithError(("the script " + path + " cannot be played: " + error).c_str());
        return;
    }
    bench::HeadlessGame headless("hf-bench-busy", {}, bench::kFirstRunDone);
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    TitleController& c = headless.game->controller();
    Scene& scene = app.scene();
    int frames = 0;
    const double slowFrame = slowFrameSeconds();
    for (auto _ : state) {
        // The app's frame, with the part the game does each frame timed; the script is the player's
        // hand. Headless, drawing builds the draw list and rasterises nothing.
        while (script->step(scene, app.input(), kFixedStep) == InputScript::Status::Running) {
            const int line = script->line();
            const double start = threadSeconds();
            app.input().dispatch(scene);
            scene.step(kFixedStep);
            app.renderer().draw(scene);
            const double took = threadSeconds() - start;
            if (took > slowFrame) reportSlowFrame(scene.time(), line, took);
            app.audio().advance(kFixedStep);
            ++frames;
            for (Moment& m : moments) {
                if (line <= m.from || line >= m.to) continue;
                m.seconds.push_back(took);
                m.seen = m.seen || m.happening(c);
            }
        }
    }
    if (script->status() != InputScript::Status::Finished) {
        state.SkipWithError("the script stopped (see its log line)");
        return;
    }
    state.counters["frames"] = frames;
    for (const Moment& m : moments) {
        if (!m.seen || m.seconds.empty()) {
            state.SkipWithError((m.name + " did not happen").c_str());
            return;
        }
        state.counters[m.name.substr(5) + "_frames"] = double(m.seconds.size());
        bench::figure(m.name + "_budget_fraction", median(m.seconds) / kFixedStep, "ratio");
        const double worst = *std::max_element(m.seconds.begin(), m.seconds.end());
        bench::figure(m.name + "_worst_budget_fraction", worst / kFixedStep, "ratio");
    }
    std::filesystem::remove_all(headless.data);
}
BENCHMARK(BusiestMomentsInOneRun)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
