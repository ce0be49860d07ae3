/*
 * Reads and advances the level progress kept as text in the settings map; a value that is not a
 * whole number from 1 to 5 counts as 1.
 */
#include "game/levels/LevelUnlock.hpp"

#include <charconv>
#include <string>

namespace game {

int NextLevel(const SettingsMap& settings) {
    auto it = settings.find("next_lvl");
    int level = 1;
    if (it == settings.end()) return level;
    const std::string& text = it->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    // "3x" parses as 3 but leaves end short of the text, so it gives 1.
    return error == std::errc() && end == text.data() + text.size() && level >= 1 && level <= 5 ? level : 1;
}

void UnlockNextLevel(SettingsMap& settings) {
    const int next = NextLevel(settings) + 1;
    if (next > 5) return;
    settings["lvl" + std::to_string(next) + "_locked"] = "false";
    settings["next_lvl"] = std::to_string(next);
}

} // namespace game
