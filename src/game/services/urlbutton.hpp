#pragma once
// A button that opens an address (a store page) in the system browser: on its first frame it binds
// the click of the TeskButton on its node, and logs each click.
#include "engine/scene/Component.hpp"

#include <string>

namespace engine {
class Browser;
}

namespace game {

class urlbutton : public engine::Component {
public:
    urlbutton(engine::Browser& browser, std::string url) : url(std::move(url)), browser_(browser) {}

    std::string url;

protected:
    void start() override;

private:
    engine::Browser& browser_;
};

} // namespace game
