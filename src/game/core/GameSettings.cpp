/*
 * Turns GameSettings into JSON and back through one list of its members. Both conversions hand the
 * record to the shared record helpers together with forEachField, so writing and reading use the
 * same keys. GameSettingsFromJson reads the same way but also collects the names of members it
 * could not take.
 */
#include "game/core/GameSettings.hpp"

#include "game/core/RecordFields.hpp"

#include <type_traits>

namespace game {

// S is const GameSettings when writing and plain GameSettings when reading; the constraint keeps
// this overload from matching other record types. A member added to the struct needs a line here
// too, or it stays out of the JSON.
template <typename S, typename F> requires std::is_same_v<std::remove_const_t<S>, GameSettings>
void forEachField(S& r, F&& f) {
    f("version", r.version);
    f("mode", r.mode);
    f("valueDisplay", r.valueDisplay);
    f("showSuccessChance", r.showSuccessChance);
    f("showTopBarStats", r.showTopBarStats);
    f("showTTipsCharacterScreen", r.showTTipsCharacterScreen);
    f("showTTipsDialogueScreen", r.showTTipsDialogueScreen);
    f("showTTipsFloaty", r.showTTipsFloaty);
    f("showTTipsChecks", r.showTTipsChecks);
    f("floatyTextPC", r.floatyTextPC);
    f("floatyTextNPC", r.floatyTextNPC);
    f("floatyTextStory", r.floatyTextStory);
    f("bigFontSize", r.bigFontSize);
    f("simplifyPerformanceNumbers", r.simplifyPerformanceNumbers);
    f("simplifyRelationshipStats", r.simplifyRelationshipStats);
    f("tutorial", r.tutorial);
    f("masterVolume", r.masterVolume);
    f("musicVolume", r.musicVolume);
    f("speechVolume", r.speechVolume);
    f("effectVolume", r.effectVolume);
    f("fullScreen", r.fullScreen);
    f("particlesON", r.particlesON);
    f("showChoiceEffect", r.showChoiceEffect);
    f("difficultyEasy", r.difficultyEasy);
    f("difficultyNormal", r.difficultyNormal);
    f("difficultyHard", r.difficultyHard);
    f("balancedDice", r.balancedDice);
    f("ironmanMode", r.ironmanMode);
    f("ironmanModeUnlocked", r.ironmanModeUnlocked);
    f("stepBackOne", r.stepBackOne);
    f("showSubtitles", r.showSubtitles);
    f("showChoiceEffectValue", r.showChoiceEffectValue);
    f("textAnimSpeed", r.textAnimSpeed);
    f("textAnim", r.textAnim);
}

void to_json(nlohmann::ordered_json& j, const GameSettings& r) { j = recordToJson(r); }
void from_json(const nlohmann::ordered_json& j, GameSettings& r) { recordFromJson(j, r); }

// Reading starts from a default-constructed record, so whatever `j` does not set comes back with
// its default.
GameSettings GameSettingsFromJson(const nlohmann::ordered_json& j, std::vector<std::string>& badMembers) {
    GameSettings settings;
    recordFromJson(j, settings, &badMembers);
    return settings;
}

} // namespace game
