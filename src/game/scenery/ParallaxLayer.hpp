#pragma once
// One depth of a layered backdrop: its pictures are the node's children, and its rig
// (ParallaxerTitle) shifts and scales the node against the camera by the layer's strength.
#include "engine/scene/Component.hpp"

#include <string>

namespace game {

class ParallaxLayer : public engine::Component {
public:
    explicit ParallaxLayer(float strength = 1) : parallaxStrength(strength) {}

    // Also the layer's key in its rig: the layers under one rig have distinct strengths.
    float parallaxStrength = 1;
    // Kept with the layer for the scenes that face a character the other way; the rig does not read it.
    bool flippedFacingCharacter = false;

    float ParallaxStrength() const { return parallaxStrength; }
    // Renames the node "Parallax " + StrengthName(strength), so that scene dumps and scripts read the depth.
    void ParallaxStrength(float strength);
    // "+0.5", "-1.25", "0.0": a sign except for zero, one or two decimals.
    static std::string StrengthName(float strength);

protected:
    void awake() override;
};

} // namespace game
