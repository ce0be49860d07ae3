// The frame loop's cost on a busy scene and on a deeply nested scroll list, as fractions of the
// 120 Hz budget, and the game's start from launch to its first drawn frame.
#include "engine/app/App.hpp"
#include "engine/motion/Routines.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/Group.hpp"
#include "engine/text/Text.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/VerticalLayout.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace engine;

// Keeps a routine running for the whole benchmark: waits, a frame, a wait until.
struct Ticker : Component {
    int ticks = 0;
    void start() override { startRoutine(run()); }
    Routine run() {
        while (true) {
            co_await wait(0.05f);
            ++ticks;
            co_await nextFrame();
            co_await waitUntil([this] { return ticks % 2 == 0 || ++ticks > 0; });
        }
    }
};

// 2,000 nodes: 100 faded groups of 19 items each, 500 pictures, 200 rounded panels, 300 items
// with a routine; 1,000 tweens (the groups' fades, one on each picture, panel and on 200 more
// items) and 300 routines running.
void buildBusyScene(Node& root) {
    const char* pictures[] = {"Images/gallery/hen", "Images/gallery/heart", "Images/gallery/leaf", "Images/gallery/badge"};
    for (int column = 0; column < 100; ++column) {
        Node& group = root.addChild("column");
        group.rect().anchorAt({float(column % 10) / 10.f + 0.05f, float(column / 10) / 10.f + 0.05f});
        group.rect().sizeDelta = {180, 100};
        tween::fade(group.addComponent<Group>(), 0.5f, 1.3f).loops(-1, LoopType::Yoyo);
        for (int i = 0; i < 19; ++i) {
            Node& n = group.addChild("item");
            n.rect().anchorAt({float(i % 5) / 5.f, float(i / 5) / 4.f});
            n.rect().sizeDelta = {32, 32};
            int index = column * 19 + i; // 0..1899
            if (index < 500) {
                n.addComponent<Image>(pictures[index % 4]);
                if (index % 2) tween::rotation(n, 360, 2).ease(Ease::Linear).loops(-1);
                else tween::anchoredPosition(n, {20, 10}, 0.7f).ease(Ease::InOutQuad).loops(-1, LoopType::Yoyo);
            } else if (index < 700) {
                auto& panel = n.addComponent<Panel>();
                panel.color = Color::rgb(0x6BE9BE);
                panel.cornerRadius = 8;
                panel.borderWidth = index % 2 ? 2.f : 0.f;
                tween::scale(n, {1.2f, 1.2f}, 0.9f).loops(-1, LoopType::Yoyo);
            } else if (index < 1000) {
                n.addComponent<Ticker>();
            } else if (index < 1200) {
                tween::anchoredY(n, 5, 1.1f).loops(-1, LoopType::Yoyo);
            }
        }
    }
}

