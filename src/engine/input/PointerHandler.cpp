/*
 * Turns the type of a pointer event into a call of the matching virtual hook, and answers for the
 * callback variant which types it listens to. `deliver` does not consult `listensTo`, so choosing
 * a handler that wants the event is up to the caller.
 */
#include "engine/input/PointerHandler.hpp"

namespace engine {

void PointerHandler::deliver(const PointerEvent& e) {
    switch (e.type) {
    case PointerEventType::Down: onPointerDown(e); break;
    case PointerEventType::Up: onPointerUp(e); break;
    case PointerEventType::Click: onPointerClick(e); break;
    case PointerEventType::Enter: onPointerEnter(e); break;
    case PointerEventType::Exit: onPointerExit(e); break;
    case PointerEventType::BeginDrag: onBeginDrag(e); break;
    case PointerEventType::Drag: onDrag(e); break;
    case PointerEventType::EndDrag: onEndDrag(e); break;
    case PointerEventType::Drop: onDrop(e); break;
    case PointerEventType::Scroll: onScroll(e); break;
    }
}

// Looks at the callbacks at the time of the call, so setting or clearing one takes effect with the
// next query, whatever mask the constructor passed.
bool PointerCallbacks::listensTo(PointerEventType type) const {
    switch (type) {
    case PointerEventType::Down: return bool(down);
    case PointerEventType::Up: return bool(up);
    case PointerEventType::Click: return bool(click);
    case PointerEventType::Enter: return bool(enter);
    case PointerEventType::Exit: return bool(exit);
    case PointerEventType::BeginDrag: return bool(beginDrag);
    case PointerEventType::Drag: return bool(drag);
    case PointerEventType::EndDrag: return bool(endDrag);
    case PointerEventType::Drop: return bool(drop);
    case PointerEventType::Scroll: return bool(scroll);
    }
    return false;
}

} // namespace engine
