/*
 * Runs the message round as a coroutine: the load button starts it, the rows of the previous batch
 * are passed one by one and scored, the new batch is added, and the filters are applied to what is
 * above the line. The rows here, the controller's message records and the rows drawn by the view
 * describe the same messages and have to grow in step. A record's position is one more than its
 * row's index. Filter toggles rebuild the tagged rows from scratch, and a loaded game rebuilds the
 * rows from the records without the round's scoring.
 */
#include "game/feed/MessageRounds.hpp"

#include "engine/platform/Log.hpp"
#include "game/audio/Music.hpp"
#include "game/core/LevelRules.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/FeedView.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/filters/FilterRules.hpp"
#include "game/room/RoomLayers.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

using engine::Log;

// Ties the name in a message's trigger01 text to the arguments of one EnableRoomLayer call.
struct RoomTrigger {
    const char* name;
    int group;
    int variant;
    bool hideSiblings;
};
// Names are compared exactly, and the array's size is part of its type, so a ninth entry needs the
// 8 raised as well.
constexpr std::array<RoomTrigger, 8> kRoomTriggers{{
    {"r_policky_danger", 3, 1, true},
    {"r_policky_food", 3, 2, true},
    {"r_policky_veg", 3, 4, true},
    {"r_plagaty_danger", 4, 1, true},
    {"r_plagaty_good", 4, 3, true},
    {"r_plagaty_paranoia", 4, 5, true},
    {"r_krhla_veg", 7, 4, false},
    {"r_myval_nuts", 2, 1, false},
}};

template <typename T> bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

MessageRounds::MessageRounds(TitleController& controller, FeedView& view) : controller_(controller), view_(view) {}

// Ids run on across levels, 28 to each. In level 2, id 29 gives 29 - 56 + 27 = 0 and id 56 gives
// 27, while id 28 of the level before gives -1.
int MessageRounds::rowIndex(int id, int level) { return id - 28 * level + 27; }

engine::RoutineHandle MessageRounds::LoadMessages(int count, bool instant) {
    if (roundRunning()) {
        Log::info("LoadMessages: a round is running - refused");
        // The caller gets the handle of the round in progress, whereas a bad count below gives an
        // empty handle.
        return round_;
    }
    if (count <= 0) {
        Log::errorf("LoadMessages: no messages to load | count: ", count);
        return {};
    }
    round_ = startRoutine(round(count, instant));
    return round_;
}

// Makes the checks that belong to the player's click; LoadMessages itself knows nothing of the
// tutorial or the level's end.
void MessageRounds::OnLoadButton() {
    const bool tutorials = controller_.NewSettings["tutorials"] == "true";
    if (tutorials && controller_.tutorialStep == 18) return;
    // In the intro tutorial, a round before the one step 29 asks for would take away the batch its
    // steps use (the post its filter catches) and could end the week inside it. The feed's input
    // blocker stops the pointer before step 23, but not Enter on the focused button.
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep < 29) {
        Log::infof("LoadMessages: BLOCKED by tutorial (allowed only on step #29) - current tutorial step: ", controller_.tutorialStep);
        return;
    }
    // While the intro tutorial runs, step 20 has already returned above, so this is reached only
    // when tutorials are on and the intro is not running.
    if (tutorials && controller_.tutorialStep == 20) view_.setLoadButtonHighlight(false);
    // LoadMessages would refuse too, but only after the button's sound had played.
    if (roundRunning()) return;
    // After the level's end, or with every id of the level on screen, there is nothing to load.
    const auto& ids = controller_.levelMessageIds(controller_.level);
    if (controller_.gameOverSwipeBlock || controller_.messagesLoadedCount >= static_cast<int>(ids.size())) {
        Log::infof("LoadMessages: the level's feed is over | loaded: ", controller_.messagesLoadedCount,
                   " | game over: ", controller_.gameOverSwipeBlock ? "True" : "False");
        return;
    }
    if (auto* music = controller_.music.get()) music->PlayEffect(5, 1);
    LoadMessages(loadMessagesBatchSize, false);
}