// Steps the headless app's scene and builds its draw list once an iteration, after
// `beforeFrame`; the seconds a frame took.
double timeFrames(benchmark::State& state, App& app, const std::function<void()>& beforeFrame = nullptr) {
    Scene& scene = app.scene();
    DrawList list;
    scene.step(kFixedStep);
    app.renderer().build(scene.root(), list); // pictures and glyphs rasterised before timing
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (beforeFrame) beforeFrame();
        scene.step(kFixedStep);
        app.renderer().build(scene.root(), list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / double(state.iterations());
}

std::unique_ptr<App> headlessApp(benchmark::State& state) {
    AppOptions options;
    options.headless = true;
    auto app = std::make_unique<App>(options, Resources({HF_BUILD_DIR "/assets"}));
    if (!app->ok()) {
        state.SkipWithError("no headless renderer");
        return nullptr;
    }
    return app;
}

void FrameOfABusyScene(benchmark::State& state) {
    auto app = headlessApp(state);
    if (!app) return;
    buildBusyScene(app->scene().root());
    double perFrame = timeFrames(state, *app);
    state.counters["tweens"] = double(app->scene().tweens().runningCount());
    state.counters["routines"] = double(app->scene().routines().runningCount());
    bench::figure("frame_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("frame_update_and_draw_list_ms", perFrame * 1000, "ms");
}
BENCHMARK(FrameOfABusyScene)->Unit(benchmark::kMillisecond);

// A deeply nested list in a scroll view, the shape screens stack, scrolled a little each frame.
Text& addText(Node& parent, const std::string& name, const std::string& markup, float size) {
    auto& text = parent.addChild(name).addComponent<Text>();
    text.color = Color::rgb(0xBAFBFF);
    text.setFontSize(size);
    text.setText(markup);
    return text;
}

// 6 sections of 4 groups of 4 rows, each row a panel with a wrapped title and a detail line: 320
// nodes, 192 texts, the texts four lists below the scroll view's content.
void buildNestedList(Node& root) {
    Node& viewport = root.addChild("viewport");
    viewport.rect().sizeDelta = {1200, 900};
    Node& content = *addScrollList(viewport).content;
    content.getComponent<VerticalLayout>()->spacing = 24;
    for (int s = 0; s < 6; ++s) {
        Node& section = content.addChild("section");
        section.addComponent<VerticalLayout>().spacing = 16;
        for (int g = 0; g < 4; ++g) {
            Node& group = section.addChild("group");
            auto& groupList = group.addComponent<VerticalLayout>();
            groupList.padding = {24, 0, 8, 8};
            groupList.spacing = 8;
            for (int r = 0; r < 4; ++r) {
                Node& row = group.addChild("row");
                auto& rowList = row.addComponent<VerticalLayout>();
                rowList.padding = {16, 16, 12, 12};
                auto& panel = row.addComponent<Panel>();
                panel.color = Color::rgb(0x012728);
                panel.cornerRadius = 12;
                addText(row, "title", "Message <b>" + std::to_string(r + 1) + "</b> of a group: a title long enough to wrap onto a second line", 30);
                addText(row, "detail", "<color=#79A3A6>detail line</color>", 22);
            }
        }
    }
}

void FrameOfANestedScrollList(benchmark::State& state) {
    auto app = headlessApp(state);
    if (!app) return;
    buildNestedList(app->scene().root());
    auto& view = *app->scene().root().find("viewport")->getComponent<ScrollView>();
    float position = 1;
    double perFrame = timeFrames(state, *app, [&] {
        position = position <= 0 ? 1 : position - 0.01f;
        view.setNormalizedPosition(position);
    });
    bench::figure("nested_list_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("nested_list_frame_ms", perFrame * 1000, "ms");
}
BENCHMARK(FrameOfANestedScrollList)->Unit(benchmark::kMillisecond);

// The built binary from launch until it has presented its first frame (the logo over the title,
// the real start-up: the app's "first frame presented" line), and until it has exited after that
// one frame; headless, or in a window when a display is there (`xvfb-run -a build-bench/bench/FrameBench`).
// Spawned directly, with no shell in between.
void StartToFirstFrame(benchmark::State& state, bool headless, const char* figure, const char* exitFigure) {
    std::filesystem::path binary = std::filesystem::path(HF_BUILD_DIR) / "hugos-feed";
    std::filesystem::path data = std::filesystem::temp_directory_path() / "hf-bench-start";
    if (!std::filesystem::exists(binary)) {
        state.SkipWithError("hugos-feed is not built");
        return;
    }
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    std::vector<std::string> args{binary.string(), "--frames", "1", "--data-dir", data.string()};
    if (headless) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double toFrame = 0, toExit = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = -1;
        const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string log;
        bool presented = false;
        char buffer[4096];
        for (ssize_t n; spawned && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
            log.append(buffer, size_t(n));
            if (!presented && log.find("App: first frame presented") != std::string::npos) {
                presented = true;
                toFrame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
        }
        ::close(out[0]);
        int status = 0;
        if (!spawned || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !presented) {
            state.SkipWithError("hugos-feed failed");
            break;
        }
        toExit += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove_all(data);
    if (state.iterations() > 0 && !state.error_occurred()) {
        bench::figure(figure, toFrame / double(state.iterations()), "ms");
        bench::figure(exitFigure, toExit / double(state.iterations()), "ms");
    }
}
BENCHMARK_CAPTURE(StartToFirstFrame, Headless, true, "start_to_first_frame_ms", "start_to_exit_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(StartToFirstFrame, Window, false, "start_to_first_window_frame_ms", "start_to_window_exit_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
