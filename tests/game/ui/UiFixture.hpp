#pragma once
// The controls' world: a scene at the reference size driven by real input events, the central
// controller and the audio manager on a silent device with two one-second effects, "click" (0)
// and "other" (1). Frames are 1/64 s so that the controls' durations end on exact frames.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/FakeFonts.hpp"
#include "engine/text/Text.hpp"
#include "game/audio/Music.hpp"
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/ui/UiContext.hpp"
#include "support/TempFolder.hpp"

#include <memory>
#include <vector>

namespace testing_ui {

using namespace engine;
using namespace game;

inline constexpr float kDt = 1.f / 64;

inline bool nearColor(const Color& a, const Color& b) {
    auto close = [](float x, float y) { return x - y < 1e-4f && y - x < 1e-4f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Canvas point (origin at the centre, y up) to window pixel.
inline Vec2 px(Vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }

// An English table with no entries, so the controller starts without complaints.
struct Tables : test::TempFolder {
    Tables() { write("I18n/en.json", "{}"); }
};

struct UiFixture {
    test::TempFolder data;
    Tables assets;
    I18n i18n{Resources({assets.path()})};
    Mixer mixer;
    std::unique_ptr<AudioDevice> device = AudioDevice::silent(mixer);
    AudioLibrary library{Resources({})};
    Scene scene;
    Input input;
    TitleController& controller =
        scene.root().addChild("controller").addComponent<TitleController>(Storage(data.path()), i18n);
    Music& music = scene.root().addChild("audio").addComponent<Music>(mixer, library);
    ClipPtr clickClip = effect("click"), otherClip = effect("other");
    engine::testing::FakeFonts fonts;

    UiFixture() {
        controller.music = music;
        music.myEffects = {clickClip, otherClip};
    }
    UiFixture(const UiFixture&) = delete;
    UiFixture& operator=(const UiFixture&) = delete;

    static ClipPtr effect(const char* name) {
        return AudioClip::fromSamples(name, std::vector<float>(1500, 0.f), 1, 1500);
    }

    // Round-number metrics for every text under `node` (see FakeFonts).
    void fakeFonts(Node& node) {
        for (Text* text : node.getComponentsInDescendants<Text>()) text->setFonts(fonts);
    }
    UiContext ui() { return UiContext::of(controller); }

    void frame() {
        input.dispatch(scene);
        scene.step(kDt);
        device->advance(kDt);
    }
    void run(float seconds) {
        for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) frame();
    }
    // The effect channel 1 plays now, or null.
    ClipPtr effectPlaying() const { return music.trackEffect.isPlaying() ? music.trackEffect.clip() : nullptr; }

    // Mouse input at a node's centre; each waits for the next frame to be delivered.
    Vec2 centreOf(const Node& node) const {
        Vec2 c[4];
        node.worldCorners(c);
        return (c[0] + c[2]) / 2;
    }
    void hover(const Node& node) { input.pointerMove(0, centreOf(node)); }
    void leave() { input.pointerMove(0, {1, 1}); }
    void tap(const Node& node) {
        Vec2 at = centreOf(node);
        input.pointerMove(0, at);
        input.pointerDown(0, at);
        input.pointerUp(0, at);
    }
};

} // namespace testing_ui
