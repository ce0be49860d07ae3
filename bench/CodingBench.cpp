// The coding screen in the running game at its busiest: level 5 (six slots), both drawers drawn,
// five nodes in slots, 20 saved filters in the filter drawer, and a sixth node dragged from the
// palette, the pointer moving every frame. The figures are the drag step + update + layout + draw
// list per frame over the 120 Hz budget, and how many frames the dragged node's drawn position lags
// behind the pointer (0: it is drawn where the pointer is in the frame that read the move).
#include "engine/app/App.hpp"
#include "engine/render/DrawList.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace {

using namespace engine;
using namespace game;

Vec2 centreOf(const Node& node) {
    const Rect& r = node.rect().rect;
    return node.world().apply({r.x + r.w / 2, r.y + r.h / 2});
}

void FrameOfTheCodingScreenWithANodeDragged(benchmark::State& state) {
    bench::HeadlessGame headless("hf-coding-bench", "en");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    GameScene& game = *headless.game;
    game.PlayLevel(5);
    CodingScreen& coding = *game.controller().codingScreen;
    coding.Activate(true, false);
    auto run = [&](float seconds) {
        for (int i = 0; i < int(seconds / kFixedStep); ++i) app.frame(kFixedStep);
    };
    run(0.6f);
    coding.showNodeTab(true, false);
    run(0.6f);
    for (int f = 0; f < 20; ++f) {
        coding.newFilterButtonCore(true);
        coding.PlacePaletteEntry(f % 7);
        run(0.4f);
        coding.SetNodeValue(coding.poolNode(coding.pool.slotNodes()[0]), 0);
        coding.UpdateFilterName("Filter number " + std::to_string(f + 1));
        coding.SaveButton();
        run(0.8f);
    }
    coding.newFilterButtonCore(false);
    for (int n = 0; n < 5; ++n) {
        coding.PlacePaletteEntry(n);
        run(0.4f);
    }
    // Both drawers drawn at once: the filter drawer held open beside the node drawer (below).

    // The last save's indicator and any question closed, the node drawer open again.
    if (MessageConfirmModal* modal = game.controller().messageModal.get()) modal->Deactivate(true);
    coding.showNodeTab(true, false);
    run(0.6f);
    coding.filterTabRect->setActive(true);
    coding.filterTabRect->rect().anchoredPosition.x = -310;
    // The drag's events as the input delivers them to the palette entry: begin, then a step a frame.
    DragAndDropHandler& entry = *coding.paletteEntries[5];
    PointerEvent e;
    e.position = centreOf(entry.node());
    e.delta = {60, 0};
    e.dragging = true;
    e.type = PointerEventType::BeginDrag;
    entry.onBeginDrag(e);
    e.type = PointerEventType::Drag;
    entry.onDrag(e);
    app.frame(kFixedStep);
    if (!coding.isDragged) {
        state.SkipWithError("no node is dragged");
        return;
    }
    Node& dragged = coding.currentNode->node();
    DrawList list;
    std::chrono::duration<double> timed{0};
    int frames = 0, lagging = 0;
    for (auto _ : state) {
        const float t = float(frames) * kFixedStep;
        const Vec2 pointer{900 + 300 * std::cos(t * 2.f), 560 + 200 * std::sin(t * 3.f)};
        const auto start = std::chrono::steady_clock::now();
        e.position = pointer;
        entry.onDrag(e);
        app.scene().step(kFixedStep);
        app.renderer().build(app.scene().root(), list);
        timed += std::chrono::steady_clock::now() - start;
        ++frames;
        if ((centreOf(dragged) - pointer).length() > 0.5f) ++lagging;
        benchmark::DoNotOptimize(list.triangleCount());
    }
    e.type = PointerEventType::EndDrag;
    e.cancelled = true;
    entry.onEndDrag(e);
    const double perFrame = timed.count() / double(frames);
    bench::figure("coding_screen_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("coding_screen_frame_ms", perFrame * 1000, "ms");
    bench::figure("coding_drag_lag_frames", double(lagging) / double(frames), "frames");
}
BENCHMARK(FrameOfTheCodingScreenWithANodeDragged)->Unit(benchmark::kMillisecond);

} // namespace
