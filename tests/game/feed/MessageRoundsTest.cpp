// The message round and the tagging, over small tables written for each case and over the shipped one.
#include "game/core/LevelRules.hpp"
#include "support/LevelFakes.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace game;

namespace {

// A table of messages 1 to 32, each with the keys given for it (tags one per line) and nothing else.
struct Table {
    // Declared before i18n, so the folder is destroyed after the table that was read from it.
    test::TempFolder assets;
    std::unique_ptr<I18n> i18n;

    explicit Table(const std::map<int, std::map<std::string, std::string>>& messages) {
        nlohmann::ordered_json msgs = nlohmann::ordered_json::object();
        for (int id = 1; id <= 32; ++id) {
            char number[8];
            std::snprintf(number, sizeof number, "%03d", id);
            // A message that is given no tags of its own keeps "plain", so a filter on "plain"
            // catches it. Keys given for a message are added to this one or replace it.
            nlohmann::ordered_json keys = {{"tags", "plain"}};
            if (auto it = messages.find(id); it != messages.end()) {
                for (const auto& [key, value] : it->second) keys[key] = value;
            }
            msgs[number] = keys;
        }
        assets.write("I18n/en.json", nlohmann::ordered_json{{"msgs2", msgs}}.dump());
        i18n = std::make_unique<I18n>(engine::Resources({assets.path()}));
    }
};

// A level in progress over a table, its rounds without animation unless a test wants them.
struct Feed : test::LevelRig {
    // With speed 1 a round takes its real time, which the tests that step into the middle of a
    // round depend on.
    explicit Feed(I18n& table, float animSpeed = 0) : LevelRig(table) { rounds.animSpeed = animSpeed; }
    // Presses load and plays the round out.
    void load() {
        rounds.OnLoadButton();
        ASSERT_TRUE(runUntilRoundEnds());
    }
    // Gives row numbers, which count from 0. Messages count from 1 because of the placeholder, so
    // row 2 shows message 3 at the start of level 1.
    std::vector<int> taggedRows() const {
        std::vector<int> tagged;
        for (size_t k = 0; k < rounds.rows.size(); ++k) {
            if (rounds.rows[k].tagged) tagged.push_back(static_cast<int>(k));
        }
        return tagged;
    }
};

using Rows = std::vector<int>;

} // namespace

TEST(MessageRounds, RowIndexRule) {
    struct Case {
        int id, level, row;
    };
    // The row is id - 1 - 28 × (level - 1): id 60 in level 2 gives 60 - 1 - 28 = 31. Level 5's
    // closing ids 1 to 4 fall below zero, as 4 - 1 - 112 = -109, and so does the placeholder's id
    // 0.
    const Case cases[] = {{1, 1, 0},   {28, 1, 27}, {32, 1, 31},   {29, 2, 0},  {60, 2, 31}, {85, 4, 0},
                          {113, 5, 0}, {140, 5, 27}, {1, 5, -112}, {4, 5, -109}, {0, 1, -1}, {0, 3, -57}};
    for (auto c : cases) EXPECT_EQ(MessageRounds::rowIndex(c.id, c.level), c.row) << c.id << " in level " << c.level;
}

TEST(MessageRounds, LevelFivesClosingIdsAreNeverTagged) {
    Table table({});
    Feed feed(*table.i18n);
    TitleController& c = feed.controller;
    c.ResetLevelState(5);
    for (int id : c.levelMessageIds(5)) {
        c.LoadMessage(static_cast<int>(c.messages.size()), id);
        // The message was appended just before, so size - 1 is its index.
        feed.rounds.rows.push_back({static_cast<int>(c.messages.size()) - 1});
    }
    feed.addFilter(std::vector<std::string>{}); // no tags: catches every message above the line
    // Rows 0 to 27 hold ids 113 to 140. The last four rows hold ids 1 to 4, whose row index is
    // negative, so even a filter that catches everything passes them by.
    Rows expected(28);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(feed.taggedRows(), expected);
}

