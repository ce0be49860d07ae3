#pragma once
// The older save format the character-select and checkpoint screens browse: a slot's "save.dat"
// whose "gameController" entry is the character's PersistentData and whose "version" runs from
// "2.5.1" to "2.6.3", and a slot's checkpoints ("Checkpoints/checkpoints.json", a list of
// CheckpointInfo, oldest first, each with a save "CC-NN.dat" and a picture "CC-NN.jpg"). The game's
// own saves (version "1.0", no "gameController") read as too old.
#include "engine/platform/Storage.hpp"
#include "game/core/GameSettings.hpp"
#include "game/core/PersistentData.hpp"
#include "game/core/Records.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SettingsFiles;

struct LegacySaves {
    enum class Age { current, old, tooOld };
    // "2.6.3" is current, "2.6.0" to "2.6.2" old, anything else too old.
    static Age AgeOf(std::string_view version);

    struct Slot {
        bool saveExists = false;
        std::string save;
        nlohmann::ordered_json saveJson;
        // Read from "gameController"; defaults (no name) when the save has none.
        PersistentData persistentData;
        bool hasGameController = false;
        std::optional<GameSettings> settings; // the slot's own "gameSettings.dat"
        std::string version;
    };
    // A slot's save and settings. None, with the log line "LOADING ERROR: LoadSlotData() - unknown
    // save format", when the save is not a JSON object.
    static std::optional<Slot> ReadSlot(const engine::Storage& storage, const SettingsFiles& files, std::string_view folder);
    // Whether one of the slots keeps a save of the older format (one with "gameController").
    static bool AnyLegacySlot(const engine::Storage& storage, const std::vector<std::string>& folders);
    // A checkpoint's save, likewise.
    static std::optional<nlohmann::ordered_json> ParseSave(std::string_view path, std::string_view text);

    // The slot's checkpoint list; none when the slot has none, and with a log line when the list
    // is not a JSON array of checkpoints.
    static std::optional<std::vector<CheckpointInfo>> ReadCheckpoints(const engine::Storage& storage, std::string_view folder);
    // "Slot0001/Checkpoints/01-03.dat" for chapter 1, checkpoint 3 and ".dat".
    static std::string CheckpointFile(std::string_view folder, const CheckpointInfo& checkpoint, std::string_view extension);

    // The description's values: the chapter, the difficulty's translation key (hard before easy,
    // else normal; the screen shows its translation) and the ironman icon or nothing.
    static std::vector<std::string> DescriptionValues(const PersistentData& data, const GameSettings& settings);

    // Marks the slot's save deleted ("deleted" appended to its version), rewritten as compact JSON.
    static bool MarkDeleted(const engine::Storage& storage, std::string_view folder);
};

} // namespace game
