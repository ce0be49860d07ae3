/*
 * Turns the small files of the data folder into maps, arrays and records, and back into text.
 * Parsing sits mostly in static methods that take text and never touch storage_; the reading
 * methods fetch the text, pass it on and call KeepBadCopy when a parser reports that part of it
 * was unusable. JSON comes in through parseObject and goes out through compact, while the plain
 * word files share splitAtSpaces. Nothing is cached between calls, so the caller holds the values
 * and passes them back to be written.
 */
#include "game/persistence/SettingsFiles.hpp"

#include "engine/platform/Log.hpp"
#include "game/util/Util.hpp"

#include <vector>

namespace game {
namespace {

using engine::Log;
using nlohmann::ordered_json;

constexpr std::string_view kSettingsFile = "gameSettings.dat";
constexpr std::string_view kTutorialFile = "gameTutorialDone.dat";
constexpr std::string_view kCreationFile = "creationTutorialDone.dat";
constexpr std::string_view kTeskFile = "tesk.dat";

// Cuts at every single space and keeps empty pieces: "1  2" gives three words, the middle one
// empty, and an empty text gives one empty word. Doubled or trailing spaces therefore count in the
// callers' word checks. The views point into `text` and must not outlive it.
std::vector<std::string_view> splitAtSpaces(std::string_view text) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (true) {
        size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return words;
        start = end + 1;
    }
}

// The file's JSON object, or none (logged) when it is not one.
std::optional<ordered_json> parseObject(std::string_view path, std::string_view content) {
    // With exceptions off, a syntax error gives a discarded value, which is not an object either.
    // The one test below thus covers broken text as well as valid JSON of another kind, such as an
    // array.
    ordered_json parsed = ordered_json::parse(content, nullptr, false);
    if (parsed.is_object()) return parsed;
    Log::errorf("SETTINGS FILES: ", path, " is not a valid JSON object - using defaults");
    return std::nullopt;
}

// Compact; text that is not valid UTF-8 is written with replacement characters, never refused.
std::string compact(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

std::string slotFile(std::string_view slotFolder) { return std::string(slotFolder) + "/gameSettings.dat"; }

} // namespace

// A map made here also decides what MergeSettings accepts: a key left out is dropped when the file
// is loaded. Values are text, flags included.
SettingsMap SettingsFiles::DefaultSettings() {
    SettingsMap settings;
    settings["tutorials"] = "true";
    for (const char* key : {"lh_tut_done", "mf_tut_done", "cs_tut_done", "ls_tut_done"}) settings[key] = "false";
    settings["big_fonts"] = "true";
    settings["music"] = "true";
    settings["language"] = "en";
    settings["version"] = "1.0";
    settings["blur"] = "true";
    settings["intro_tut_done"] = "false";
    // Pads to two digits: 1 gives "gold01", 9 gives "gold09" and 10 gives "gold10".
    for (int medal = 1; medal <= 10; ++medal) settings[(medal < 10 ? "gold0" : "gold") + std::to_string(medal)] = "false";
    settings["language_done"] = "false";
    for (int level = 2; level <= 5; ++level) settings["lvl" + std::to_string(level) + "_locked"] = "true";
    settings["next_lvl"] = "1";
    settings["gdpr_done"] = "false";
    settings["mother_done"] = "false";
    settings["mother_round"] = "0 0 0 0 0";
    // Ours, after the original keys, so files without them load with these.
    settings["reduce_flicker"] = "false";
    settings["full_screen"] = "false";
    settings["window_size"] = "1280x720";
    return settings;
}

TutorialShownMap SettingsFiles::DefaultTutorialShown() {
    TutorialShownMap shown;
    for (const char* key : {"basics", "impulses", "control", "soft_checks", "hard_checks", "risk_chains", "killing",
                            "combat_basics", "combat_attack", "combat_defense", "combat_choices", "char_screen",
                            "mindset_tab", "renown_tab", "outfit_tab", "people_tab", "npc_screen", "points_locked",
                            "remind_drain", "remind_chance"}) {
        shown[key] = false;
    }
    return shown;
}

// Changes `settings` in place, pair by pair, so an unreadable entry costs only itself. Text that
// is no JSON object leaves the map untouched.
bool SettingsFiles::MergeSettings(std::string_view content, SettingsMap& settings) {
    auto file = parseObject(kSettingsFile, content);
    if (!file) return false;
    bool complete = true;
    for (const auto& [key, value] : file->items()) {
        if (!value.is_string()) {
            Log::errorf("Load Game Settings() ERROR!, processing pair - Key: ", key, " | Value: a ", value.type_name(),
                        " | not a text - keeping the default");
            complete = false;
            continue;
        }
        const std::string& text = value.get_ref<const std::string&>();
        auto it = settings.find(key);
        // An unknown key leaves `complete` alone: it was readable, so it is no reason to keep a
        // copy of the file.
        if (it == settings.end()) {
            Log::infof("Load Game Settings() WARNING!, processing pair - Key: ", key, " | Value: ", text,
                       " | pair.Key DOES NOT EXIST in the active game settings dictionary!");
            continue;
        }
        // The file's version is passed over, so the map keeps the one it came with and
        // WriteSettings writes that.
        if (key == "version") continue;
        it->second = text;
        Log::infof("Load Game Settings(), processing pair - Key: ", key, " | Value: ", text,
                   " | pair.Key exists in active game settings dictionary.");
    }
    return complete;
}

bool SettingsFiles::ReadSettings(SettingsMap& settings) const {
    auto content = storage_.read(kSettingsFile);
    if (!content) return false;
    // A damaged file still returns true below, because the result tells whether there was a file,
    // not whether all of it was good.
    if (!MergeSettings(*content, settings)) KeepBadCopy(kSettingsFile, *content);
    return true;
}

bool SettingsFiles::WriteSettings(const SettingsMap& settings) const {
    return storage_.write(kSettingsFile, compact(ordered_json(settings)));
}

// Unlike MergeSettings, this takes over any key the file holds, in the file's order. The full
// defaults stand in only when the text is no JSON object.
TutorialShownMap SettingsFiles::ParseTutorialShown(std::string_view content, bool& complete) {
    auto file = parseObject(kTutorialFile, content);
    complete = file.has_value();
    if (!file) return DefaultTutorialShown();
    TutorialShownMap shown;
    for (const auto& [key, value] : file->items()) {
        if (value.is_boolean()) {
            shown[key] = value.get<bool>();
        } else {
            Log::errorf("TITLE CONTROLLER: GAME TUTORIAL entry is not a flag: ", key, " | a ", value.type_name());
            complete = false;
        }
    }
    // A reminder whose value was not a flag was skipped above, so it counts as missing here and is
    // added as false. Adding a key does not clear `complete`, since an absent key is not damage.
    for (const char* key : {"points_locked", "remind_drain", "remind_chance"}) {
        if (shown.find(key) != shown.end()) continue;
        shown[key] = false;
        Log::infof("TITLE CONTROLLER: GAME TUTORIAL entry added: ", key);
    }
    return shown;
}

TutorialShownMap SettingsFiles::ReadTutorialShown() const {
    auto content = storage_.read(kTutorialFile);
    // The defaults are only returned, not written; the file appears with the first
    // WriteTutorialShown.
    if (!content) {
        auto shown = DefaultTutorialShown();
        Log::infof("TITLE CONTROLLER: GAME TUTORIAL no file exists = ALL entries created: ", shown.size());
        return shown;
    }
    bool complete = true;
    auto shown = ParseTutorialShown(*content, complete);
    if (!complete) KeepBadCopy(kTutorialFile, *content);
    return shown;
}

bool SettingsFiles::WriteTutorialShown(const TutorialShownMap& shown) const {
    return storage_.write(kTutorialFile, compact(ordered_json(shown)));
}

std::optional<std::string> SettingsFiles::ReadCreationText() const { return storage_.read(kCreationFile); }

// Case matters: "True False true True" gives true, false, false, true. A doubled space makes a
// fifth, empty word, and the whole text is refused.
std::optional<CreationFlags> SettingsFiles::ParseCreationFlags(std::string_view text) {
    auto words = splitAtSpaces(text);
    if (words.size() != 4) return std::nullopt;
    CreationFlags flags{};
    for (size_t i = 0; i < 4; ++i) flags[i] = words[i] == "True";
    return flags;
}

// Puts spaces only between the words, because a trailing one would count as a fifth word in
// ParseCreationFlags.
std::string SettingsFiles::FormatCreationFlags(const CreationFlags& flags) {
    std::string text;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i > 0) text += ' ';
        text += flags[i] ? "True" : "False";
    }
    return text;
}