TEST(MessageRounds, FiltersTagWhatCarriesAllTheirTagsAndUntaggingGivesTheMessageBack) {
    Table table({{1, {{"tags", "a\nb\nc"}}}, {2, {{"tags", "a"}}}, {3, {{"tags", "b\nc"}}}, {4, {{"tags", "c"}}}});
    Feed feed(*table.i18n);
    feed.startLevel(1);
    ASSERT_EQ(feed.rounds.rows.size(), 4u);

    // A filter needs both its tags on one message: only message 1 has a and b together.
    int ab = feed.addFilter({"a", "b"});
    EXPECT_EQ(feed.taggedRows(), Rows{0});
    EXPECT_TRUE(feed.controller.filters[0]->onOffInScreen);
    int c = feed.addFilter({"c"});
    EXPECT_EQ(feed.taggedRows(), (Rows{0, 2, 3}));
    EXPECT_EQ(feed.rounds.taggedMessages, (Rows{0, 2, 3})) << "caught by both, listed once";

    // Clearing the box of a tagged row withholds its message from Hugo. The box works only on
    // tagged rows.
    feed.rounds.ToggleCheckBox(2);
    feed.rounds.ToggleCheckBox(1); // not offered: refused
    EXPECT_FALSE(feed.rounds.rows[2].seen);
    EXPECT_TRUE(feed.rounds.rows[1].seen);
    feed.rounds.SetFilterToggle(c, false);
    // Row 0 stays tagged because the other filter still catches it.
    EXPECT_EQ(feed.taggedRows(), Rows{0});
    EXPECT_TRUE(feed.rounds.rows[2].seen) << "the only catching filter went: Hugo sees it again";
    EXPECT_FALSE(feed.controller.filters[1]->onOffInScreen);

    // A deleted filter's toggle is gone and skipped.
    deleteFilter(feed.controller.filters, ab);
    // The toggle is emptied and not erased, so the toggles after it keep the same index as their
    // filters. With this filter gone and the other switched off, nothing is tagged any more.
    feed.rounds.filterCheckBoxList[static_cast<size_t>(ab)].reset();
    feed.rounds.RebuildTaggedMessages();
    feed.rounds.UpdateTaggedMessagesVisuals();
    EXPECT_EQ(feed.taggedRows(), Rows{});
}

TEST(MessageRounds, TheFirstRoundOfALevelPassesNoDay) {
    Table table({});
    Feed feed(*table.i18n, 1);
    TitleController& c = feed.controller;
    c.ResetLevelState(1);
    // The second argument marks the first round of a level: no older batch has to pass, so no day
    // ends and Hugo sees nothing yet.
    feed.rounds.LoadMessages(4, true);
    // Every step of an instant round still takes a frame: four per new row.
    feed.step(15);
    EXPECT_TRUE(feed.rounds.roundRunning());
    ASSERT_TRUE(feed.runUntilRoundEnds());
    EXPECT_EQ(c.levelDay, 1);
    EXPECT_EQ(c.messagesLoadedCount, 4);
    EXPECT_EQ(c.messages.size(), 5u);
    EXPECT_EQ(c.messages[4]->id, 4);
    EXPECT_TRUE(c.hugoMessagesSeenPerRound.empty());
    EXPECT_EQ(feed.level.calls, (std::vector<std::string>{"daysLeft 7"}));
    // The calls name the row and the message's index, which is one higher.
    EXPECT_EQ(feed.feed.calls, (std::vector<std::string>{"create 0 1", "create 1 2", "create 2 3", "create 3 4",
                                                         "removeRowsOfEarlierLevel"}));
    // The week opens with an empty first day, so the record has one entry per day from the start.
    ASSERT_EQ(c.hugosWeek.days.size(), 1u);
    EXPECT_EQ(c.hugosWeek.days[0], (WeekDay{1, {}, 0, 0, {}}));
}

