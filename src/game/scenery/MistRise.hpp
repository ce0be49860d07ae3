#pragma once
// A mist that rises once: after `startDelay` it drifts `height` units up over `riseTime`,
// slowly at first (ease in-quad), and stays there.
#include "engine/scene/Component.hpp"

namespace game {

class MistRise : public engine::Component {
public:
    float startDelay = 4, riseTime = 4, height = 100;

protected:
    void start() override;

private:
    engine::Routine rise();
};

} // namespace game
