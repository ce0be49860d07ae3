/*
 * Connects a click on the node's TeskButton to the browser; url is read at the click, not at
 * binding, so a later change to it still counts.
 */
#include "game/services/urlbutton.hpp"

#include "engine/app/Browser.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Node.hpp"
#include "game/ui/TeskButton.hpp"

namespace game {

void urlbutton::start() {
    auto* button = node().getComponent<TeskButton>();
    if (!button) {
        engine::Log::errorf("urlbutton: no button on ", node().path(), " - ", url, " cannot be opened");
        return;
    }
    button->onClick.addListener([this] {
        engine::Log::infof("urlbutton: opening ", url);
        browser_.open(url);
    });
}

} // namespace game
