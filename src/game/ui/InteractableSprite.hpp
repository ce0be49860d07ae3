#pragma once
// A picture that reacts to the pointer without being a button (the room's objects), and an
// invisible area that only catches pointer hits (to block what lies below it for a while).
#include "engine/input/PointerHandler.hpp"
#include "engine/scene/Event.hpp"

namespace game {

class InteractableSprite : public engine::PointerHandler {
public:
    InteractableSprite();

    engine::Event<> onClick, onHover, onHoverOff;
    bool hovered() const { return hovered_; }

    void onPointerEnter(const engine::PointerEvent&) override;
    void onPointerExit(const engine::PointerEvent&) override;
    // A press while hovered clicks, as a mouse press on a sprite does.
    void onPointerDown(const engine::PointerEvent&) override;

protected:
    void onDisable() override;

private:
    bool hovered_ = false;
};

class EmptyRaycastBlocker : public engine::HitBlocker {};

} // namespace game