// The order of the phases matters: the old batch is scored before new rows exist, because it is
// found by counting back from the end of the list, and tagging waits until the new records are
// loaded. Without a level view the state still changes and just the screen calls are left out.
engine::Routine MessageRounds::round(int count, bool instant) {
    TitleController& c = controller_;
    LevelView* level = c.levelView;
    if (!level) Log::error("LoadMessages: no level screens - the round changes only the state");

    // To the top of the feed first.
    view_.setScrollEnabled(false);
    const float y = view_.scrollPosition();
    // The time grows with the distance up to a cap. With the default timing, 100 units take 0.1
    // seconds, 500 take 0.5 and anything further also takes 0.5; an instant round takes none.
    const float tweenT = std::min(std::fabs(y) / 250 * 0.25f, duration(scrollT, instant));
    if (y != 0) {
        scrollTween_ = view_.scrollToTop(tweenT);
        co_await engine::waitWhile([this] { return scrollTween_.isRunning(); });
        // A short scroll goes straight on; a longer one gets an extra pause before the rows start
        // to move.
        if (tweenT > 0.1f) co_await engine::wait(animSpeed * scrollT);
    }

    // A new level's first round starts an empty feed; every later one opens a round entry.
    if (c.messagesLoadedCount == 0) {
        rows.clear();
        taggedMessages.clear();
    } else {
        // seeMessage counts into the entry for the current day, so the entry has to be there
        // before the batch passes.
        c.hugoMessagesSeenPerRound.push_back(0);
        c.hugoSub_ChicMessagesSeenPerRound.push_back(0);
    }

    // The previous batch passes the line.
    WeekDay day;
    if (c.messagesLoadedCount != 0) {
        // The day is filled by reference while this routine waits, and is stored further down once
        // its number and score are known.
        co_await passPreviousBatch(count, instant, day);
        // Three withheld messages in a single batch raise the warning, and nothing in the round
        // lowers it again.
        if (day.withheld >= 3) c.warning3plus = true;
    }

    // The intro tutorial asked for this load: its pointers go.
    if (c.IntroTutorialRuns() && c.tutorialStep == 29) {
        view_.setLoadButtonHighlight(false);
        if (level) level->closeTutorialInstruction();
    }

    // The next batch arrives.
    co_await loadNewBatch(count, instant);

    // The intro tutorial moves on once the batch is in.
    if (c.IntroTutorialRuns() && c.tutorialStep == 29) {
        view_.blockInputForTutorial();
        c.NewSettings["mf_tut_done"] = "true";
        // The step changes only now, so that throughout the loading OnLoadButton and the check
        // boxes still see step 29.
        c.tutorialStep = 30;
        if (level) level->showTutorialMessage("30");
    }

    // The new rows are tagged.
    RebuildTaggedMessages();
    // Compares the rows with the list just rebuilt, so it has to come second.
    UpdateTaggedMessagesVisuals();

    // The day ends; the level's first batch ends none.
    if (c.messagesLoadedCount == kMessagesPerRound) {
        if (level) level->setDaysLeft(kLevelDays - c.levelDay);
        view_.removeRowsOfEarlierLevel();
        // The opening entry holds the score before any message of the level was seen, with nothing
        // seen or withheld.
        c.hugosWeek.days.push_back({c.levelDay, c.score, 0, 0, {}});
    } else {
        // Raised only after the batch has passed, since seeMessage still needs the old day to find
        // its counter. The days left and the stored entry below use the new one.
        c.levelDay += 1;
        if (level) level->setDaysLeft(kLevelDays - c.levelDay);
        day.day = c.levelDay;
        day.score = c.score;
        c.hugosWeek.days.push_back(std::move(day));
        // Called once the finished day is in the week, so that the state is judged with this batch
        // included.
        c.UpdateGameState();
        if (level) level->ActivateRoom(false, true);
    }

    // Progress is kept after every round; a week that has just ended was kept by its ending.
    if (!c.gameOverSwipeBlock) c.WriteSaveFile();
    view_.setScrollEnabled(true);
    round_ = {};
}

