#pragma once
// A UI element that keeps its horizontal rest place plus an animated sideways offset, follows the
// vertical moves others make to it, and stays at depth 0.
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"

namespace game {

class UIParallaxLayerLink : public engine::Component {
public:
    // Driven by the scene's animations.
    float animOffset = 0;
    // The rest position and the position written last.
    engine::Vec3 origin{}, delta{};

protected:
    void onEnable() override;
    void update(float dt) override;

private:
    void place();
};

} // namespace game
