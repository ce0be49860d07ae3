/*
 * Turns pointer events into hover and click events; `hovered_` makes onHover and onHoverOff
 * alternate, however often enter or exit is repeated.
 */
#include "game/ui/InteractableSprite.hpp"

namespace game {

InteractableSprite::InteractableSprite()
    : PointerHandler(engine::PointerEvents::hover() | engine::PointerEventType::Down) {}

void InteractableSprite::onPointerEnter(const engine::PointerEvent&) {
    if (hovered_) return;
    hovered_ = true;
    onHover.invoke();
}

void InteractableSprite::onPointerExit(const engine::PointerEvent&) {
    if (!hovered_) return;
    hovered_ = false;
    onHoverOff.invoke();
}

void InteractableSprite::onPointerDown(const engine::PointerEvent& e) {
    if (hovered_ && e.button == engine::PointerButton::Left) onClick.invoke();
}

// Ends a running hover, so listeners get their onHoverOff though no exit event came first.
void InteractableSprite::onDisable() {
    if (!hovered_) return;
    hovered_ = false;
    onHoverOff.invoke();
}

} // namespace game