// Counts back from the end of the list but goes forward through the batch: with 8 rows and a count
// of 4 it visits rows 4, 5, 6 and 7.
engine::Routine MessageRounds::passPreviousBatch(int count, bool instant, WeekDay& day) {
    TitleController& c = controller_;
    for (int i = count - 1; i >= 0; --i) {
        int index = static_cast<int>(rows.size()) - 1 - i;
        // Happens when there are fewer rows than the count: 2 rows and a count of 4 give -2 and -1
        // first, then 0 and 1.
        if (index < 0) continue;
        // This reference is kept across the wait below, so nothing may add to or clear the rows
        // meanwhile. The new batch comes later, and restoring a game is refused during a round.
        FeedRow& row = rows[static_cast<size_t>(index)];
        // Records are numbered from 1, so 0 and the default -1 both mean a row without a message.
        if (row.messageID <= 0 || row.messageID >= static_cast<int>(c.messages.size())) {
            Log::errorf("LoadMessages: row ", index, " has no message record | messageID: ", row.messageID);
            continue;
        }
        messageData& record = *c.messages[static_cast<size_t>(row.messageID)];
        record.pastVisibleLine = true;
        // Set before the wait: from here on a click or a filter change leaves the row alone, and
        // the choice read next is final.
        row.isOldMessage = true;
        const bool withheld = !row.seen;
        if (withheld) record.hidden = true;
        view_.restyleAsOldRow(index, withheld, duration(oldFadeOutT, instant));
        // Waiting as long as the restyling takes makes the rows pass one after another, 4 rows in
        // 0.8 seconds by default.
        co_await engine::wait(duration(oldFadeOutT, instant));
        if (withheld) {
            day.withheld += 1;
        } else {
            seeMessage(row, day);
        }
    }
}

// Applies all effects of one seen message: laptop entry, score, room and counters. Restoring a
// game repeats only the laptop entry, as the rest would count twice.
void MessageRounds::seeMessage(const FeedRow& row, WeekDay& day) {
    TitleController& c = controller_;
    const messageData& record = *c.messages[static_cast<size_t>(row.messageID)];
    LevelView* level = c.levelView;
    // The first argument is the record's position and the second a blog post; -1 marks the one
    // that is not meant.
    if (level) level->CreateLaptopMessage(row.messageID, -1);
    scoreData change = MessageCatalogue::StatChanges(c.i18n(), record.id);
    ApplyStatChanges(c.score, change);
    auto trigger = c.i18n().Get(MessageCatalogue::Key(record.id, "trigger01"));
    fireRoomTrigger(record.id, trigger);
    if (level) level->showScoreDebug(c.score, trigger.value_or(""));
    // Day 1 counts into entry 0. A day of 0 would wrap to a huge number, fail the range test and
    // end in the error log.
    size_t round = static_cast<size_t>(c.levelDay - 1);
    if (round < c.hugoMessagesSeenPerRound.size()) {
        c.hugoMessagesSeenPerRound[round] += 1;
        // Such a message is counted in both lists, so the second is a part of the first.
        if (contains(record.tags, std::string("sub_chick"))) c.hugoSub_ChicMessagesSeenPerRound[round] += 1;
    } else {
        Log::errorf("LoadMessages: no round entry for day ", c.levelDay, " | rounds: ", c.hugoMessagesSeenPerRound.size());
    }
    day.seen += 1;
    day.seenPosts.push_back({record.id, change});
}

// A message without a trigger is normal and passes silently, while an unknown name is logged. The
// id serves the log alone.
void MessageRounds::fireRoomTrigger(int id, const std::optional<std::string>& trigger) {
    if (!trigger) return;
    auto match = std::find_if(kRoomTriggers.begin(), kRoomTriggers.end(),
                              [&](const RoomTrigger& t) { return *trigger == t.name; });
    if (match == kRoomTriggers.end()) {
        Log::infof("LoadMessages: message ", id, " has the unknown room trigger '", *trigger, "' - nothing happens");
        return;
    }
    if (LevelView* level = controller_.levelView) {
        level->roomLayers().EnableRoomLayer(match->group, match->variant, match->hideSiblings);
    }
}