TEST(MessageRounds, ARoundPassesTheBatchAndEndsTheDay) {
    Table table({{1, {{"tags", "sub_chick"}, {"paranoia01", "2"}, {"good01", "-3"}, {"trigger01", "r_policky_food"}}},
                 {2, {{"tags", "sub_chick\nfear"}, {"paranoia01", "1"}}},
                 {3, {{"tags", "fear"}, {"paranoia01", "x"}, {"veg01", "1"}}},
                 {4, {{"tags", "calm"}, {"paranoia01", "-2"}, {"trigger01", "r_unknown"}}}});
    Feed feed(*table.i18n, 1);
    TitleController& c = feed.controller;
    feed.startLevel(1);
    // Catches messages 2 and 3. Only 2 is withheld below, so 3 shows that a message which is
    // tagged but not withheld is still seen.
    feed.addFilter({"fear"});
    feed.rounds.ToggleCheckBox(1);
    // Some distance down the feed, so that the scroll back to the top can be seen.
    feed.feed.scroll = 500;
    // Drops what the first round recorded, leaving only the calls of the round under test.
    feed.level.calls.clear();
    feed.feed.calls.clear();
    feed.load();

    EXPECT_EQ(c.levelDay, 2);
    EXPECT_EQ(c.messagesLoadedCount, 8);
    // Oldest first: 1 seen (+2 fear, kindness stays 0), 2 withheld, 3 seen (veg), 4 seen (-2 fear).
    EXPECT_EQ(c.score, (scoreData{0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(c.hugoMessagesSeenPerRound, std::vector<int>{3});
    // Messages 1 and 2 both carry sub_chick, but 2 was withheld, so only one counts.
    EXPECT_EQ(c.hugoSub_ChicMessagesSeenPerRound, std::vector<int>{1});
    EXPECT_TRUE(c.messages[2]->hidden);
    EXPECT_FALSE(c.messages[1]->hidden);
    for (int p = 1; p <= 4; ++p) EXPECT_TRUE(c.messages[static_cast<size_t>(p)]->pastVisibleLine) << p;
    EXPECT_FALSE(c.messages[5]->pastVisibleLine);
    EXPECT_FALSE(c.warning3plus);
    // The withheld message 2 leaves no trace on the laptop or in the score. A trigger the room
    // does not know is still reported and stops nothing.
    EXPECT_EQ(feed.level.calls, (std::vector<std::string>{"laptop 1 -1", "scoreDebug r_policky_food", "laptop 3 -1",
                                                          "scoreDebug ", "laptop 4 -1", "scoreDebug r_unknown",
                                                          "daysLeft 6", "ActivateRoom animated left"}));
    EXPECT_TRUE(feed.level.room.find({3, 2})->visible);
    // Only the first five calls are compared: the scroll to the top comes before the old rows are
    // marked one after another.
    EXPECT_EQ(std::vector<std::string>(feed.feed.calls.begin(), feed.feed.calls.begin() + 5),
              (std::vector<std::string>{"scrollToTop", "old 0 seen", "old 1 withheld", "old 2 seen", "old 3 seen"}));
    EXPECT_EQ(feed.feed.scroll, 0);
    EXPECT_TRUE(feed.feed.scrollEnabled);
    EXPECT_TRUE(feed.feed.loadButtonInteractable);
    EXPECT_EQ(c.oldScore, c.score) << "the state update ran";

    ASSERT_EQ(c.hugosWeek.days.size(), 2u);
    const WeekDay& day2 = c.hugosWeek.days[1];
    EXPECT_EQ(day2.day, 2);
    EXPECT_EQ(day2.score, c.score);
    EXPECT_EQ(day2.seen, 3);
    EXPECT_EQ(day2.withheld, 1);
    ASSERT_EQ(day2.seenPosts.size(), 3u);
    // The week keeps the post's own change. Its -3 is recorded in full, although the score itself
    // stopped at 0.
    EXPECT_EQ(day2.seenPosts[0], (SeenPost{1, {2, -3, 0, 0, 0, 0}}));
    EXPECT_EQ(day2.seenPosts[2], (SeenPost{4, {-2, 0, 0, 0, 0, 0}}));
}

TEST(MessageRounds, RoomTriggersShowTheirPicture) {
    struct Case {
        const char* trigger;
        std::initializer_list<int> layer;
        bool siblingsHidden;
    };
    // The pictures of groups 3 and 4 replace one another, so showing one hides the group's layer
    // 0. Those of groups 7 and 2 are added and leave layer 0 as it was.
    const Case cases[] = {
        {"r_policky_danger", {3, 1}, true}, {"r_policky_food", {3, 2}, true}, {"r_policky_veg", {3, 4}, true},
        {"r_plagaty_danger", {4, 1}, true}, {"r_plagaty_good", {4, 3}, true}, {"r_plagaty_paranoia", {4, 5}, true},
        {"r_krhla_veg", {7, 4}, false},     {"r_myval_nuts", {2, 1}, false},
    };
    for (const auto& c : cases) {
        Table table({{1, {{"trigger01", c.trigger}}}});
        Feed feed(*table.i18n);
        feed.startLevel(1);
        int group = *c.layer.begin();
        RoomLayer& reset = *feed.level.room.find({group, 0});
        // Made visible first, or there would be no telling whether the trigger hid it.
        feed.level.room.setVisible(reset, true);
        // Message 1 came in with the first round, and its trigger takes effect only now, when the
        // message passes the line.
        feed.load();
        EXPECT_TRUE(feed.level.room.find(c.layer)->visible) << c.trigger;
        EXPECT_EQ(reset.visible, !c.siblingsHidden) << c.trigger;
    }
}

TEST(MessageRounds, ThreeWithheldInARoundRaiseTheWarning) {
    for (int withheld : {2, 3, 4}) {
        Table table({});
        Feed feed(*table.i18n);
        feed.startLevel(1);
        // The table leaves "plain" on each message, so the four rows are all offered for
        // withholding.
        feed.addFilter({"plain"});
        for (int row = 0; row < withheld; ++row) feed.rounds.ToggleCheckBox(row);
        feed.load();
        EXPECT_EQ(feed.controller.warning3plus, withheld >= 3) << withheld;
        EXPECT_EQ(feed.controller.hugoMessagesSeenPerRound, std::vector<int>{4 - withheld});
    }
}

TEST(MessageRounds, ALoadPressedDuringARoundDoesNothing) {
    Table table({});
    Feed feed(*table.i18n, 1);
    feed.startLevel(1);
    feed.rounds.OnLoadButton();
    // The times add up to 0.1, 1.1 and 4.1 seconds into the round: the first falls while the old
    // batch passes, the others while new rows are loading.
    for (float seconds : {0.1f, 1.f, 3.f}) {
        feed.run(seconds);
        ASSERT_TRUE(feed.rounds.roundRunning());
        // The refused call still returns a handle that counts as running, so a caller that waits
        // on it does not go on too early.
        auto handle = feed.rounds.LoadMessages(4, false);
        feed.rounds.OnLoadButton();
        EXPECT_TRUE(feed.rounds.roundRunning());
        EXPECT_TRUE(feed.rounds.isRunning(handle));
    }
    ASSERT_TRUE(feed.runUntilRoundEnds());
    // Four from the start and four from the one round that ran; a second load let through would
    // have made it 12.
    EXPECT_EQ(feed.controller.messagesLoadedCount, 8);
    EXPECT_EQ(feed.rounds.rows.size(), 8u);
    EXPECT_EQ(feed.controller.levelDay, 2);
    EXPECT_EQ(feed.controller.hugoMessagesSeenPerRound, std::vector<int>{4});
}

TEST(MessageRounds, AToggleChangedDuringARoundRetagsAtOnce) {
    // The second round: the old batch passes in 4 x 0.2 s, then each new row takes 1.5 s.
    struct Case {
        float switchOnAt, switchOffAt; // seconds into the round; -1 for never
        Rows taggedRightAfter;         // rows tagged just after the switch on
        Rows taggedAtTheEnd;
    };
    // The old batch is through after 0.8 s and the second new row follows 1.5 s later, at 2.3 s.
    // The third would come at 3.8 s, so at 3.5 s only rows 4 and 5 are there to be tagged.
    const Case cases[] = {
        {0.3f, -1, {2, 3}, {2, 3, 4, 5, 6, 7}},   // rows 0 and 1 had passed: only 2 and 3 are caught, and keep it
        {3.5f, -1, {4, 5}, {4, 5, 6, 7}},         // two new rows are loaded: tagged now, the others at the end
        {0.3f, 3.5f, {2, 3}, {2, 3}},             // off again: the rows below the line keep what they show
    };
    for (const auto& c : cases) {
        Table table({});
        Feed feed(*table.i18n, 1);
        feed.startLevel(1);
        // Built by hand to begin switched off. A filter without tags catches every message above
        // the line, and its toggle needs the same index in the list beside it.
        feed.controller.filters.push_back(std::make_shared<filterData>());
        feed.rounds.filterCheckBoxList.push_back(false);
        feed.rounds.OnLoadButton();
        float t = 0;
        feed.run(c.switchOnAt);
        t += c.switchOnAt;
        feed.rounds.SetFilterToggle(0, true);
        EXPECT_EQ(feed.taggedRows(), c.taggedRightAfter) << c.switchOnAt;
        if (c.switchOffAt >= 0) {
            // Only the rest of the time is run: from 0.3 to 3.5 is another 3.2 seconds.
            feed.run(c.switchOffAt - t);
            feed.rounds.SetFilterToggle(0, false);
        }
        ASSERT_TRUE(feed.runUntilRoundEnds());
        EXPECT_EQ(feed.taggedRows(), c.taggedAtTheEnd) << c.switchOnAt << " / " << c.switchOffAt;
        // Being tagged withholds nothing by itself: no box was cleared, so Hugo saw the four old
        // messages.
        EXPECT_EQ(feed.controller.hugoMessagesSeenPerRound, std::vector<int>{4});
    }
}

TEST(MessageRounds, TutorialStepsOfTheLoadButtonAndTheRound) {
    struct Case {
        int step;
        bool introTutorial;
        bool loads;
        std::vector<std::string> feedCalls, levelCalls; // besides the round's own
        int stepAfter;
    };
    // Step 18 refuses the load with or without the intro tutorial. Step 29 does its extra work,
    // and moves on to 30, only while the intro tutorial is running.
    const Case cases[] = {
        {13, true, false, {}, {}, 13},
        {18, true, false, {}, {}, 18},
        {24, true, false, {}, {}, 24},
        {28, true, false, {}, {}, 28},
        {18, false, false, {}, {}, 18},
        {20, false, true, {"highlight off"}, {}, 20},
        {29, true, true, {"highlight off", "blockInput"}, {"closeTutorialInstruction", "tutorialMessage 30"}, 30},
        {29, false, true, {}, {}, 29},
    };
    for (const auto& c : cases) {
        Table table({});
        Feed feed(*table.i18n);
        feed.startLevel(1);
        // The setting says that the tutorial is done, so it is the reverse of the case's flag.
        feed.controller.NewSettings["intro_tut_done"] = c.introTutorial ? "false" : "true";
        feed.controller.tutorialStep = c.step;
        feed.feed.calls.clear();
        feed.level.calls.clear();
        feed.load();
        // Starting the level already loaded four, so 4 means the button was refused and 8 that it
        // worked.
        EXPECT_EQ(feed.controller.messagesLoadedCount, c.loads ? 8 : 4) << c.step;
        std::vector<std::string> feedCalls, levelCalls;
        for (const auto& call : feed.feed.calls) {
            // Keeps only the tutorial's calls; a round makes many others that are no concern of
            // this test.
            if (call == "highlight off" || call == "blockInput") feedCalls.push_back(call);
        }
        for (const auto& call : feed.level.calls) {
            if (call.rfind("tutorial", 0) == 0 || call.rfind("close", 0) == 0) levelCalls.push_back(call);
        }
        EXPECT_EQ(feedCalls, c.feedCalls) << c.step;
        EXPECT_EQ(levelCalls, c.levelCalls) << c.step;
        EXPECT_EQ(feed.controller.tutorialStep, c.stepAfter);
        // Reaching step 30 is also what marks this tutorial as done in the settings.
        EXPECT_EQ(feed.controller.NewSettings["mf_tut_done"], c.stepAfter == 30 ? "true" : "false");
    }
}

TEST(MessageRounds, AMessageMissingFromTheTableIsLoggedAndTheLevelGoesOn) {
    test::TempFolder assets;
    // Entry 002 is left out between entries that exist, so the round has to get past the gap and
    // load 3 and 4 as well.
    assets.write("I18n/en.json", R"({"msgs2": {"001": {"tags": "a"}, "003": {"tags": "b"}, "004": {"tags": "c"}}})");
    I18n table(engine::Resources({assets.path()}));
    Feed feed(table);
    // In place before the level starts, because the error is logged while the first round loads.
    test::LogCapture log;
    feed.startLevel(1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("message 2 is missing from the table"), std::string::npos);
    // The message still gets a record, with the table's text for an unknown key as its tag, so the
    // indexes after it do not shift.
    EXPECT_EQ(feed.controller.messages[2]->tags.front(), "INVALID KEY msgs2.002.tags");
    feed.load();
    EXPECT_EQ(feed.controller.levelDay, 2);
    // The message without an entry passes like the others and counts as seen.
    EXPECT_EQ(feed.controller.hugoMessagesSeenPerRound, std::vector<int>{4});
}

TEST(HugosWeek, MostHurtfulPostsAndTheRecordAsJson) {
    HugosWeek week;
    week.days = {{1, {}, 0, 0, {}},
                 {2, {1, 0, 0, 0, 0, 0}, 3, 1, {{5, {2, 0, 0, 0, 0, 0}}, {6, {0, 1, 0, 0, 0, 0}}, {7, {0, -1, 2, 0, 0, 0}}}},
                 {3, {1, 0, 2, 2, 0, 9}, 2, 2, {{9, {0, 0, 0, 2, 0, 9}}, {10, {0, 0, 0, 0, 0, 9}}}}};
    struct Case {
        size_t count;
        std::vector<int> ids;
    };
    // Post 7 costs 1 kindness and adds 2 food, which puts it ahead of 5 and 9 with one rise of 2
    // each; those two keep the order of their days. Post 6 only raises kindness and post 10 only
    // changes the last value, so neither is listed, even when five are asked for.
    for (auto c : {Case{2, {7, 5}}, Case{5, {7, 5, 9}}, Case{0, {}}}) {
        std::vector<int> ids;
        for (const auto& post : week.mostHurtful(c.count)) ids.push_back(post.id);
        EXPECT_EQ(ids, c.ids) << c.count;
    }
    ordered_json j = week;
    EXPECT_EQ(j["days"][1]["seenPosts"][2]["change"]["food"], 2);
    // Writing the week as JSON and reading it back has to give an equal week.
    EXPECT_EQ(j.get<HugosWeek>(), week);
}

TEST(MessageRounds, ARestoredFeedShowsItsTaggedAndWithheldRowsAndTheLaptopInItsOrder) {
    // Posts 1 and 5 scare Hugo enough for a blog post; the player withholds 2 and 6, caught by "fear".
    Table table({{1, {{"paranoia01", "5"}}}, {2, {{"tags", "fear"}}}, {6, {{"tags", "fear"}}},
                 {7, {{"tags", "fear"}}}, {11, {{"tags", "fear"}}}});
    Feed played(*table.i18n);
    played.startLevel(1);
    played.addFilter({"fear"});
    played.withholdEverythingCaught();
    played.load();
    played.withholdEverythingCaught();
    played.load();
    // Row 10 belongs to the newest batch, and message 11 in it carries "fear", so its box can be
    // cleared.
    played.rounds.ToggleCheckBox(10); // above the line: a box the save does not keep
    TitleController& before = played.controller;
    ASSERT_EQ(before.blogPosts, (std::vector<std::pair<int, int>>{{8, 900}}));

    Feed restored(*table.i18n);
    TitleController& after = restored.controller;
    // The reset has to come first because it would wipe the values copied below. Restoring comes
    // last, as it builds the rows from them. Copying the list of messages copies pointers, so both
    // feeds share the same records.
    after.ResetLevelState(1);
    after.levelDay = before.levelDay;
    after.messages = before.messages;
    after.filters = before.filters;
    after.blogPosts = before.blogPosts;
    restored.rounds.filterCheckBoxList = played.rounds.filterCheckBoxList;
    restored.rounds.RestoreMessagesOnGameContinue();

    ASSERT_EQ(restored.rounds.rows.size(), played.rounds.rows.size());
    for (size_t k = 0; k < played.rounds.rows.size(); ++k) {
        const FeedRow& a = played.rounds.rows[k];
        const FeedRow& b = restored.rounds.rows[k];
        bool unsavedBox = k == 10;
        EXPECT_EQ(b.messageID, a.messageID) << k;
        EXPECT_EQ(b.isOldMessage, a.isOldMessage) << k;
        // Row 10 comes back as seen: its cleared box was lost, because the message had not yet
        // passed the line.
        EXPECT_EQ(b.seen, a.seen || unsavedBox) << k;
        if (a.isOldMessage) {
            // Below the line a restored row is tagged only if it was withheld. One that was caught
            // but seen comes back untagged.
            EXPECT_EQ(b.tagged, !a.seen) << k << ": a withheld row keeps its struck-through box";
        } else {
            EXPECT_EQ(b.tagged, a.tagged) << k;
        }
    }
    // The count was not copied over, so the restore has to work it out from the messages.
    EXPECT_EQ(after.messagesLoadedCount, before.messagesLoadedCount);
    // Keeps the laptop's entries alone, since the two views also recorded calls that differ
    // between playing and restoring.
    auto laptop = [](const test::RecordingLevelView& view) {
        std::vector<std::string> entries;
        for (const auto& call : view.calls) {
            if (call.rfind("laptop ", 0) == 0) entries.push_back(call);
        }
        return entries;
    };
    EXPECT_EQ(laptop(restored.level), laptop(played.level));
    // Two rounds after the first put the level on day 3, and day 1 had 7 days left, so 5 remain.
    EXPECT_TRUE(restored.level.called("daysLeft 5"));
}
