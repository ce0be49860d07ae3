#pragma once
// A stat's row (name, value, effect) that can be lit up in white and put back as it was.
#include "game/ui/TeskText.hpp"

#include <optional>
#include <string>

namespace game {

class HighlightableStat : public engine::Component {
public:
    std::string statName;
    engine::Ref<TeskText> valueText, effectText, nameText;

    // The value and the name in the bright form of their colour; their colours are remembered
    // the first time.
    void Highlight();
    void Restore();

private:
    std::optional<engine::Color> valueColor_, nameColor_;
};

} // namespace game
