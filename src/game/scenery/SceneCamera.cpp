#include "game/scenery/SceneCamera.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

namespace game {

float SceneCamera::zoom() const {
    const engine::Scene* s = scene();
    if (!s || orthographicSize <= 0) return 1;
    const float canvasHalfHeight = s->viewport().y / s->canvasScale() * 0.5f;
    return canvasHalfHeight / orthographicSize;
}

void SceneCamera::lateUpdate(float) {
    engine::Node* world = view.get();
    if (!world) return;
    // The view's pivot is the world's (960, 540): the camera's point lands on the parent's middle.
    const float k = zoom();
    engine::RectTransform& rect = world->rect();
    const engine::Vec2 size = rect.sizeDelta;
    rect.scale = {k, k};
    rect.anchoredPosition = {-(localPosition.x - size.x * rect.pivot.x) * k, -(localPosition.y - size.y * rect.pivot.y) * k};
}

} // namespace game
