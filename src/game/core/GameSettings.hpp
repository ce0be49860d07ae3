#pragma once
// The per-run user options. Created with these defaults; the difficulty dialog writes it into the
// current slot folder, the character-select screen reads it back.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

enum class GameMode { rpg = 0, adventure = 1, story = 2 };
enum class ValueDisplay { numbers = 0, words = 1, icons = 2 };
enum class FloatyTextFilter { all = 0, basic = 1, none = 2 };

NLOHMANN_JSON_SERIALIZE_ENUM(GameMode, {{GameMode::rpg, "rpg"}, {GameMode::adventure, "adventure"}, {GameMode::story, "story"}})
NLOHMANN_JSON_SERIALIZE_ENUM(ValueDisplay, {{ValueDisplay::numbers, "numbers"}, {ValueDisplay::words, "words"}, {ValueDisplay::icons, "icons"}})
NLOHMANN_JSON_SERIALIZE_ENUM(FloatyTextFilter, {{FloatyTextFilter::all, "all"}, {FloatyTextFilter::basic, "basic"}, {FloatyTextFilter::none, "none"}})

struct GameSettings {
    std::string version = "2.6.3";
    GameMode mode = GameMode::rpg;
    ValueDisplay valueDisplay = ValueDisplay::numbers;
    bool showSuccessChance = true;
    bool showTopBarStats = true;
    bool showTTipsCharacterScreen = true;
    bool showTTipsDialogueScreen = true;
    bool showTTipsFloaty = true;
    bool showTTipsChecks = true;
    FloatyTextFilter floatyTextPC = FloatyTextFilter::all;
    FloatyTextFilter floatyTextNPC = FloatyTextFilter::all;
    FloatyTextFilter floatyTextStory = FloatyTextFilter::all;
    bool bigFontSize = false;
    bool simplifyPerformanceNumbers = false;
    bool simplifyRelationshipStats = false;
    bool tutorial = true;
    float masterVolume = 75;
    float musicVolume = 100;
    float speechVolume = 100;
    float effectVolume = 75;
    bool fullScreen = true;
    bool particlesON = true;
    bool showChoiceEffect = true;
    bool difficultyEasy = false;
    bool difficultyNormal = true;
    bool difficultyHard = false;
    bool balancedDice = false;
    bool ironmanMode = false;
    bool ironmanModeUnlocked = false;
    bool stepBackOne = false;
    bool showSubtitles = false;
    bool showChoiceEffectValue = true;
    float textAnimSpeed = 50;
    bool textAnim = true;

    bool operator==(const GameSettings&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GameSettings& r);
void from_json(const nlohmann::ordered_json& j, GameSettings& r);
// As much of the record as `j` holds: members of the wrong type keep their defaults and are named
// in `badMembers`. `j` must be an object.
GameSettings GameSettingsFromJson(const nlohmann::ordered_json& j, std::vector<std::string>& badMembers);

} // namespace game