// Each row goes through opening a gap, creation, filling and a pause, about 1.5 seconds with the
// default timing. An instant round still takes one frame per row.
engine::Routine MessageRounds::loadNewBatch(int count, bool instant) {
    TitleController& c = controller_;
    const auto& ids = c.levelMessageIds(c.level);
    for (int i = 0; i < count; ++i) {
        if (c.messagesLoadedCount >= static_cast<int>(ids.size())) {
            Log::errorf("LoadMessages: level ", c.level, " has no message after ", c.messagesLoadedCount,
                        " - the batch ends early");
            // Leaving early skips the last pass, which would otherwise have switched the button on
            // again.
            view_.setLoadButtonInteractable(true);
            break;
        }
        view_.openRowSpace(duration(heightT, instant));
        co_await engine::wait(duration(heightT, instant));

        c.messageLoadingIndex = ids[static_cast<size_t>(c.messagesLoadedCount)];
        const int id = c.messageLoadingIndex;
        const int row = static_cast<int>(rows.size());
        // The row keeps the default messageID of -1 until its record is about to be loaded.
        rows.push_back({});
        view_.createRow(row, id);
        co_await engine::nextFrame();

        view_.fillRow(row, id, duration(fadeT, instant));
        co_await engine::wait(duration(fadeT, instant));

        view_.moveLoadLineUp();
        // The button wakes before the round has ended; a click in that gap is turned away by the
        // roundRunning test.
        if (i == count - 1) view_.setLoadButtonInteractable(true);
        // The first message, loaded with a count of 0, gets position 1. LoadMessage below receives
        // the same number, so both have to be worked out before the count goes up.
        rows[static_cast<size_t>(row)].messageID = c.messagesLoadedCount + 1;
        if (!c.i18n().Get(MessageCatalogue::Key(id, "tags"))) {
            Log::errorf("LoadMessages: message ", id, " is missing from the table - it shows its missing-key texts");
        }
        c.LoadMessage(c.messagesLoadedCount + 1, id);
        c.messagesLoadedCount += 1;
        co_await engine::wait(duration(nextT, instant));
    }
}

// Takes hidden and pastVisibleLine of each record as the truth and derives the rows from them,
// leaving score and counters as they were loaded.
void MessageRounds::RestoreMessagesOnGameContinue() {
    TitleController& c = controller_;
    LevelView* level = c.levelView;
    if (roundRunning()) {
        Log::error("RestoreMessagesOnGameContinue: a round is running - refused");
        return;
    }
    view_.scrollToTop(0);
    rows.clear();
    taggedMessages.clear();
    const auto& ids = c.levelMessageIds(c.level);
    // Counted up again in the loop, so that it ends at the number of records after position 0.
    c.messagesLoadedCount = 0;
    for (size_t p = 1; p < c.messages.size(); ++p) {
        const messageData& record = *c.messages[p];
        if (c.messagesLoadedCount < static_cast<int>(ids.size())) {
            c.messageLoadingIndex = ids[static_cast<size_t>(c.messagesLoadedCount)];
        }
        const int row = static_cast<int>(rows.size());
        view_.createRow(row, record.id);
        view_.fillRow(row, record.id, 0);
        // A withheld row keeps its struck-through box in view; the box is set directly, as the
        // player's own clicks may be refused by the tutorial.
        FeedRow restored{static_cast<int>(p), record.hidden, !record.hidden, record.hidden || record.pastVisibleLine};
        // Restored rows have tagged equal to withheld. For rows still above the line the
        // re-tagging after the loop then settles which boxes are offered.
        rows.push_back(restored);
        if (restored.isOldMessage) view_.restyleAsOldRow(row, record.hidden, 0);
        view_.moveLoadLineUp();
        if (level && !record.hidden && record.pastVisibleLine) level->CreateLaptopMessage(static_cast<int>(p), -1);
        // Each blog post goes after the laptop entries of the batch that led to it.
        if (p >= 2 && p % kMessagesPerRound == 0) {
            // The count is raised only at the end of the pass and is still p - 1 here, so a post
            // matches when its number is p + 4. If a round ends at p = 8, the post stored with 12
            // is placed there.
            for (auto [loaded, blog] : c.blogPosts) {
                if (level && loaded == c.messagesLoadedCount + 5) level->CreateLaptopMessage(-1, blog);
            }
        }
        c.messagesLoadedCount += 1;
    }
    RebuildTaggedMessages();
    UpdateTaggedMessagesVisuals();
    if (level) level->setDaysLeft(kLevelDays - c.levelDay);
    view_.removeRowsOfEarlierLevel();
}

