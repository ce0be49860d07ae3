/*
 * Reads the older saves through the storage passed in and keeps no state of its own. ReadSlot and
 * MarkDeleted both go through ParseSave, which logs a save that is not a JSON object.
 * AnyLegacySlot and ReadCheckpoints parse for themselves, the first without logging. Bad content
 * comes back as an empty result or false rather than as a JSON exception.
 */
#include "game/persistence/LegacySaves.hpp"

#include "engine/platform/Log.hpp"
#include "game/persistence/SettingsFiles.hpp"

#include <cstdio>

namespace game {

using nlohmann::ordered_json;
using engine::Log;

// Only exact matches count, so a version that MarkDeleted has changed, such as "2.6.3deleted", is
// too old.
LegacySaves::Age LegacySaves::AgeOf(std::string_view version) {
    if (version == "2.6.3") return Age::current;
    if (version == "2.6.0" || version == "2.6.1" || version == "2.6.2") return Age::old;
    return Age::tooOld;
}

std::optional<ordered_json> LegacySaves::ParseSave(std::string_view path, std::string_view text) {
    // The false argument turns off parse exceptions; bad text gives a discarded value, which the
    // next test catches.
    ordered_json json = ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::errorf("LOADING ERROR: LoadSlotData() - unknown save format | ", path);
        return std::nullopt;
    }
    return json;
}

std::optional<LegacySaves::Slot> LegacySaves::ReadSlot(const engine::Storage& storage, const SettingsFiles& files,
                                                       std::string_view folder) {
    Slot slot;
    const std::string path = std::string(folder) + "/save.dat";
    // A missing save is not a failure: the slot is still returned, with saveExists false and its
    // settings read. Only a save that fails to parse gives none.
    if (auto text = storage.read(path)) {
        auto json = ParseSave(path, *text);
        if (!json) return std::nullopt;
        slot.saveExists = true;
        // Moved only after parsing, since ParseSave just views the text.
        slot.save = std::move(*text);
        slot.saveJson = std::move(*json);
        if (auto v = slot.saveJson.find("version"); v != slot.saveJson.end() && v->is_string()) slot.version = v->get<std::string>();
        if (auto gc = slot.saveJson.find("gameController"); gc != slot.saveJson.end() && gc->is_object()) {
            // The conversion throws on fields of the wrong type. The slot is then still returned,
            // with hasGameController false and persistentData left at its defaults.
            try {
                slot.persistentData = gc->get<PersistentData>();
                slot.hasGameController = true;
            } catch (const nlohmann::json::exception& e) {
                Log::errorf("LOADING ERROR: LoadSlotData() - unreadable gameController | ", path, " | ", e.what());
            }
        }
    }
    slot.settings = files.ReadSlotGameSettings(folder);
    return slot;
}

bool LegacySaves::AnyLegacySlot(const engine::Storage& storage, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        auto text = storage.read(folder + "/save.dat");
        if (!text) continue;
        ordered_json json = ordered_json::parse(*text, nullptr, false);
        // A discarded parse is not an object, so a broken save is passed over and the search goes
        // on to the next folder.
        if (json.is_object() && json.contains("gameController")) return true;
    }
    return false;
}

std::optional<std::vector<CheckpointInfo>> LegacySaves::ReadCheckpoints(const engine::Storage& storage, std::string_view folder) {
    const std::string path = std::string(folder) + "/Checkpoints/checkpoints.json";
    auto text = storage.read(path);
    if (!text) return std::nullopt;
    ordered_json json = ordered_json::parse(*text, nullptr, false);
    // One catch serves both the exceptions thrown here and those of the JSON conversion, so a
    // wrong type, a bad entry and an empty list all end in the same log line and no list.
    try {
        if (json.is_discarded() || !json.is_array()) throw std::runtime_error("not a JSON array");
        auto list = json.get<std::vector<CheckpointInfo>>();
        if (list.empty()) throw std::runtime_error("no checkpoint");
        return list;
    } catch (const std::exception& e) {
        Log::errorf("LOADING ERROR: checkpoints - unknown format | ", path, " | ", e.what());
        return std::nullopt;
    }
}

std::string LegacySaves::CheckpointFile(std::string_view folder, const CheckpointInfo& checkpoint, std::string_view extension) {
    char name[48];
    // Two digits is the minimum width, not a limit: chapter 100, checkpoint 3 gives "100-03".
    std::snprintf(name, sizeof name, "%02d-%02d", checkpoint.chapter, checkpoint.checkpointNumber);
    return std::string(folder) + "/Checkpoints/" + name + std::string(extension);
}

std::vector<std::string> LegacySaves::DescriptionValues(const PersistentData& data, const GameSettings& settings) {
    const char* difficulty = settings.difficultyHard ? "hard" : settings.difficultyEasy ? "easy" : "normal";
    // Chapter 3 on hard with ironman gives "3", "dialogue_screen.settings.hard" and
    // "$icon:lock02". The list has three entries even without ironman, so positions stay fixed.
    return {std::to_string(data.chapter), std::string("dialogue_screen.settings.") + difficulty,
            settings.ironmanMode ? "$icon:lock02" : ""};
}

bool LegacySaves::MarkDeleted(const engine::Storage& storage, std::string_view folder) {
    const std::string path = std::string(folder) + "/save.dat";
    auto text = storage.read(path);
    if (!text) return false;
    auto json = ParseSave(path, *text);
    if (!json) return false;
    // A missing or non-text version counts as empty, leaving just "deleted". The rest of the save
    // is kept, with its keys in their order, and SaveSlots finds the word and stops listing the
    // folder.
    const std::string version = json->contains("version") && (*json)["version"].is_string() ? (*json)["version"].get<std::string>() : "";
    (*json)["version"] = version + "deleted";
    return storage.write(path, json->dump());
}

} // namespace game