bool SettingsFiles::WriteCreationFlags(const CreationFlags& flags) const {
    return storage_.write(kCreationFile, FormatCreationFlags(flags));
}

// An existing file wins over `current`, which is used only when nothing could be read.
bool SettingsFiles::ReadOrCreateTesk(bool current) const {
    if (auto content = storage_.read(kTeskFile)) {
        // Any other text keeps ironman locked; a damaged flag is kept for a look.
        if (*content != "True" && *content != "False") KeepBadCopy(kTeskFile, *content);
        return *content == "True";
    }
    storage_.write(kTeskFile, current ? "True" : "False");
    return current;
}

// Reads by position, so a bad word does not shift the others: "3 x 2" gives 3, 0, 2, 0, 0 with
// `complete` false. "3 x 2 0 1" counts as complete despite the x, and words past the fifth are
// ignored.
MotherRounds SettingsFiles::ParseMotherRounds(std::string_view text, bool& complete) {
    auto words = splitAtSpaces(text);
    MotherRounds rounds{};
    for (size_t i = 0; i < rounds.size() && i < words.size(); ++i) rounds[i] = Util::ParseInt(words[i]).value_or(0);
    complete = words.size() >= rounds.size();
    return rounds;
}

std::string SettingsFiles::FormatMotherRounds(const MotherRounds& rounds) {
    std::string text;
    for (size_t i = 0; i < rounds.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(rounds[i]);
    }
    return text;
}

