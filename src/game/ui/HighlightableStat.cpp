/*
 * Swaps two texts to bright colours and back, leaving `effectText` alone.
 */
#include "game/ui/HighlightableStat.hpp"

namespace game {
namespace {

void brighten(TeskText* text, std::optional<engine::Color>& remembered) {
    if (!text) return;
    // Stored once, so a second `Highlight` does not remember the bright colour.
    if (!remembered) remembered = text->color;
    // Any colour other than `COLOR2` gets `COLOR1HI`.
    text->color = *remembered == TeskText::COLOR2 ? TeskText::COLOR2HI : TeskText::COLOR1HI;
}

void restore(TeskText* text, const std::optional<engine::Color>& remembered) {
    if (text && remembered) text->color = *remembered;
}

} // namespace

void HighlightableStat::Highlight() {
    brighten(valueText.get(), valueColor_);
    brighten(nameText.get(), nameColor_);
}

void HighlightableStat::Restore() {
    restore(valueText.get(), valueColor_);
    restore(nameText.get(), nameColor_);
}

} // namespace game
