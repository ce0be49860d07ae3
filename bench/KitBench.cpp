// A screen of the UI kit at full load: 40 text buttons, 60 texts of which a quarter count their
// values up and down all the time, and an open dialog over it with the blurred backdrop. The
// figure is update + layout + draw list per frame over the 120 Hz budget.
#include "engine/app/App.hpp"
#include "engine/ui/Build.hpp"
#include "game/ui/Modal.hpp"
#include "game/ui/ScreenContainer.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;
using namespace game;

constexpr int kButtons = 40, kTexts = 60, kCounting = kTexts / 4;

// Builds the screen and the open dialog; the texts that count, in order.
std::vector<TeskText*> buildKitScreen(Node& root, const UiContext& ui) {
    std::vector<TeskText*> counting;
    SwitchableScreen* screen = nullptr;
    Modal* dialog = nullptr;
    build(root, "screens").stretch().with<ScreenContainer>().children([&](Node& screens) {
        build(screens, "screen").stretch().with<SwitchableScreen>(ui).bind(screen).children([&](Node& s) {
            for (int i = 0; i < kButtons; ++i) {
                TextButton& button = TextButton::Create(s, "button" + std::to_string(i), "Button " + std::to_string(i),
                                                        ui, {380, 90});
                button.node().rect().anchorAt({0, 1});
                button.node().rect().pivot = {0, 1};
                button.node().rect().anchoredPosition = {40.f + 470.f * float(i % 4), -40.f - 100.f * float(i / 4)};
            }
            for (int i = 0; i < kTexts; ++i) {
                TeskText& text = TeskText::Create("<b>$0</b> hens fed | +$1 today", std::vector<std::string>{"10", "3"}, s,
                                                  "text" + std::to_string(i));
                text.node().rect().anchorAt({1, 1});
                text.node().rect().pivot = {1, 1};
                text.node().rect().anchoredPosition = {-40.f - 300.f * float(i % 2), -40.f - 33.f * float(i / 2)};
                text.node().rect().sizeDelta = {280, 30};
                text.setFontSize(24);
                if (i % 4 == 0) counting.push_back(&text);
            }
        });
        build(screens, "dialog").stretch().with<Modal>(ui).bind(dialog).children([&](Node& d) {
            build(d, "window").anchor(Center).size(900, 500).with<TeskText>([](TeskText& t) {
                t.TemplateText("<b>Leave the level?</b>");
                t.setFontSize(48);
            });
        });
    });
    root.find("screens")->getComponent<ScreenContainer>()->defaultScreen = *screen;
    dialog->addBackdrop();
    dialog->Activate(true);
    return counting;
}

void FrameOfAKitScreenWithABlurredDialog(benchmark::State& state) {
    AppOptions options;
    options.headless = true;
    App app(options, Resources({HF_BUILD_DIR "/assets"}));
    if (!app.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    SettingsMap settings{{"blur", "true"}};
    Scene& scene = app.scene();
    std::vector<TeskText*> counting = buildKitScreen(scene.root(), UiContext{nullptr, &settings});
    DrawList list;
    // Started: every component, the dialog and its blur fully in, glyphs rasterised.
    for (int i = 0; i < 90; ++i) scene.step(kFixedStep);
    app.renderer().build(scene.root(), list);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each counting text runs 10 -> 990 -> 10 over a second, so its number changes every frame.
        for (TeskText* text : counting) {
            if (!text->textValueTween.isRunning()) text->TweenTemplateValue(text->GetTemplateValue(0) == "990" ? 10 : 990, 0, 1);
        }
        scene.step(kFixedStep);
        app.renderer().build(scene.root(), list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perFrame = elapsed.count() / double(state.iterations());
    bench::figure("kit_screen_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("kit_screen_frame_ms", perFrame * 1000, "ms");
}
BENCHMARK(FrameOfAKitScreenWithABlurredDialog)->Unit(benchmark::kMillisecond);

// The title over its parallax dusk while the pointer circles: the rig, its six layers and the
// camera, the flickering light, the drifting logo, the following chicken and the buttons.
void FrameOfTheTitleParallax(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "hf-bench-title";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "gameSettings.dat") << R"({"gdpr_done":"true","language_done":"true"})";
    bench::HeadlessGame headless("hf-bench-title");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    for (int i = 0; i < 480; ++i) app.frame(kFixedStep); // past the logo, the mist risen
    Scene& s = app.scene();
    DrawList list;
    float angle = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        angle += 0.01f;
        app.input().pointerMove(0, {960 + 800 * std::cos(angle), 540 + 400 * std::sin(angle)});
        app.input().dispatch(s);
        s.step(kFixedStep);
        app.renderer().build(s.root(), list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double perFrame = elapsed.count() / double(state.iterations());
    state.counters["triangles"] = double(list.triangleCount());
    bench::figure("title_parallax_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("title_parallax_frame_ms", perFrame * 1000, "ms");
}
BENCHMARK(FrameOfTheTitleParallax)->Unit(benchmark::kMillisecond);

} // namespace