// None means that nothing could be read; a file that is no JSON object gives a default record
// instead, so the caller can tell the two apart.
std::optional<GameSettings> SettingsFiles::ReadSlotGameSettings(std::string_view slotFolder) const {
    std::string path = slotFile(slotFolder);
    auto content = storage_.read(path);
    if (!content) return std::nullopt;
    auto file = parseObject(path, *content);
    if (!file) {
        KeepBadCopy(path, *content);
        return GameSettings{};
    }
    std::vector<std::string> badMembers;
    GameSettings settings = GameSettingsFromJson(*file, badMembers);
    // Each bad member gets its own log line, but a single copy holds the whole text.
    if (!badMembers.empty()) {
        for (const auto& name : badMembers) Log::errorf("SETTINGS FILES: ", path, " | unreadable member: ", name);
        KeepBadCopy(path, *content);
    }
    return settings;
}

bool SettingsFiles::WriteSlotGameSettings(std::string_view slotFolder, const GameSettings& settings) const {
    return storage_.write(slotFile(slotFolder), compact(ordered_json(settings)));
}

// Writes the text the reader already holds and leaves the original in place. The name is fixed, so
// a later copy of the same file goes to the same ".bad" path.
void SettingsFiles::KeepBadCopy(std::string_view path, std::string_view content) const {
    std::string copy = std::string(path) + ".bad";
    if (storage_.write(copy, content)) Log::errorf("SETTINGS FILES: kept the unreadable ", path, " as ", copy);
}

} // namespace game
