#pragma once
// The parallax rig of a layered backdrop: its camera sways slowly and leans a little with the
// pointer, and every layer among the rig's direct children is shifted against the camera in
// proportion to its strength (and shrunk as it moves right, grown as it moves left), so that the
// flat layers seem to lie at different depths.
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

#include <map>

namespace engine {
class Input;
}

namespace game {

class ParallaxLayer;
class SceneCamera;

class ParallaxerTitle : public engine::Component {
public:
    // The pointer comes from `input` (the mouse while it is over the window); without one, or with
    // no pointer, the rig rests as if the pointer were in the middle.
    explicit ParallaxerTitle(const engine::Input* input = nullptr) : input_(input) {}

    float GlobalStrength = 1;
    // Every strength s counts as -|s|: all layers move the same way.
    bool OneDirectionalOnly = false;
    // Taken at the first frame when empty: the first camera of the scene.
    engine::Ref<SceneCamera> camera;
    // The camera's rest position: the middle of the reference picture.
    engine::Vec3 origin{960, 540, 0};
    // Built once at the first frame from the direct children; layers added later stay still.
    std::map<float, engine::Ref<ParallaxLayer>> layers;
    float swayX = 0, swayY = 0;
    float cursorOffsetX = 0, targetCursorOffsetX = 0, cursorOffsetY = 0, targetCursorOffsetY = 0;
    // An extra sideways offset of the camera for animations to drive.
    float animOffsetX = 0;
    // When set the rig moves only through ManualUpdate.
    bool UpdateManually = false;

    // One step of the rig with the frame's time and the current pointer.
    void ManualUpdate();
    // One step with the pointer at `pointer` (pixels from the top-left) on a `screen` of pixels.
    void Step(float dt, engine::Vec2 pointer, engine::Vec2 screen);
    // The layer map from the direct children (done at the first frame).
    void CollectLayers();

protected:
    void start() override;
    void update(float dt) override;

private:
    void step(float dt);

    const engine::Input* input_;
};

} // namespace game
