#pragma once
// An orthographic camera over a backdrop drawn in world units (1920 x 1080 for the reference
// picture, y up): it shows `view`, a node holding the world, with `localPosition` at the middle of
// the screen and `orthographicSize` world units from there to the top edge.
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class SceneCamera : public engine::Component {
public:
    // The camera's place in the world; z is kept but plays no part in drawing.
    engine::Vec3 localPosition{960, 540, 0};
    // Half the view's height in world units.
    float orthographicSize = 540;
    // The world the camera shows, laid out as a node anchored at the middle of its parent.
    engine::Ref<engine::Node> view;

    // World units to canvas units at the current size: the canvas's half-height over the view's.
    float zoom() const;

protected:
    // After the updates that move the camera, before the layout.
    void lateUpdate(float dt) override;
};

} // namespace game
