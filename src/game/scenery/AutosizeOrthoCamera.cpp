/*
 * Sets the camera's half-height each frame from the viewport's shape.
 */
#include "game/scenery/AutosizeOrthoCamera.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/scenery/SceneCamera.hpp"

#include <algorithm>

namespace game {

float AutosizeOrthoCamera::HalfHeight(engine::Vec2 screen, engine::Vec2 desired) {
    if (screen.x <= 0 || screen.y <= 0 || desired.y <= 0) return desired.y * 0.5f;
    const float fitsWidth = (desired.y * 0.5f) * (desired.x / desired.y) / (screen.x / screen.y);
    const float floor = desired.y * 0.5f * 1.7777778f / 2.4f;
    // For 1920 by 1080 the floor is 400: a 4:3 screen gets 720, 16:9 gets 540, and 32:9 would get
    // 270 but is held at 400.
    return std::max(fitsWidth, floor);
}

void AutosizeOrthoCamera::start() {
    if (!camera) camera = node().getComponent<SceneCamera>();
}

void AutosizeOrthoCamera::update(float) {
    if (SceneCamera* c = camera.get(); c && scene()) c->orthographicSize = HalfHeight(scene()->viewport(), desiredResolution);
}

} // namespace game