// An index outside the list and a toggle whose filter was deleted are both refused. The state is
// stored before the listener runs, because the rebuild reads it from the list.
void MessageRounds::SetFilterToggle(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(filterCheckBoxList.size()) || !filterCheckBoxList[static_cast<size_t>(index)]) {
        Log::errorf("SetFilterToggle: no filter toggle at ", index, " | toggles: ", filterCheckBoxList.size());
        return;
    }
    filterCheckBoxList[static_cast<size_t>(index)] = on;
    toggleListener(index, on);
}

// Re-tags everything instead of one filter's share, since a message may be caught by another
// filter that is still on.
void MessageRounds::toggleListener(int, bool) {
    if (auto* music = controller_.music.get()) music->PlayEffect(3, 1);
    RebuildTaggedMessages();
    UpdateTaggedMessagesVisuals();
}

void MessageRounds::RebuildTaggedMessages() {
    taggedMessages.clear();
    for (size_t i = 0; i < filterCheckBoxList.size(); ++i) {
        if (!filterCheckBoxList[i]) continue;
        if (i >= controller_.filters.size() || !controller_.filters[i]) {
            Log::errorf("RebuildTaggedMessages: toggle ", i, " has no filter - skipped");
            continue;
        }
        // Carries the toggle's state over to the filter itself, for switched-off filters as well.
        controller_.filters[i]->onOffInScreen = *filterCheckBoxList[i];
        if (*filterCheckBoxList[i]) TagMessageBasedOnFilterTags(static_cast<int>(i));
    }
}

// Adds to the list without clearing it, so it gives a full result only as part of
// RebuildTaggedMessages.
void MessageRounds::TagMessageBasedOnFilterTags(int toggle) {
    const auto& filters = controller_.filters;
    if (toggle < 0 || toggle >= static_cast<int>(filters.size()) || !filters[static_cast<size_t>(toggle)]) {
        Log::errorf("TagMessageBasedOnFilterTags: no filter at ", toggle);
        return;
    }
    const filterData& filter = *filters[static_cast<size_t>(toggle)];
    for (const auto& record : controller_.messages) {
        if (!record || record->pastVisibleLine || !catches(filter, record->tags)) continue;
        // Derived from the id, so a record of another level gives an index that is not its row.
        // Readers only ask whether an existing row is listed, so a negative entry has no effect.
        int row = rowIndex(record->id, controller_.level);
        // Two filters may catch the same message, which is still listed once.
        if (!contains(taggedMessages, row)) taggedMessages.push_back(row);
    }
}

void MessageRounds::UpdateTaggedMessagesVisuals() {
    for (size_t k = 0; k < rows.size(); ++k) {
        FeedRow& row = rows[k];
        if (row.isOldMessage) continue;
        const bool tagged = contains(taggedMessages, static_cast<int>(k));
        // A row whose tag has not changed is left alone, so a message the player withheld stays
        // withheld for as long as some filter catches it.
        if (tagged == row.tagged) continue;
        // Un-tagging always gives the message back to Hugo before the box goes.
        if (!tagged && !row.seen) flipCheckBox(static_cast<int>(k));
        row.tagged = tagged;
        view_.UpdateGraphic(static_cast<int>(k));
    }
}

// The player's way to a check box; in the intro tutorial it works at step 26 alone.
void MessageRounds::ToggleCheckBox(int row) {
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep != 26) return;
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        Log::errorf("ToggleCheckBox: no row ", row, " | rows: ", rows.size());
        return;
    }
    // Only an offered box of a row above the line can be clicked.
    const FeedRow& r = rows[static_cast<size_t>(row)];
    if (!r.tagged || r.isOldMessage) return;
    flipCheckBox(row);
}

// Checks neither range nor tag, which is left to the callers. UpdateTaggedMessagesVisuals comes
// here directly because un-tagging must work at any tutorial step.
void MessageRounds::flipCheckBox(int row) {
    if (auto* music = controller_.music.get()) music->PlayEffect(4, 1);
    FeedRow& r = rows[static_cast<size_t>(row)];
    r.seen = !r.seen;
    view_.UpdateGraphic(row);
    // Tested after the flip, so the page appears when the box has just been switched off and not
    // when it is switched back on.
    if (controller_.IntroTutorialRuns() && controller_.tutorialStep == 26 && !r.seen) {
        if (LevelView* level = controller_.levelView) {
            level->closeTutorialInstruction();
            level->showTutorialMessage("26");
        }
    }
}

} // namespace game
