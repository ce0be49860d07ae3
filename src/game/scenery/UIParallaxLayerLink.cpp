/*
 * Compares y with the value last written to tell outside vertical moves from its own, while x is
 * rebuilt from the rest place taken on enabling.
 */
#include "game/scenery/UIParallaxLayerLink.hpp"

#include "engine/scene/Node.hpp"

namespace game {

void UIParallaxLayerLink::onEnable() {
    const engine::Vec2 at = node().rect().anchoredPosition;
    origin = delta = {at.x, at.y, 0};
    place();
}

void UIParallaxLayerLink::update(float) { place(); }

void UIParallaxLayerLink::place() {
    engine::Vec2& at = node().rect().anchoredPosition;
    if (at.y != delta.y) origin.y = at.y; // someone else moved it up or down
    at = {origin.x + animOffset, origin.y};
    delta = {at.x, at.y, 0};
}

} // namespace game
