/*
 * Holds one character's progress as plain values without pointers, so a copy is independent of its
 * source. The field defaults double as the values for whatever a save leaves out, since the JSON
 * reader skips absent and null members. The JSON library finds the two conversion functions
 * through the namespace of the record, so they have to stay in it.
 */
#pragma once
// A per-character record of the character-select screen. The controller keeps one with its
// defaults; the screen reads its own copy from a save's "gameController" entry.
#include <nlohmann/json.hpp>

#include <string>

namespace game {

// Five fields start at something other than zero, false or empty: `male`, `chapter`, `gfxFace`,
// `gfxBase` and `lastMusicTrack`. Changing a default also changes what a save without that member
// loads as.
struct PersistentData {
    std::string playerName;
    bool male = true;
    int choicesMade = 0;
    int choicesSuccessful = 0;
    int choicesFailed = 0;
    int chapter = 1;
    int checkpointCount = 0;
    int wordsRead = 0;
    int timeSpent = 0;
    std::string lastCheckpointPath;
    int chapterExperience = 0;
    int lastChapterExperience = 0;
    int chapterWealth = 0;
    int lastChapterWealth = 0;
    int chapterRenown = 0;
    int lastChapterRenown = 0;
    int chapterGoodwill = 0;
    int lastChapterGoodwill = 0;
    int chapterSympathy = 0;
    int lastChapterSympathy = 0;
    int chapterRespect = 0;
    int lastChapterRespect = 0;
    int chapterTrust = 0;
    int lastChapterTrust = 0;
    int chapterPardon = 0;
    int lastChapterPardon = 0;
    int chapterFollowers = 0;
    int lastChapterFollowers = 0;
    int chapterIdeas = 0;
    int chapterItems = 0;
    int chapterTitles = 0;
    int chapterInsights = 0;
    int gameScore = 0;
    int gameScoreChapterBonus = 0;
    int totalGameScoreChapterBonus = 0;
    int totalGameScore = 0;
    float chapterProgressSliderValue = 0;
    int lastChapterProgress = 0;
    bool AttackBonusIcon = false;
    int RCAttack = 0;
    int lastRCAttack = 0;
    std::string AttackBonusTooltip;
    bool DefenseBonusIcon = false;
    int RCDefense = 0;
    int lastRCDefense = 0;
    std::string DefenseBonusTooltip;
    bool PCBleedIcon = false;
    int PCBleedValue = 0;
    int PCBleedArms = 0;
    int PCBleedLegs = 0;
    int PCBleedTorso = 0;
    std::string PCBleedTooltip;
    bool NPCBleedIcon = false;
    int NPCBleedValue = 0;
    int NPCBleedArms = 0;
    int NPCBleedLegs = 0;
    int NPCBleedTorso = 0;
    std::string NPCBleedTooltip;
    bool RCBonusIcon = false;
    int RCBonus = 0;
    int lastRCBonus = 0;
    bool CombatBonusIsAttack = false;
    std::string RCBonusTooltip;
    bool CombatNPCHpIcon = false;
    bool CombatNPCMpIcon = false;
    bool CombatNPCFearIcon = false;
    bool CombatNPCAngerIcon = false;
    bool CombatNPCThreatIcon = false;
    bool CombatNPCTurnsIcon = false;
    bool CombatPCTurnsIcon = false;
    bool lastCombatBonusIsAttack = false;
    int npcAttackBoostCost = 0;
    int npcDefenseBoostCost = 0;
    int gfxFace = 1;
    std::string gfxBase = "base";
    bool overrideGfx = false;
    bool controlBoostMp = false;
    bool controlDrainMp = false;
    bool motivationZeroWarningDone = false;
    std::string mpRechargeStoryReturnPath;
    bool insideMPRechargeStory = false;
    int lastMusicTrack = 10;
    bool altArt = false;
    bool autoStepON = false;
    bool recordingUIHide = false;
    bool ironmanPopUpDisplayed = false;
    bool pointsAllocated = false;
    bool closeupHorizontalFlip = false;
    bool lastStepCloseup = false;

    // Compares the float `chapterProgressSliderValue` exactly, so a tiny rounding difference makes
    // two records unequal.
    bool operator==(const PersistentData&) const = default;
};

void to_json(nlohmann::ordered_json& j, const PersistentData& r);
// Changes `r` in place: a member the JSON lacks keeps the value `r` already has, which is the
// default only in a freshly made record. Throws when `j` is not an object or a member has the
// wrong type.
void from_json(const nlohmann::ordered_json& j, PersistentData& r);

} // namespace game
