#pragma once
// The small settings and progress files of the data folder: the settings map
// "gameSettings.dat", the help-topic flags "gameTutorialDone.dat", the first-run flags
// "creationTutorialDone.dat", the ironman flag "tesk.dat", and a slot's options record
// "<slot>/gameSettings.dat". A file that cannot be read is logged and kept beside itself as
// "<name>.bad"; what it could not give keeps its default.
#include "engine/platform/Storage.hpp"
#include "game/core/GameSettings.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Insertion-ordered: the order of the keys is the order of the file.
using SettingsMap = nlohmann::ordered_map<std::string, std::string>;
using TutorialShownMap = nlohmann::ordered_map<std::string, bool>;
using MotherRounds = std::array<int, 5>;
using CreationFlags = std::array<bool, 4>;

class SettingsFiles {
public:
    explicit SettingsFiles(engine::Storage storage) : storage_(std::move(storage)) {}

    // Every key of the settings map with its default, in file order.
    static SettingsMap DefaultSettings();
    // The 20 help topics, all false.
    static TutorialShownMap DefaultTutorialShown();

    // Merges "gameSettings.dat" into `settings`: keys it already has take the file's text
    // ("version" excepted), others are dropped with a warning. False when there is no file.
    bool ReadSettings(SettingsMap& settings) const;
    // The same merge from the file's text; false when some of it could not be read.
    static bool MergeSettings(std::string_view content, SettingsMap& settings);
    bool WriteSettings(const SettingsMap& settings) const;

    // "gameTutorialDone.dat" with the three reminder keys added when missing, or the 20 defaults
    // when there is no file.
    TutorialShownMap ReadTutorialShown() const;
    // The flags of the file's text; `complete` is false when some of it could not be read.
    static TutorialShownMap ParseTutorialShown(std::string_view content, bool& complete);
    bool WriteTutorialShown(const TutorialShownMap& shown) const;

    // The text of "creationTutorialDone.dat", none when it does not exist.
    std::optional<std::string> ReadCreationText() const;
    // Four words, each "True" exactly when its flag is set; none for another word count.
    static std::optional<CreationFlags> ParseCreationFlags(std::string_view text);
    static std::string FormatCreationFlags(const CreationFlags& flags);
    bool WriteCreationFlags(const CreationFlags& flags) const;

    // The ironman unlock of "tesk.dat"; without the file, writes `current` and returns it.
    bool ReadOrCreateTesk(bool current) const;

    // "mother_round": five integers between single spaces. A word that is not a number gives 0;
    // `complete` is false when fewer than five words were there.
    static MotherRounds ParseMotherRounds(std::string_view text, bool& complete);
    static std::string FormatMotherRounds(const MotherRounds& rounds);

    // A slot's "gameSettings.dat": none when missing; members that cannot be read keep defaults.
    std::optional<GameSettings> ReadSlotGameSettings(std::string_view slotFolder) const;
    bool WriteSlotGameSettings(std::string_view slotFolder, const GameSettings& settings) const;

    // Copies a file that could not be read in full to "<path>.bad", so nothing is lost when the
    // game later writes the file anew.
    void KeepBadCopy(std::string_view path, std::string_view content) const;

    const engine::Storage& storage() const { return storage_; }

private:
    engine::Storage storage_;
};

} // namespace game
