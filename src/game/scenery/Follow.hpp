#pragma once
// Sticks the node to another: each frame the node's pivot goes where the target's pivot is, in
// whatever parents both stand (a picture on the screen riding on a parallax layer).
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace game {

class Follow : public engine::Component {
public:
    engine::Ref<engine::Node> target;

protected:
    // After the updates that move the target, on the last laid-out world transforms.
    void lateUpdate(float dt) override;
};

} // namespace game
