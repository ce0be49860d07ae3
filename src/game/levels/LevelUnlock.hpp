#pragma once
// Which levels are open: "next_lvl" names the highest unlocked level, "lvl2_locked" … "lvl5_locked"
// say whether each later one is still closed.
#include "game/persistence/SettingsFiles.hpp"

namespace game {

// The level that "next_lvl" names (1 when it is missing or not a level).
int NextLevel(const SettingsMap& settings);
// Opens the level after `NextLevel`, one step per call; nothing after level 5. The caller saves.
void UnlockNextLevel(SettingsMap& settings);

} // namespace game
