/*
 * Sets up the controller's content tables, puts a level back to its start and moves settings,
 * tutorial flags and slot data between the members and their files. File access goes through
 * files_, and a change to a member reaches the disk only when the matching write method is called.
 * The id lists built at construction feed levelMessageIds, from which ResetLevelState takes a
 * level's first message. Settings or creation flags that can't be read are logged or skipped, and
 * the start-up goes on.
 */
#include "game/core/TitleController.hpp"

#include "engine/platform/Log.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/filters/FilterRules.hpp"
#include "game/i18n/I18n.hpp"
#include "game/persistence/SaveSlots.hpp"

#include <algorithm>
#include <numeric>

namespace game {
namespace {

using engine::Log;

// Both ends are included, hence the + 1: idRange(29, 60) gives 60 - 29 + 1 = 32 ids. A last below
// first - 1 would give a negative count, which the cast turns into a huge size.
std::vector<int> idRange(int first, int last) {
    std::vector<int> ids(static_cast<size_t>(last - first + 1));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

} // namespace

TitleController::TitleController(engine::Storage storage, I18n& i18n)
    : NewSettings(SettingsFiles::DefaultSettings()), files_(std::move(storage)), i18n_(i18n) {
    // Each level shows 32 messages: 28 of its own and the first four of the next; level 5 wraps
    // round to level 1's first four.
    lvl1msgsIDlist = idRange(1, 32);
    // Each level starts 28 ids after the one before (1, 29, 57, 85, 113), so ids 29 to 32 close
    // level 1 and open level 2.
    lvl2msgsIDlist = idRange(29, 60);
    lvl3msgsIDlist = idRange(57, 88);
    lvl4msgsIDlist = idRange(85, 116);
    lvl5msgsIDlist = idRange(113, 140);
    lvl5msgsIDlist.insert(lvl5msgsIDlist.end(), {1, 2, 3, 4});
    // These are copies: a later change to one of the five lists would not show up here, and
    // levelMessageIds reads only this table.
    allLvlsMsgsIDlists = {lvl1msgsIDlist, lvl2msgsIDlist, lvl3msgsIDlist, lvl4msgsIDlist, lvl5msgsIDlist};
    achievements = achievementRows();
}

TitleController::~TitleController() {
    // Clears the shared pointer only if it still points to this object, so destroying an older
    // controller doesn't unpublish a newer one.
    if (Instance == this) Instance = nullptr;
}

const std::vector<int>& TitleController::levelMessageIds(int forLevel) const {
    // Levels outside the range take the nearest one, 0 giving level 1 and 9 giving level 5, so the
    // index stays within the five lists.
    return allLvlsMsgsIDlists[static_cast<size_t>(std::clamp(forLevel, 1, 5) - 1)];
}

void TitleController::ResetLevelState(int newLevel) {
    gameOverSwipeBlock = false;
    gameOverWin = false;
    achievementsNewParticles = false;
    // Changed in memory only; the file keeps its old values until WriteGameSettings runs.
    for (const char* key : {"lh_tut_done", "mf_tut_done", "cs_tut_done", "ls_tut_done"}) NewSettings[key] = "false";
    tutorialStep = 1;
    filters.clear();
    messages.clear();
    // A blank record takes position 0, so the first message loaded after a reset lands at index 1.
    messages.push_back(std::make_shared<messageData>());
    messageRound = 1;
    if (newLevel != -1) level = newLevel;
    messagesLoadedCount = 0;
    // Has to follow the assignment of level, or the first id would come from the level just left:
    // for level 2 it is 29.
    messageLoadingIndex = levelMessageIds(level).front();
    levelDay = 1;
    score = oldScore = scoreDelta = scoreData{};
    hugoMessagesSeenPerRound.clear();
    hugoSub_ChicMessagesSeenPerRound.clear();
    warning3plus = warning3plusDone = false;
    warning1stComment = warning1stCommentDone = false;
    warningParanoiaDone = warningFoodDone = warningNatureDone = warningDangerDone = false;
    blogPosts.clear();
    hugosWeek = {};
}

void TitleController::LoadMessage(int index, int id) {
    messages.push_back(std::make_shared<messageData>());
    // Checked after the append, so the new record's own index is valid: with only the blank record
    // present, the first load passes 1, and the size is then 2.
    if (index < 0 || index >= static_cast<int>(messages.size())) {
        Log::errorf("LoadMessage: index ", index, " is not in the feed | messages: ", messages.size());
        return;
    }
    auto& message = *messages[static_cast<size_t>(index)];
    message.id = id;
    auto tags = MessageCatalogue::Tags(i18n_, id);
    // Tags are added to those the record already has, so an index that points at an earlier record
    // would mix two messages' tags.
    message.tags.insert(message.tags.end(), tags.begin(), tags.end());
}

void TitleController::LoadGameSettings() {
    // A failed read doesn't end the method: language, fonts and version are still applied from
    // what NewSettings holds, which the constructor filled with the defaults.
    if (!files_.ReadSettings(NewSettings)) {
        Log::infof("Game Settings load from file FAILURE = using default game settings - e.g. big fonts = ",
                   NewSettings["big_fonts"]);
    }
    // The table of the settings' language is read once: not again when it is the one already loaded.
    if (const std::string& language = NewSettings["language"]; language != i18n_.Language) {
        i18n_.Language = language;
        i18n_.Reload();
    }
    // Both callbacks stay empty until the settings dialog sets them, and calling an empty
    // std::function throws, hence the tests.
    if (onRebuildFontSize) onRebuildFontSize();
    if (onShowVersion) onShowVersion(NewSettings["version"]);

    auto rounds = NewSettings.find("mother_round");
    // Without the entry, the rounds already in memory stay as they are.
    if (rounds == NewSettings.end()) return;
    bool complete = true;
    motherOfHensRoundsPerLevel = SettingsFiles::ParseMotherRounds(rounds->second, complete);
    if (!complete) {
        Log::errorf("Load Game Settings - mother of hens round is short: '", rounds->second,
                    "' - missing levels start at round 0");
        // The file is copied aside before any later write can replace its content; the game goes
        // on with the rounds that could be parsed.
        if (auto content = files_.storage().read("gameSettings.dat")) files_.KeepBadCopy("gameSettings.dat", *content);
    }
    Log::infof("Load Game Settings - mother of hens round: ", SettingsFiles::FormatMotherRounds(motherOfHensRoundsPerLevel));
}

bool TitleController::WriteGameSettings() const { return files_.WriteSettings(NewSettings); }

void TitleController::LoadGameTutorial() { tutorialShown = files_.ReadTutorialShown(); }

bool TitleController::SaveGameTutorialReminders() {
    // The reminders are cleared in memory before the write, so they stay cleared even when false
    // is returned for a failed write.
    tutorialShown["remind_drain"] = false;
    tutorialShown["remind_chance"] = false;
    bool written = files_.WriteTutorialShown(tutorialShown);
    Log::infof("GAME TUTORIAL 'reminders' set to: ", tutorialShown["remind_drain"] ? "True" : "False", " | ",
               tutorialShown["remind_chance"] ? "True" : "False");
    return written;
}

void TitleController::LoadCreationInfo() {
    auto text = files_.ReadCreationText();
    if (!text) return;
    // The raw text is taken over before it is parsed. If parsing fails, creationInfo holds the
    // text from the file while the four flags keep their earlier values.
    creationInfo = *text;
    auto flags = SettingsFiles::ParseCreationFlags(*text);
    if (!flags) {
        // Counts words as spaces plus one, for the log only: "true false" gives 2.
        size_t words = 1 + static_cast<size_t>(std::count(text->begin(), text->end(), ' '));
        Log::errorf("TITLE CONTROLLER START - CREATION SCREEN TUTORIAL LOG FILE CORRUPTED - skipping loading: words length: ",
                    words);
        return;
    }
    creationInfo1 = (*flags)[0];
    creationInfo2 = (*flags)[1];
    creationInfo3 = (*flags)[2];
    creationInfo4 = (*flags)[3];
}

bool TitleController::WriteCreationInfo() {
    CreationFlags flags{creationInfo1, creationInfo2, creationInfo3, creationInfo4};
    // The text is rebuilt from the flags, so creationInfo and the flags agree again after each
    // write, whatever text was loaded before.
    creationInfo = SettingsFiles::FormatCreationFlags(flags);
    return files_.WriteCreationFlags(flags);
}

// The current value is passed in as the content for a missing file, and the member then takes
// whatever the call returns.
void TitleController::LoadIronmanUnlock() { ironmanModeUnlocked = files_.ReadOrCreateTesk(ironmanModeUnlocked); }

void TitleController::ScanSaveSlots() {
    const auto& storage = files_.storage();
    // The current number and index go in, and the results replace them below, so the log line and
    // the lookups that follow use the scanned values.
    auto slots = SaveSlots::Scan(storage, nextSlotNumber, currentSlotIndex);
    slotFolders = slots.slotFolders;
    nextSlotNumber = slots.nextSlotNumber;
    currentSlotIndex = slots.currentSlotIndex;
    Log::infof("FOLDERS: ", slots.folderCount, " | SLOTS: ", slotFolders.size(), " | next slot number: ",
               nextSlotNumber, " | current slot index: ", currentSlotIndex);
    // With no folder there is nothing to index, so this return has to come before currentSlotIndex
    // is used.
    if (slotFolders.empty()) return;
    const std::string& folder = slotFolders[static_cast<size_t>(currentSlotIndex)];
    saveExists = storage.exists(folder + "/save.dat");
    checkpointsExist = storage.exists(folder + "/Checkpoints/checkpoints.json");
    if (slotFolders.size() == 1) Log::info("1 SLOT ONLY = SELECT CHARACTER SCREEN ARROWS DISABLED!");
    Log::infof("TITLE CONTROLLER START - SAVE EXISTS: ", saveExists ? "True" : "False",
               " | CHECK POINT EXITS: ", checkpointsExist ? "True" : "False");
}

bool TitleController::SaveSlotGameSettings() const {
    if (slotFolders.empty()) return files_.WriteSlotGameSettings("Slot0001", settings);
    // The index is checked while still signed, because a negative one cast to size_t would become
    // huge. With two slots, index 2 is already out of range: it is logged and nothing is written.
    if (currentSlotIndex < 0 || currentSlotIndex >= static_cast<int>(slotFolders.size())) {
        Log::errorf("SaveSlotGameSettings: no slot at index ", currentSlotIndex, " | slots: ", slotFolders.size());
        return false;
    }
    return files_.WriteSlotGameSettings(slotFolders[static_cast<size_t>(currentSlotIndex)], settings);
}

} // namespace game
