#pragma once
// Keeps the reference width in view on any screen shape: the camera's half-height follows the
// screen's aspect, down to a floor past 2.4 : 1, where the view shows more width instead of cutting
// ever more height.
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class SceneCamera;

class AutosizeOrthoCamera : public engine::Component {
public:
    engine::Vec2 desiredResolution{1920, 1080};
    engine::Ref<SceneCamera> camera;

    // The half-height for a screen of `screen` pixels. The floor's 16:9 is fixed and does not
    // follow `desired`.
    static float HalfHeight(engine::Vec2 screen, engine::Vec2 desired);

protected:
    void start() override;
    void update(float dt) override;
};

} // namespace game
