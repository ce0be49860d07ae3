/*
 * Turns the pointer and the passing time into a camera position, then places the collected layers
 * from it. At the start the camera and the layer map are settled; after that the frame update or a
 * manual call fetches the pointer and screen size and hands them to Step(), which does the
 * arithmetic. The camera moves before the layers, because their shifts derive from its new
 * position.
 */
#include "game/scenery/ParallaxerTitle.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/scenery/ParallaxLayer.hpp"
#include "game/scenery/SceneCamera.hpp"
#include "game/util/Util.hpp"

#include <cmath>
#include <numbers>

namespace game {

void ParallaxerTitle::start() {
    if (!camera && scene()) {
        auto cameras = scene()->root().getComponentsInDescendants<SceneCamera>();
        if (!cameras.empty()) camera = cameras.front();
    }
    CollectLayers();
}

void ParallaxerTitle::CollectLayers() {
    layers.clear();
    for (ParallaxLayer* layer : Util::GetComponentsInImmediateChildren<ParallaxLayer>(node())) {
        // One layer per strength: a second one would silently take the first's place.
        if (!layers.emplace(layer->parallaxStrength, layer).second) {
            engine::Log::errorf("ParallaxerTitle: two layers of strength ", layer->parallaxStrength, " under ",
                                node().path(), " | ", layer->node().name(), " stays still");
        }
    }
}

void ParallaxerTitle::update(float dt) {
    if (!UpdateManually) step(dt);
}

void ParallaxerTitle::ManualUpdate() { step(scene() ? scene()->deltaTime() : 0.f); }

void ParallaxerTitle::step(float dt) {
    const engine::Vec2 screen = scene() ? scene()->viewport() : engine::Vec2{1920, 1080};
    engine::Vec2 pointer{screen.x * 0.5f, screen.y * 0.5f};
    if (input_ && input_->hasPointer(0)) pointer = input_->position(0);
    Step(dt, pointer, screen);
}

void ParallaxerTitle::Step(float dt, engine::Vec2 pointer, engine::Vec2 screen) {
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    if (screen.x > 0 && screen.y > 0) {
        const float px = Util::Clamp(pointer.x, 0.f, screen.x);
        const float py = Util::Clamp(screen.y - pointer.y, 0.f, screen.y); // from the bottom edge
        // The camera leans against the pointer sideways and with it vertically: the right edge
        // gives 0.5 * -40 = -20, the top edge 0.5 * 10 = 5.
        targetCursorOffsetX = (px / screen.x - 0.5f) * -40.f;
        targetCursorOffsetY = (py / screen.y - 0.5f) * 10.f;
    }
    // Each step closes dt * 1.5 of the remaining gap, 2.5% at 60 frames a second.
    cursorOffsetX += dt * (targetCursorOffsetX - cursorOffsetX) * 3 * 0.5f;
    cursorOffsetY += dt * (targetCursorOffsetY - cursorOffsetY) * 3 * 0.5f;
    // A full sway takes 2 pi / 0.2, about 31 seconds; subtracting one turn keeps the phase small
    // without a jump in the sine.
    swayX += 0.2f * dt;
    if (swayX > kTwoPi) swayX -= kTwoPi;
    swayY += 0.2f * dt;
    if (swayY > kTwoPi) swayY -= kTwoPi;

    SceneCamera* cam = camera.get();
    if (!cam) return;
    cam->localPosition = {origin.x + 12 * std::sin(swayX) + animOffsetX + cursorOffsetX,
                          origin.y + 4 * std::sin(swayY) + cursorOffsetY, cam->localPosition.z};
    const engine::Vec3 c = cam->localPosition; // the camera stands in the world's own space
    for (auto& [strength, ref] : layers) {
        ParallaxLayer* layer = ref.get();
        if (!layer) continue;
        const float d = OneDirectionalOnly ? -std::fabs(strength) : strength;
        engine::RectTransform& rect = layer->node().rect();
        // With the camera at x = 940, strength -0.9 and global strength 1, the shift is 20 * -0.9
        // = -18 and the scale 1.018.
        rect.anchoredPosition = {GlobalStrength * (origin.x - c.x) * d, GlobalStrength * (origin.y - c.y) * d};
        const float k = 1 - rect.anchoredPosition.x / 1000;
        rect.scale = {k, k};
    }
}

} // namespace game
