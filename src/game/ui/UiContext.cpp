/*
 * Points a context at the controller's own settings, so the controller must outlive it; `input`
 * stays null.
 */
#include "game/ui/UiContext.hpp"

#include "game/core/TitleController.hpp"

namespace game {

UiContext UiContext::of(TitleController& controller) {
    return {controller.music, &controller.NewSettings, &controller.settings};
}

} // namespace game
