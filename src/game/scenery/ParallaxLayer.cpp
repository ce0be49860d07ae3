/*
 * Writes the strength into the node's name on waking and on calls of the setter; a later direct
 * write to the field leaves the name unchanged.
 */
#include "game/scenery/ParallaxLayer.hpp"

#include "engine/scene/Node.hpp"

#include <cmath>
#include <cstdio>

namespace game {

std::string ParallaxLayer::StrengthName(float strength) {
    // Rounded to two decimals first, so that -0.001 reads as zero and not as "-0.0".
    const double rounded = std::round(double(strength) * 100.0) / 100.0;
    if (rounded == 0) return "0.0";
    char text[48];
    // The tolerance absorbs binary rounding of tenths: 0.4 gives "+0.4", while -0.35 is half a
    // tenth off and gives "-0.35".
    const bool oneDecimal = std::fabs(rounded * 10.0 - std::round(rounded * 10.0)) < 1e-6;
    std::snprintf(text, sizeof text, oneDecimal ? "%+.1f" : "%+.2f", rounded);
    return text;
}

void ParallaxLayer::ParallaxStrength(float strength) {
    parallaxStrength = strength;
    node().setName("Parallax " + StrengthName(strength));
}

void ParallaxLayer::awake() { node().setName("Parallax " + StrengthName(parallaxStrength)); }

} // namespace game
