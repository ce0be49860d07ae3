// Hugo's room in the running game with every layer shown and the win scene playing: update, layout
// and draw list per frame against the 120 Hz budget, and what its pictures keep in texture memory;
// and the room shaken by a tap, drawn through the camera effect.
#include "engine/app/App.hpp"
#include "engine/render/TextureCache.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "engine/effects/CameraEffect.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/room/DragZoomBG.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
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
    const double perFrame = bench::secondsPerFrame(state, app, list);
    state.counters["triangles"] = double(list.triangleCount());
    state.counters["shown_pictures"] = double(std::count(look.begin(), look.end(), true));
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

// A tap's shake held on (its duration stretched), the friends trembling and the light flickering:
// update + layout + draw list per frame as the other screens' figures, and the whole drawn frame
// with the camera effect's capture and copies on the software renderer.
void FrameOfTheShakingRoom(benchmark::State& state) {
    bench::HeadlessGame headless("hf-bench-room-shake");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    game::GameScene& scene = *headless.game;
    scene.PlayLevel(1);
    game::TitleController& c = scene.controller();
    for (int i = 0; i < 2000 && c.messagesFilteringScreen->roundLoading(); ++i) app.frame(kFixedStep);
    c.warningModal->Deactivate(true);
    c.levelDay = 3;
    c.score = {0, 7, 0, 0, 0, 0}; // all three friends out
    c.UpdateGameState();
    c.warningModal->Deactivate(true);
    for (int i = 0; i < 60; ++i) app.frame(kFixedStep);
    Scene& s = app.scene();
    constexpr int kDrawn = 60;
    auto drawnMs = [&] {
        const auto from = std::chrono::steady_clock::now();
        for (int i = 0; i < kDrawn; ++i) {
            s.step(kFixedStep);
            app.renderer().draw(s);
            app.renderer().rasterise();
            SDL_RenderFlush(app.renderer().sdl());
        }
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - from;
        return ms.count() / kDrawn;
    };
    const double restMs = drawnMs();
    game::DragZoomBG& view = *c.littleHumanScreen->zoomBG;
    view.flickerEffectsDurationM = 1e5f;
    view.Tap();
    for (int i = 0; i < 90; ++i) app.frame(kFixedStep);
    if (!view.cameraShakeOn) {
        state.SkipWithError("the tap did not shake the room");
        return;
    }

    DrawList list;
    const double perFrame = bench::secondsPerFrame(state, app, list);
    state.counters["triangles"] = double(list.triangleCount());
    bench::figure("room_shake_budget_fraction", perFrame / kFixedStep, "ratio");

    const double shakeMs = drawnMs();
    const bool captured = view.cameraEffect && view.cameraEffect->capturedLastFrame();
    bench::figure("room_rest_drawn_frame_ms", restMs, "ms");
    bench::figure("room_shake_drawn_frame_ms", shakeMs, captured ? "ms" : "ms (not captured)");
    std::filesystem::remove_all(headless.data);
}
BENCHMARK(FrameOfTheShakingRoom)->Unit(benchmark::kMillisecond);

// The room as the intro tutorial shows it: its page open over the blurred room, measured as the
// room above.
void FrameOfTheRoomWithTheTutorialsDialogs(benchmark::State& state) {
    bench::HeadlessGame headless("hf-bench-room-tutorial");
    if (!headless.ok()) {
        state.SkipWithError("no headless renderer");
        return;
    }
    App& app = *headless.app;
    game::GameScene& scene = *headless.game;
    scene.PlayLevel(1);
    game::TitleController& c = scene.controller();
    c.tutorialMessageModal->SetupMessage("07");
    c.tutorialMessageModal->Activate(false);
    for (int i = 0; i < 240; ++i) app.frame(kFixedStep); // opened and faded in

    DrawList list;
    const double perFrame = bench::secondsPerFrame(state, app, list);
    state.counters["triangles"] = double(list.triangleCount());
    bench::figure("room_tutorial_page_budget_fraction", perFrame / kFixedStep, "ratio");
}
BENCHMARK(FrameOfTheRoomWithTheTutorialsDialogs)->Unit(benchmark::kMillisecond);

} // namespace
