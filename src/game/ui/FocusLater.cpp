/*
 * Tries once per frame to focus the control and ends at the first success, when the control is
 * gone, or when the tries run out.
 */
#include "game/ui/FocusLater.hpp"

#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"

namespace game {

engine::Routine FocusWhenAble(engine::Input* input, engine::Ref<engine::Node> control, int frames) {
    for (int i = 0; i < frames && input; ++i) {
        co_await engine::nextFrame();
        if (!control) co_return;
        // Looked up on each try, since the stop may be added between frames.
        engine::FocusStop* stop = control->getComponent<engine::FocusStop>();
        if (stop && engine::canTakeFocus(*stop)) {
            input->setFocusedStop(stop);
            co_return;
        }
    }
}

} // namespace game
