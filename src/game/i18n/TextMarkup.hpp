#pragma once
// The markup of display texts, compiled before a text component shows them: t(key) translation
// references, $N and +$N template values, $icon:name icons and the game's own short tags.
#include "game/i18n/I18n.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct TextMarkup {
    // Four passes, each over the result of the one before: translations, template values, icons,
    // custom tags. Missing template values give nothing; unknown icons give "?"; tags outside the
    // custom table stay for the renderer.
    static std::string CompileText(std::string_view text, const std::vector<std::string>* templateValues = nullptr);
    static std::string CompileText(std::string_view text, const std::vector<std::string>* templateValues,
                                   const I18n& table);

    // The icon font's character (UTF-8) for a name, or "?" when the font has none.
    static std::string_view Icon(std::string_view name);

    struct CustomTag {
        std::string_view name, open, close;
    };
    // The custom tag of a lower-case name, or null.
    static const CustomTag* FindCustomTag(std::string_view name);
};

} // namespace game
