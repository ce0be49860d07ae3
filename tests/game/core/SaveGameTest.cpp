// The saved game: what a save keeps, what a bad save does, and an unwritable data folder.
#include "game/filters/FilterRules.hpp"
#include "support/LevelFakes.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace game;
using nlohmann::ordered_json;

namespace {

// A level played for three rounds with a real filter, some rows withheld and one left tagged.
struct PlayedLevel : test::LevelRig {
    // Each step prepares the next: the filters must exist before messages can be withheld, and a
    // round has to end before the following batch is loaded. Entry 0 of the messages is a
    // placeholder, so index 1 is the first real one.
    PlayedLevel() {
        startLevel(2);
        auto filter = std::make_shared<filterData>();
        filter->name = "Fear";
        Sandbox sandbox;
        sandbox[0] = SandboxNode{"0001", 1};
        deriveSlotsAndTags(*filter, sandbox, test::englishTable());
        addFilter(filter);
        addFilter(controller.messages[1]->tags);
        withholdEverythingCaught();
        rounds.LoadMessages(rounds.loadMessagesBatchSize, true);
        runUntilRoundEnds();
        addFilter(controller.messages[6]->tags);
        rounds.LoadMessages(rounds.loadMessagesBatchSize, true);
        runUntilRoundEnds();
        // The post is added after the last round has saved. The file on disk lacks it until
        // WriteSaveFile is called again.
        controller.blogPosts.push_back({8, 901});
    }
};

// Copies the messages out of their pointers, so that two lists can be compared by content. It
// follows each pointer without a check, so the list may not contain null.
std::vector<messageData> records(const MessageList& list) {
    std::vector<messageData> plain;
    for (const auto& m : list) plain.push_back(*m);
    return plain;
}
// Compares four members of each message and leaves the others out. This form of std::equal also
// returns false when the lists differ in length.
bool sameMessages(const MessageList& a, const MessageList& b) {
    auto x = records(a), y = records(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const messageData& m, const messageData& n) {
        return m.id == n.id && m.pastVisibleLine == n.pastVisibleLine && m.tags == n.tags && m.hidden == n.hidden;
    });
}
// A deleted filter becomes an empty optional. Holes are thus compared by position like the filters
// around them.
std::vector<std::optional<filterData>> plainFilters(const FilterList& list) {
    std::vector<std::optional<filterData>> plain;
    for (const auto& f : list) plain.push_back(f ? std::optional(*f) : std::nullopt);
    return plain;
}

// Reads the file as the last finished round left it, unless a test has written it since.
ordered_json savedText(const test::LevelRig& rig) { return ordered_json::parse(rig.data.read("Slot0000/save.dat")); }

} // namespace

TEST(SaveGame, EveryRoundReplacesTheSaveAndALoadBringsBackTheWholeLevel) {
    PlayedLevel played;
    // Index 1 becomes null and the third filter stays at index 2.
    deleteFilter(played.controller.filters, 1); // a hole keeps the later filters' places
    // The deleted filter and the extra blog post are newer than the last round's save, so the file
    // has to be written again here.
    ASSERT_TRUE(played.controller.WriteSaveFile());
    const TitleController& before = played.controller;
    // These checks make sure that the level has played rounds, a hidden message and a recorded
    // week. Without them the comparisons below could pass on empty data.
    ASSERT_GE(before.levelDay, 3);
    ASSERT_TRUE(std::any_of(before.messages.begin(), before.messages.end(), [](auto& m) { return m->hidden; }));
    ASSERT_FALSE(before.hugosWeek.days.empty());

    test::LevelRig again;
    again.startLevel(1); // its own first round saves too: the played save is put there after it
    again.data.write("Slot0000/save.dat", played.data.read("Slot0000/save.dat"));
    ASSERT_TRUE(again.controller.SaveLoads());
    ASSERT_TRUE(again.controller.LoadSaveFile());
    const TitleController& after = again.controller;
    EXPECT_EQ(after.level, 2);
    EXPECT_EQ(after.levelDay, before.levelDay);
    EXPECT_TRUE(sameMessages(after.messages, before.messages));
    // The two controllers own different filter objects, so the contents are compared and not the
    // pointers.
    ASSERT_EQ(plainFilters(after.filters), plainFilters(before.filters));
    EXPECT_EQ(after.filters[1], nullptr);
    EXPECT_EQ(after.blogPosts, before.blogPosts);
    EXPECT_EQ(after.hugoMessagesSeenPerRound, before.hugoMessagesSeenPerRound);
    EXPECT_EQ(after.hugoSub_ChicMessagesSeenPerRound, before.hugoSub_ChicMessagesSeenPerRound);
    EXPECT_EQ(after.score, before.score);
    EXPECT_EQ(after.oldScore, before.oldScore);
    EXPECT_EQ(after.roomLayersVisibilityList, before.roomLayersVisibilityList);
    EXPECT_EQ(after.hugosWeek, before.hugosWeek);
    EXPECT_EQ(after.gameOverSwipeBlock, before.gameOverSwipeBlock);

    // The feed rebuilt from it: the same rows, withheld and tagged as they were.
    again.rounds.filterCheckBoxList.assign(after.filters.size(), std::nullopt);
    // The list has one entry per filter, holes included, so that both share the same index. A
    // deleted filter keeps its empty entry.
    for (size_t i = 0; i < after.filters.size(); ++i) {
        if (after.filters[i]) again.rounds.filterCheckBoxList[i] = after.filters[i]->onOffInScreen;
    }
    // Runs after the checkbox list is filled, since the rows are rebuilt with the filters and
    // their on or off state.
    again.rounds.RestoreMessagesOnGameContinue();
    ASSERT_EQ(again.rounds.rows.size(), played.rounds.rows.size());
    for (size_t k = 0; k < played.rounds.rows.size(); ++k) {
        const FeedRow &want = played.rounds.rows[k], &got = again.rounds.rows[k];
        // Below the line a row is frozen: whether a filter still catches it no longer shows.
        EXPECT_EQ(std::tie(got.messageID, got.seen, got.isOldMessage), std::tie(want.messageID, want.seen, want.isOldMessage))
            << "row " << k;
        if (!want.isOldMessage) {
            EXPECT_EQ(got.tagged, want.tagged) << "row " << k;
        }
    }
}

