#pragma once
// What a control learns about a pointer: positions are window pixels (y down), as in node world
// transforms, so `node.worldToLocal(e.position)` gives the point in the node's own space.
#include "engine/math/Math.hpp"

#include <cstdint>

namespace engine {

class Input;
class Node;

enum class PointerEventType : uint8_t { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Drop, Scroll };

// Touches and the mouse's main button are Left. The mouse's right button only ever clicks: a
// Click with `Right` follows a right press and release on the same control, with no down or up.
enum class PointerButton : uint8_t { Left, Right };

// A set of event types: what a handler listens to.
class PointerEvents {
public:
    constexpr PointerEvents() = default;
    constexpr PointerEvents(PointerEventType type) : bits_(bit(type)) {}
    constexpr PointerEvents operator|(PointerEvents o) const { return fromBits(bits_ | o.bits_); }
    constexpr bool has(PointerEventType type) const { return (bits_ & bit(type)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }

    static constexpr PointerEvents press() { return fromBits(bit(T::Down) | bit(T::Up) | bit(T::Click)); }
    static constexpr PointerEvents hover() { return fromBits(bit(T::Enter) | bit(T::Exit)); }
    static constexpr PointerEvents drag() { return fromBits(bit(T::BeginDrag) | bit(T::Drag) | bit(T::EndDrag)); }
    static constexpr PointerEvents all() { return fromBits(0x3FF); }

private:
    using T = PointerEventType;
    static constexpr uint16_t bit(T type) { return uint16_t(1u << static_cast<unsigned>(type)); }
    static constexpr PointerEvents fromBits(unsigned bits) {
        PointerEvents e;
        e.bits_ = static_cast<uint16_t>(bits);
        return e;
    }
    uint16_t bits_ = 0;
};

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    // 0 is the mouse, touch fingers are 1, 2, … in the order they went down.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position{};
    // Movement since the previous event of this pointer.
    Vec2 delta{};
    // Where and when (scene time) the pointer went down.
    Vec2 pressPosition{};
    double pressTime = 0;
    // The topmost hit-testable node under the pointer now and when it went down (null when none),
    // and the node whose handler owns the drag.
    Node* hit = nullptr;
    Node* pressed = nullptr;
    Node* dragged = nullptr;
    bool dragging = false;
    // EndDrag only: the drag was cut short (input locked, control gone), so no drop follows.
    bool cancelled = false;
    // Scroll only: wheel steps, y positive away from the user (content moves down).
    Vec2 wheel{};
    // The dispatcher, for handlers that take keyboard focus or hand a drag on.
    Input* input = nullptr;
};

} // namespace engine
