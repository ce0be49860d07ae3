#pragma once
// The effects page of the gallery: the blurred backdrop and its dimmed fallback, glow, shadow,
// shine, pulse and particle bursts, each on a card and animating in a loop, plus a full-screen
// modal over a blurred page ("open-blur", closed by "blur-ok") and the particles switch
// ("particles-switch"). The header's "effects-tab" shows and hides it (Gallery.cpp).
#include "engine/scene/Node.hpp"

namespace gallery {

// Builds the page under `gallery` (the root of the gallery).
engine::Node& buildEffectsPage(engine::Node& gallery);

} // namespace gallery
