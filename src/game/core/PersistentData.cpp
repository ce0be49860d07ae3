/*
 * Turns a character record into a JSON object and back. One list of name and member pairs drives
 * both directions: the writer walks it over a const record and stores what it finds, the reader
 * walks it over a mutable one and fills in what the JSON holds. As both share the list, a member
 * cannot be written under one key and read under another.
 */
#include "game/core/PersistentData.hpp"

#include "game/core/RecordFields.hpp"

#include <type_traits>

namespace game {

// The names are the JSON keys, and the order of the calls is the order of the written members.
// Renaming a key makes the reader miss the value in existing saves, so the member silently keeps
// its default. A new field of the struct needs a line here too: without it the value is neither
// written nor read, while the struct's comparison still sees it.
template <typename S, typename F> requires std::is_same_v<std::remove_const_t<S>, PersistentData>
void forEachField(S& r, F&& f) {
    // `S` is const when writing and mutable when reading, so the visitor gets a reference it can
    // either copy from or fill.
    f("playerName", r.playerName);
    f("male", r.male);
    f("choicesMade", r.choicesMade);
    f("choicesSuccessful", r.choicesSuccessful);
    f("choicesFailed", r.choicesFailed);
    f("chapter", r.chapter);
    f("checkpointCount", r.checkpointCount);
    f("wordsRead", r.wordsRead);
    f("timeSpent", r.timeSpent);
    f("lastCheckpointPath", r.lastCheckpointPath);
    f("chapterExperience", r.chapterExperience);
    f("lastChapterExperience", r.lastChapterExperience);
    f("chapterWealth", r.chapterWealth);
    f("lastChapterWealth", r.lastChapterWealth);
    f("chapterRenown", r.chapterRenown);
    f("lastChapterRenown", r.lastChapterRenown);
    f("chapterGoodwill", r.chapterGoodwill);
    f("lastChapterGoodwill", r.lastChapterGoodwill);
    f("chapterSympathy", r.chapterSympathy);
    f("lastChapterSympathy", r.lastChapterSympathy);
    f("chapterRespect", r.chapterRespect);
    f("lastChapterRespect", r.lastChapterRespect);
    f("chapterTrust", r.chapterTrust);
    f("lastChapterTrust", r.lastChapterTrust);
    f("chapterPardon", r.chapterPardon);
    f("lastChapterPardon", r.lastChapterPardon);
    f("chapterFollowers", r.chapterFollowers);
    f("lastChapterFollowers", r.lastChapterFollowers);
    f("chapterIdeas", r.chapterIdeas);
    f("chapterItems", r.chapterItems);
    f("chapterTitles", r.chapterTitles);
    f("chapterInsights", r.chapterInsights);
    f("gameScore", r.gameScore);
    f("gameScoreChapterBonus", r.gameScoreChapterBonus);
    f("totalGameScoreChapterBonus", r.totalGameScoreChapterBonus);
    f("totalGameScore", r.totalGameScore);
    // The one float in the list. The JSON library dumps a NaN or infinity as null, and the reader
    // skips null, so such a value comes back as the default 0.
    f("chapterProgressSliderValue", r.chapterProgressSliderValue);
    f("lastChapterProgress", r.lastChapterProgress);
    f("AttackBonusIcon", r.AttackBonusIcon);
    f("RCAttack", r.RCAttack);
    f("lastRCAttack", r.lastRCAttack);
    f("AttackBonusTooltip", r.AttackBonusTooltip);
    f("DefenseBonusIcon", r.DefenseBonusIcon);
    f("RCDefense", r.RCDefense);
    f("lastRCDefense", r.lastRCDefense);
    f("DefenseBonusTooltip", r.DefenseBonusTooltip);
    f("PCBleedIcon", r.PCBleedIcon);
    f("PCBleedValue", r.PCBleedValue);
    f("PCBleedArms", r.PCBleedArms);
    f("PCBleedLegs", r.PCBleedLegs);
    f("PCBleedTorso", r.PCBleedTorso);
    f("PCBleedTooltip", r.PCBleedTooltip);
    f("NPCBleedIcon", r.NPCBleedIcon);
    f("NPCBleedValue", r.NPCBleedValue);
    f("NPCBleedArms", r.NPCBleedArms);
    f("NPCBleedLegs", r.NPCBleedLegs);
    f("NPCBleedTorso", r.NPCBleedTorso);
    f("NPCBleedTooltip", r.NPCBleedTooltip);
    f("RCBonusIcon", r.RCBonusIcon);
    f("RCBonus", r.RCBonus);
    f("lastRCBonus", r.lastRCBonus);
    f("CombatBonusIsAttack", r.CombatBonusIsAttack);
    f("RCBonusTooltip", r.RCBonusTooltip);
    f("CombatNPCHpIcon", r.CombatNPCHpIcon);
    f("CombatNPCMpIcon", r.CombatNPCMpIcon);
    f("CombatNPCFearIcon", r.CombatNPCFearIcon);
    f("CombatNPCAngerIcon", r.CombatNPCAngerIcon);
    f("CombatNPCThreatIcon", r.CombatNPCThreatIcon);
    f("CombatNPCTurnsIcon", r.CombatNPCTurnsIcon);
    f("CombatPCTurnsIcon", r.CombatPCTurnsIcon);
    f("lastCombatBonusIsAttack", r.lastCombatBonusIsAttack);
    f("npcAttackBoostCost", r.npcAttackBoostCost);
    f("npcDefenseBoostCost", r.npcDefenseBoostCost);
    f("gfxFace", r.gfxFace);
    f("gfxBase", r.gfxBase);
    f("overrideGfx", r.overrideGfx);
    f("controlBoostMp", r.controlBoostMp);
    f("controlDrainMp", r.controlDrainMp);
    f("motivationZeroWarningDone", r.motivationZeroWarningDone);
    f("mpRechargeStoryReturnPath", r.mpRechargeStoryReturnPath);
    f("insideMPRechargeStory", r.insideMPRechargeStory);
    f("lastMusicTrack", r.lastMusicTrack);
    f("altArt", r.altArt);
    f("autoStepON", r.autoStepON);
    f("recordingUIHide", r.recordingUIHide);
    f("ironmanPopUpDisplayed", r.ironmanPopUpDisplayed);
    f("pointsAllocated", r.pointsAllocated);
    f("closeupHorizontalFlip", r.closeupHorizontalFlip);
    f("lastStepCloseup", r.lastStepCloseup);
}

void to_json(nlohmann::ordered_json& j, const PersistentData& r) { j = recordToJson(r); }
// Fills `r` in list order. A value of the wrong type throws, as no list for bad members is passed,
// and the members listed before it have then already changed.
void from_json(const nlohmann::ordered_json& j, PersistentData& r) { recordFromJson(j, r); }

} // namespace game