TEST(SaveGame, TheFileKeepsEveryMemberInItsOrderWithTheWeekLast) {
    PlayedLevel played;
    const ordered_json save = savedText(played);
    std::vector<std::string> names;
    for (auto it = save.begin(); it != save.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"version", "level", "levelDay", "messages", "blog_posts",
                                               "msgs_seen_per_round", "chic_msgs_seen_per_round", "filters", "score",
                                               "oldScore", "gameover", "roomLayers", "hugosWeek"}));
    EXPECT_TRUE(save["level"].is_number());
    // The score is stored as a string that itself contains JSON, so it is compared with dumped
    // text. The messages are packed the same way and need a second parse below.
    EXPECT_EQ(save["score"], ordered_json(played.controller.score).dump());
    EXPECT_EQ(save["gameover"], "False");
    EXPECT_EQ(ordered_json::parse(save["messages"].get<std::string>())[0]["id"], 0) << "the placeholder comes first";
}

// Saves that load, each a change of a real one, and what the load makes of them.
TEST(SaveGame, SavesThatStillLoad) {
    struct Case {
        const char* name;
        std::function<void(ordered_json&)> change;
        std::function<void(const TitleController&)> expect;
        const char* logged;
    };
    // Each row changes one member and expects the load to cope. A level given as the text "2" is
    // read as 2, and a day of "soon" becomes 0 without the save being rejected.
    const Case cases[] = {
        {"an older save without Hugo's week", [](ordered_json& s) { s.erase("hugosWeek"); },
         [](const TitleController& c) { EXPECT_TRUE(c.hugosWeek.days.empty()); }, nullptr},
        {"the level as text", [](ordered_json& s) { s["level"] = "2"; },
         [](const TitleController& c) { EXPECT_EQ(c.level, 2); }, nullptr},
        {"an older version", [](ordered_json& s) { s["version"] = "0.9"; },
         [](const TitleController& c) { EXPECT_EQ(c.level, 2); }, "LOADING SAVE VERSION: 0.9"},
        {"game over in any letter case", [](ordered_json& s) { s["gameover"] = "TRUE"; },
         [](const TitleController& c) { EXPECT_TRUE(c.gameOverSwipeBlock); }, nullptr},
        {"a day that is no number", [](ordered_json& s) { s["levelDay"] = "soon"; },
         [](const TitleController& c) { EXPECT_EQ(c.levelDay, 0); }, nullptr},
    };
    PlayedLevel played;
    const ordered_json original = savedText(played);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Works on a copy, so a change made for one case does not reach the next.
        ordered_json save = original;
        k.change(save);
        // No level is started here, so what the checks find comes from the load.
        test::LevelRig rig;
        rig.data.write("Slot0000/save.dat", save.dump(2));
        test::LogCapture log;
        ASSERT_TRUE(rig.controller.SaveLoads());
        ASSERT_TRUE(rig.controller.LoadSaveFile());
        k.expect(rig.controller);
        if (k.logged) {
            EXPECT_TRUE(log.has(k.logged));
        }
        // The message after the check is evaluated just when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_FALSE(rig.data.exists("Slot0000/save.dat.bad"));
    }
}

