#include "game/ui/ScreenContainer.hpp"

#include "game/ui/Modal.hpp"
#include "game/ui/SwitchableScreen.hpp"

namespace game {

void ScreenContainer::start() {
    // Every child is made active first: one left inactive in the tree is still one of the group.
    for (SwitchableScreen* screen : node().getComponentsInImmediateChildren<SwitchableScreen>()) {
        screen->node().setActive(true);
        screen->Deactivate(true, true);
    }
    // Without a default every screen stays hidden (the game's row while the title shows).
    if (SwitchableScreen* screen = defaultScreen.get()) screen->Activate(true, true);
    for (Modal* modal : node().getComponentsInImmediateChildren<Modal>()) {
        modal->node().setActive(true);
        modal->Deactivate(true);
    }
}

} // namespace game
