// Hugo's room in the running game with every layer shown and the win scene playing: update, layout
// and draw list per frame against the 120 Hz budget, and what its pictures keep in texture memory.
#include "engine/app/App.hpp"
#include "engine/render/TextureCache.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "support/Figures.hpp"
#include "support/HeadlessGame.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using namespace engine;

void FrameOfTheBusiestRoom(benchmark::State& state) {
    bench::HeadlessGame headless("hf-bench-room");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    game::GameScene& scene = *headless.game;
    scene.PlayLevel(1);
    app.frame(kFixedStep);
    game::TitleController& c = scene.controller();
    game::LittleHumanScreen& room = *c.littleHumanScreen;
    // Every picture of the room at once: more than any week shows, all three friends among them.
    const std::vector<bool> look(room.roomLayers.pictures().size(), true);
    room.roomLayers.SetHugoRoomLayersVisbility(look);
    c.gameOverWin = true;
    c.gameOverModalWin->SetupMessage("GOProChicken");
    for (int i = 0; i < 240; ++i) app.frame(kFixedStep); // the scene's popcorn and thumb are in

    DrawList list;
    Scene& s = app.scene();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        s.step(kFixedStep);
        app.renderer().build(s.root(), list);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["triangles"] = double(list.triangleCount());
    state.counters["shown_pictures"] = double(std::count(look.begin(), look.end(), true));
    const double perFrame = elapsed.count() / double(state.iterations());
    bench::figure("room_budget_fraction", perFrame / kFixedStep, "ratio");
    bench::figure("room_frame_ms", perFrame * 1000, "ms");

    // The layers as the room keeps them (trimmed to what they draw) against full 1440 x 1080 canvases.
    TextureCache& textures = app.renderer().textures();
    double kept = 0;
    for (const game::RoomLayer* layer : room.roomLayers.pictures()) {
        TextureCache::Slot slot;
        const auto& t = textures.getTrimmed(slot, layer->picture, {1440, 1080});
        kept += double(t.width) * t.height * 4;
    }
    const double whole = double(room.roomLayers.pictures().size()) * 1440 * 1080 * 4;
    bench::figure("room_layers_texture_mb", kept / 1e6, "MB");
    bench::figure("room_layers_full_canvas_mb", whole / 1e6, "MB");
    std::filesystem::remove_all(headless.data);
}
BENCHMARK(FrameOfTheBusiestRoom)->Unit(benchmark::kMillisecond);

} // namespace