TEST(SaveGame, ABadSaveIsNotOfferedAndIsSetAsideOnceWithTheStateUntouched) {
    PlayedLevel played;
    const std::string good = played.data.read("Slot0000/save.dat");
    // Parses the good save anew for each bad one, so a case contains its own change and nothing
    // else.
    auto changed = [&](const std::function<void(ordered_json&)>& change) {
        ordered_json save = ordered_json::parse(good);
        change(save);
        return save.dump(2);
    };
    // The messages are JSON text inside the JSON file. They are unpacked, changed and packed
    // again; otherwise the load would fail on the shape and not on the change under test.
    auto withMessages = [&](const std::function<void(ordered_json&)>& change) {
        return changed([&](ordered_json& s) {
            ordered_json list = ordered_json::parse(s["messages"].get<std::string>());
            change(list);
            s["messages"] = list.dump(2);
        });
    };
    struct Case {
        const char* name;
        std::string content;
    };
    // The cases go from files that cannot be parsed to saves that are well formed but name
    // something impossible. The save is of level 2, so message 1 exists in the game and is refused
    // as part of another level.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", "Hugo's save"},
        {"a JSON array", "[1, 2]"},
        {"from a newer version", changed([](ordered_json& s) { s["version"] = "2.0"; })},
        {"a level that does not exist", changed([](ordered_json& s) { s["level"] = 9; })},
        {"a message that does not exist", withMessages([](ordered_json& m) { m[1]["id"] = 999; })},
        {"a message of another level", withMessages([](ordered_json& m) { m[1]["id"] = 1; })},
        {"no placeholder", withMessages([](ordered_json& m) { m[0]["id"] = 30; })},
        {"a node that does not exist", changed([](ordered_json& s) {
             ordered_json filters = ordered_json::parse(s["filters"].get<std::string>());
             filters[0]["slots"][0]["dragNodeType"] = "9999";
             s["filters"] = filters.dump(2);
         })},
        {"a member missing", changed([](ordered_json& s) { s.erase("filters"); })},
        {"a member of the wrong shape", changed([](ordered_json& s) { s["score"] = "[1,2]"; })},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::LevelRig rig;
        // Starting level 1 gives the controller a state of its own, which the failed load must
        // leave alone.
        rig.startLevel(1);
        rig.data.write("Slot0000/save.dat", k.content);
        // Copies the list of pointers, so the comparison at the end also notices messages that
        // were replaced by equal ones.
        const auto messagesBefore = rig.controller.messages;
        test::LogCapture log;
        EXPECT_FALSE(rig.controller.SaveLoads());
        EXPECT_EQ(log.errors.size(), 1u);
        // The bad file is moved and not rewritten: its content is found unchanged under the new
        // name, and the old name is free for the next save.
        EXPECT_EQ(rig.data.read("Slot0000/save.dat.bad"), k.content);
        EXPECT_FALSE(rig.data.exists("Slot0000/save.dat"));
        // With the file gone, a second question finds no save and has nothing new to report, so
        // the error count stays at 1.
        EXPECT_FALSE(rig.controller.SaveLoads()) << "asked again: still nothing to continue";
        EXPECT_FALSE(rig.controller.LoadSaveFile());
        EXPECT_EQ(log.errors.size(), 1u) << "logged once";
        EXPECT_EQ(rig.controller.level, 1);
        EXPECT_EQ(rig.controller.messages, messagesBefore);
    }
}

TEST(SaveGame, LoadOfABadSaveLeavesTheStateAsItWas) {
    PlayedLevel played;
    test::LevelRig rig;
    rig.startLevel(3);
    ordered_json save = savedText(played);
    // The member has the right shape but names a node that does not exist, so the load fails while
    // reading the filters.
    save["filters"] = "[{\"slots\": [{\"dragNodeType\": \"0042\", \"dragNodeValue\": \"0001\"}]}]";
    EXPECT_FALSE(rig.controller.Load(save));
    // The save is of level 2 and the rig plays level 3. Had the load copied members before
    // checking them all, the level would have changed.
    EXPECT_EQ(rig.controller.level, 3);
    EXPECT_EQ(rig.controller.messages.size(), 5u);
}

TEST(SaveGame, AnUnwritableDataFolderIsSaidOnceAndTheGameGoesOn) {
    test::TempFolder parent;
    // A plain file takes the place where the path needs a folder, so the data folder below it
    // cannot be created.
    parent.write("file", "not a folder");
    test::LevelRig rig;
    // The rig's own storage can be written, so a second controller gets the blocked path. It
    // borrows the rig's level fake, which has to be set for the warning to be recorded.
    TitleController blocked(engine::Storage(parent.path() / "file" / "data"), test::englishTable());
    blocked.levelView = &rig.level;
    test::LogCapture log;
    EXPECT_FALSE(blocked.WriteSaveFile());
    EXPECT_FALSE(blocked.WriteSaveFile());
    // Both writes fail, yet the player is told once; a warning after each round would interrupt
    // the game again and again.
    EXPECT_EQ(std::count(rig.level.calls.begin(), rig.level.calls.end(), "warning saveUnwritable"), 1);
    EXPECT_TRUE(log.has("cannot be written - progress is not saved"));
    EXPECT_FALSE(blocked.SaveLoads());
}
