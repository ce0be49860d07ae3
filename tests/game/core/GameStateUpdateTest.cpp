// The game-state update after a round: the room and Hugo by the stats, blog posts, the warnings
// and the endings with their game-over sequence.
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioLibrary.hpp"
#include "engine/audio/Mixer.hpp"
#include "game/audio/Music.hpp"
#include "support/LevelFakes.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

using namespace game;
using Paths = std::vector<std::string>;

namespace {

// Lists the visible pictures of one group in the order the room holds them, with the common folder
// cut off. The cut goes by length, so it relies on picture paths that begin with that folder. The
// slash added to the group keeps "1" from matching a path such as "10/2".
std::vector<std::string> shownIn(const RoomLayers& room, const std::string& group) {
    const std::string folder = "Images/little human/room/";
    std::vector<std::string> paths;
    for (const RoomLayer* layer : room.pictures()) {
        std::string path = layer->picture.substr(folder.size());
        if (layer->visible && path.rfind(group + "/", 0) == 0) paths.push_back(path);
    }
    return paths;
}

// Sets the controller's state directly, so a test needs no played rounds to reach a given score
// and day. The default of 4 and 4 messages seen keeps Hugo from leaving, which happens when the
// last two rounds add up to 2.
struct Update : test::LevelRig {
    // One update from `before` to `after` on `day`, with `seen` messages per recorded round.
    void update(const scoreData& before, const scoreData& after, int day, std::vector<int> seen = {4, 4}) {
        // The update works on the difference between oldScore and score, so both are set before it
        // runs. Passing the same stats twice means that nothing rose.
        controller.oldScore = before;
        controller.score = after;
        controller.levelDay = day;
        controller.hugoMessagesSeenPerRound = std::move(seen);
        controller.UpdateGameState();
    }
    // The level fake records its calls as text. This picks the warnings in call order and drops
    // the 8 characters of the prefix, so "warning w_02" becomes "w_02".
    std::vector<std::string> warnings() const {
        std::vector<std::string> keys;
        for (const auto& call : level.calls) {
            if (call.rfind("warning ", 0) == 0) keys.push_back(call.substr(8));
        }
        return keys;
    }
};

constexpr scoreData kZero{};
// The arguments stand in the member order of scoreData. All six are plain ints, so two swapped
// ones would still compile.
scoreData stats(int paranoia, int good, int food, int danger, int veg, int nut) {
    return {paranoia, good, food, danger, veg, nut};
}

} // namespace

TEST(UpdateGameState, TheUpdateOfANewLevelOnlyClearsTheDarkEdgesAndShowsAPendingWarning) {
    Update u;
    u.controller.ResetLevelState(2);
    u.controller.warning1stBlog = true; // left from the level before
    // The edge layer is switched on first, so that the update has something to clear, and the
    // snapshot is taken while it shows.
    u.level.room.setVisible(*u.level.room.find({7, 6, 0}), true);
    auto before = u.level.room.GetHugoRoomLayersVisbilityList();
    // Zero scores and an empty list of seen messages are what the update meets before a round has
    // been played.
    u.update(kZero, kZero, 1, {});

    EXPECT_FALSE(u.level.room.find({7, 6, 0})->visible);
    // Turning the edge back on undoes the one expected change. If the lists are then equal, the
    // update touched no other layer.
    u.level.room.setVisible(*u.level.room.find({7, 6, 0}), true);
    EXPECT_EQ(u.level.room.GetHugoRoomLayersVisbilityList(), before);
    EXPECT_TRUE(u.controller.blogPosts.empty());
    EXPECT_EQ(u.level.count("gameOver"), 0u);
    EXPECT_EQ(u.warnings(), Paths{"w_02"});
    EXPECT_FALSE(u.controller.gameOverSwipeBlock);
}

// Goes through stat changes and checks one picture group at a time. One rise can alter several
// groups, so the same before and after pair appears in more than one row.
TEST(UpdateGameState, RoomVariantsFollowTheStatThatRose) {
    struct Case {
        scoreData before, after;
        std::string group;
        Paths expected;
    };
    // Paranoia going from 4 to 5 picks variant 5 in groups 0, 1 and 3. Group 7 can show several
    // layers at once, which is why 7/0 stays in the list beside the layers of the rise.
    const Case cases[] = {
        {stats(4, 0, 0, 0, 0, 0), stats(5, 0, 0, 0, 0, 0), "0", {"0/5"}},
        {stats(4, 0, 0, 0, 0, 0), stats(5, 0, 0, 0, 0, 0), "1", {"1/5"}},
        {stats(4, 0, 0, 0, 0, 0), stats(5, 0, 0, 0, 0, 0), "3", {"3/5"}},
        {stats(2, 0, 0, 0, 0, 0), stats(3, 0, 0, 0, 0, 0), "7", {"7/0", "7/5/1", "7/6/0"}},
        {stats(0, 0, 0, 3, 0, 0), stats(0, 0, 0, 4, 0, 0), "0", {"0/1"}},
        {stats(0, 0, 0, 3, 0, 0), stats(0, 0, 0, 4, 0, 0), "7", {"7/0", "7/1"}},
        {stats(0, 0, 0, 1, 0, 0), stats(0, 0, 0, 2, 0, 0), "1", {"1/1"}},
        {stats(0, 0, 2, 0, 0, 0), stats(0, 0, 3, 0, 0, 0), "4", {"4/2"}},
        {stats(0, 0, 0, 0, 0, 1), stats(0, 0, 0, 0, 0, 2), "2", {"2/2"}},
        {stats(0, 0, 0, 0, 0, 1), stats(0, 0, 0, 0, 0, 2), "1", {"1/6"}},
        {stats(0, 0, 0, 0, 0, 3), stats(0, 0, 0, 0, 0, 4), "4", {"4/6"}},
        {stats(0, 0, 0, 0, 3, 0), stats(0, 0, 0, 0, 4, 0), "0", {"0/4"}},
        {stats(0, 0, 0, 0, 4, 0), stats(0, 0, 0, 0, 4, 0), "4", {}}, // veg 4 shows the leaf and hides it again
        {stats(0, 6, 0, 0, 0, 0), stats(0, 7, 0, 0, 0, 0), "3", {"3/3"}},
        {stats(0, 3, 0, 0, 0, 0), stats(0, 4, 0, 0, 0, 0), "0", {"0/3"}},
        {stats(0, 4, 0, 0, 0, 0), stats(0, 4, 0, 0, 0, 0), "1", {"1/0"}}, // no rise, no change
    };
    for (const auto& c : cases) {
        // A new rig for each case keeps layers shown by an earlier row out of the next one.
        Update u;
        u.update(c.before, c.after, 3);
        // The case number is the distance from the start of the array. That works because c is a
        // reference into it; a copy would have an unrelated address.
        EXPECT_EQ(shownIn(u.level.room, c.group), c.expected) << "group " << c.group << " case " << (&c - cases);
        EXPECT_EQ(u.controller.scoreDelta.paranoia, c.after.paranoia - c.before.paranoia);
        // The old score has caught up with the new one, so the next update measures its rises from
        // here.
        EXPECT_EQ(u.controller.oldScore, c.after);
        // The controller keeps its own copy of the room's visibility, and that copy is what a save
        // stores. It has to match the room once the update is over.
        EXPECT_EQ(u.controller.roomLayersVisibilityList, u.level.room.GetHugoRoomLayersVisbilityList());
    }
}

TEST(UpdateGameState, HugoShowsTheLeadingStatAndOnDay2AnyThatRose) {
    struct Case {
        scoreData before, after;
        int day;
        Paths expected; // group 6
    };
    // Paranoia 3 against danger 3 is a tie on day 3 and leaves the plain 6/0, while 4 against 3
    // gives paranoia the lead and shows 6/5/0. The last number rises with the score: a losing
    // paranoia of 6 shows 6/5/2 in the endings test below.
    const Case cases[] = {
        {stats(2, 0, 0, 2, 0, 0), stats(3, 0, 0, 3, 0, 0), 3, {"6/0"}}, // a tie leads nowhere
        {stats(2, 0, 0, 2, 0, 0), stats(3, 0, 0, 3, 0, 0), 2, {"6/6/0"}}, // day 2: all rise, nut last
        {stats(2, 0, 0, 2, 0, 0), stats(4, 0, 0, 3, 0, 0), 3, {"6/5/0"}},
        {stats(0, 0, 0, 3, 0, 0), stats(0, 0, 0, 5, 0, 0), 4, {"6/1/1"}},
        {stats(0, 4, 0, 0, 0, 0), stats(0, 6, 0, 0, 0, 0), 4, {"6/3/1"}},
        {stats(0, 2, 0, 0, 1, 0), stats(0, 2, 0, 0, 1, 0), 4, {"6/0", "6/4/0"}}, // leaves over the plain Hugo
        {stats(0, 2, 0, 0, 1, 0), stats(0, 3, 0, 0, 1, 0), 4, {"6/3/0"}},        // a kinder Hugo replaces them
        {stats(0, 0, 0, 0, 0, 2), stats(0, 0, 0, 0, 0, 3), 4, {"6/6/0"}},
    };
    for (const auto& c : cases) {
        Update u;
        u.update(c.before, c.after, c.day);
        EXPECT_EQ(shownIn(u.level.room, "6"), c.expected) << "case " << (&c - cases);
    }
}

TEST(UpdateGameState, BlogsPostOnceFromDay2OutsideTheIntroTutorial) {
    struct Case {
        scoreData after;
        int day;
        bool introTutorial;
        std::vector<int> blogs;
    };
    // At 5 in all stats five blogs appear but not 903, which comes with a good score of 6. The
    // last two rows have paranoia high enough for a post, and are held back by day 1 and by the
    // unfinished tutorial.
    const Case cases[] = {
        {stats(5, 5, 5, 5, 5, 5), 3, false, {900, 901, 902, 904, 905}},
        {stats(0, 6, 0, 0, 0, 0), 3, false, {903}},
        {stats(5, 0, 0, 0, 0, 0), 1, false, {}},
        {stats(5, 0, 0, 0, 0, 0), 3, true, {}},
    };
    for (const auto& c : cases) {
        Update u;
        // Settings are kept as text, so the value is the word "false" and not a bool.
        if (c.introTutorial) u.controller.NewSettings["intro_tut_done"] = "false";
        // Each post stores how many messages were loaded when it appeared. The 12 makes that half
        // of the pair easy to recognise below.
        u.controller.messagesLoadedCount = 12;
        // The old and new scores are equal, so a blog depends on the height a stat has reached and
        // not on a rise in this update.
        u.update(c.after, c.after, c.day);
        u.update(c.after, c.after, c.day); // a second update posts nothing new
        std::vector<int> ids;
        for (auto [loaded, id] : u.controller.blogPosts) {
            EXPECT_EQ(loaded, 12);
            ids.push_back(id);
            EXPECT_TRUE(u.level.called("laptop -1 " + std::to_string(id)));
            EXPECT_TRUE(u.controller.BlogAlreadyPosted(id));
        }
        EXPECT_EQ(ids, c.blogs);
        EXPECT_EQ(u.controller.warning1stBlog, !c.blogs.empty());
        // The count covers both updates, so a blog sent to the laptop a second time would show up
        // here.
        EXPECT_EQ(u.level.count("laptop"), c.blogs.size());
    }
}

TEST(UpdateGameState, AtMostOneWarningInItsOrderAndEachOnce) {
    struct Case {
        const char* name;
        scoreData score;
        bool firstComment, threePlus, introTutorial;
        Paths firstUpdate, secondUpdate;
    };
    // In the first row nature, the comment, food, danger and paranoia are all due. The first
    // update shows w_05, the second w_01, and the others have to wait. In the tutorial row the
    // pending comment stops the search, so food at 5 gives nothing. In the last row paranoia 6 is
    // a loss, which drops the food warning too.
    const Case cases[] = {
        {"nature first", stats(5, 0, 5, 5, 5, 0), true, true, false, {"w_05"}, {"w_01"}},
        {"comment before food", stats(0, 0, 5, 0, 0, 0), true, false, false, {"w_01"}, {"w_04"}},
        {"food once", stats(0, 0, 5, 0, 0, 0), false, false, false, {"w_04"}, {}},
        {"danger before paranoia", stats(5, 0, 0, 5, 0, 0), false, false, false, {"w_06"}, {"w_03"}},
        {"withheld three", stats(0, 0, 0, 0, 0, 0), false, true, false, {"w_08"}, {}},
        {"tutorial keeps the comment and everything after it", stats(0, 0, 5, 0, 0, 0), true, false, true, {}, {}},
        {"tutorial still shows nature", stats(0, 0, 0, 0, 5, 0), true, false, true, {"w_05"}, {}},
        {"a loss shows none", stats(6, 0, 5, 0, 0, 0), false, false, false, {}, {}},
    };
    for (const auto& c : cases) {
        Update u;
        test::LogCapture log;
        if (c.introTutorial) u.controller.NewSettings["intro_tut_done"] = "false";
        u.controller.warning1stComment = c.firstComment;
        u.controller.warning3plus = c.threePlus;
        // Day 1 posts no blogs, so the blog warning w_02 cannot mix into the order tested here.
        u.update(c.score, c.score, 1);
        EXPECT_EQ(u.warnings(), c.firstUpdate) << c.name;
        // Without this the second list would still contain the warning of the first update.
        u.level.calls.clear();
        u.update(c.score, c.score, 1);
        EXPECT_EQ(u.warnings(), c.secondUpdate) << c.name;
    }
}

TEST(UpdateGameState, LossesAndTheDay8EndingsRunTheGameOverSequence) {
    struct Case {
        scoreData score;
        int day;
        std::vector<int> seen;
        Paths dialogs;      // in the order they open
        Paths tracked;      // analytics events
        bool win;           // gameOverWin at the end
        Paths hugo;         // group 6 afterwards
        bool chickenHidden;
    };
    // The losses need a 6 in the rows with paranoia, food or danger, or few messages seen: 5, 1, 1
    // counts as 2 because the first round is too old to matter. With food and danger both at 6
    // Hugo shows the danger picture 6/1/2; food at 7 turns it into 6/2/2. On day 8 a good score of
    // 6 wins even with veg at 9, while good 5 with veg 6 loses.
    const Case cases[] = {
        {stats(6, 0, 0, 0, 0, 0), 5, {4, 4}, {"fail GOParanoia"}, {"level_fail GOParanoia 5"}, false, {"6/5/2"}, false},
        {stats(0, 0, 6, 6, 0, 0), 4, {4, 4}, {"fail GOAntiChicken"}, {"level_fail GOAntiChicken 4"}, false, {"6/1/2"}, true},
        {stats(0, 0, 7, 6, 0, 0), 4, {4, 4}, {"fail GOAntiChicken"}, {"level_fail GOAntiChicken 4"}, false, {"6/2/2"}, true},
        {stats(0, 0, 0, 0, 0, 0), 4, {5, 1, 1}, {"fail GOHugoLeft"}, {"level_fail GOHugoLeft 4"}, false, {"6/5/3"}, false},
        {stats(0, 6, 0, 0, 9, 0), 8, {4, 4}, {"win GOProChicken"}, {"level_win GOProChicken 8"}, true, {"6/3/2"}, false},
        {stats(0, 5, 0, 0, 6, 0), 8, {4, 4}, {"fail GONatureBad"}, {"level_fail GONatureBad 8"}, false, {"6/4/2"}, false},
        {stats(0, 5, 0, 0, 5, 0), 8, {4, 4}, {"win GODefaultWin"}, {"level_win GODefaultWin 8"}, true, {"6/0", "6/4/1"}, false},
        // Day 8 over a loss of the same update: both sequences run, both open the day-8 outcome's dialog.
        {stats(6, 0, 0, 0, 0, 0), 8, {4, 4}, {"win GOParanoia", "win GODefaultWin"},
         {"level_fail GOParanoia 8", "level_win GODefaultWin 8"}, true, {"6/5/2"}, false},
        {stats(0, 9, 0, 0, 0, 0), 8, {5, 1, 1}, {"win GOHugoLeft", "win GOProChicken"},
         {"level_fail GOHugoLeft 8", "level_win GOProChicken 8"}, true, {"6/3/2"}, false},
    };
    for (const auto& c : cases) {
        Update u;
        u.controller.level = 3;
        u.controller.score = c.score;
        u.update(c.score, c.score, c.day, c.seen);
        // Swiping is blocked within the update itself, so the player cannot go on during the wait
        // before the dialog.
        EXPECT_TRUE(u.controller.gameOverSwipeBlock);
        EXPECT_EQ(u.level.count("gameOver"), 0u) << "the dialog waits half a second";
        EXPECT_TRUE(u.level.called("ActivateRoom animated left"));
        // The two runs stop at 0.45 and 0.55 seconds, on either side of the half-second delay.
        u.run(0.45f);
        EXPECT_EQ(u.level.count("gameOver"), 0u);
        u.run(0.1f);
        Paths dialogs, tracked;
        for (const auto& call : u.level.calls) {
            if (call.rfind("gameOver ", 0) == 0) dialogs.push_back(call.substr(9));
            // Shortens the recorded event to "level_fail GOParanoia 5". The first word is the
            // result, the key lies between the two markers of 15 and 11 characters, and the day is
            // the rest of the text. This depends on level_day following level_end_key and coming
            // last.
            if (call.rfind("track level_quit ", 0) == 0) {
                std::string rest = call.substr(17);
                auto key = rest.find(" level_end_key=");
                auto day = rest.find(" level_day=");
                EXPECT_NE(rest.find("level_id=3"), std::string::npos);
                tracked.push_back(rest.substr(0, rest.find(' ')) + " " + rest.substr(key + 15, day - key - 15) + " " +
                                  rest.substr(day + 11));
            }
        }
        EXPECT_EQ(dialogs, c.dialogs) << "case " << (&c - cases);
        EXPECT_EQ(tracked, c.tracked) << "case " << (&c - cases);
        EXPECT_EQ(u.controller.gameOverWin, c.win);
        EXPECT_EQ(shownIn(u.level.room, "6"), c.hugo) << "case " << (&c - cases);
        // In these rows the chicken goes when food has reached 6, whether food or danger has the
        // higher score.
        EXPECT_EQ(u.level.called("hideChicken"), c.chickenHidden);
        EXPECT_TRUE(u.warnings().empty());
    }
}

TEST(UpdateGameState, NoEndingWhileHugoIsFine) {
    Update u;
    test::LogCapture log;
    // Each value sits just inside its limit: stats at 5 where 6 loses, 3 messages seen where 2
    // makes Hugo leave, and day 7 where day 8 ends the game.
    u.update(stats(4, 5, 5, 5, 5, 5), stats(5, 5, 5, 5, 5, 5), 7, {3, 0});
    u.run(1);
    EXPECT_FALSE(u.controller.gameOverSwipeBlock);
    EXPECT_EQ(u.level.count("gameOver"), 0u);
    EXPECT_TRUE(log.has("GAME OVER CHECKS: paranoia score: 5 | food score: 5 | danger score: 5 | good score: 5"));
}

TEST(UpdateGameState, ScoreToLayerIndex) {
    struct Case {
        int score, expected;
    };
    // The index belongs to the highest limit reached, or is -1 when the score is below all of
    // them. A 4 reaches the limits 0 and 3 but not 5, which gives 1.
    for (auto c : {Case{-1, -1}, Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}}) {
        EXPECT_EQ(TitleController::scoreToLayerIndex(c.score, 0, 3, 5), c.expected) << c.score;
    }
    // With -10 as the top limit, -9 already reaches it and gives 2, although it lies below the
    // other two limits.
    EXPECT_EQ(TitleController::scoreToLayerIndex(-9, 0, 3, -10), 2) << "the top limit is tested first";
}

// The sounds go to the audio manager: the warning's effect and an ending's voice line.
TEST(UpdateGameState, WarningEffectAndTheEndingsVoiceLine) {
    for (bool musicOn : {true, false}) {
        Update u;
        engine::Mixer mixer;
        auto device = engine::AudioDevice::silent(mixer);
        engine::AudioLibrary library(engine::Resources({HF_SOURCE_DIR "/assets"}));
        Music& music = u.scene.root().addChild("audio").addComponent<Music>(mixer, library);
        // addComponent hands back a reference, but the controller holds a shared pointer. Taking
        // it from the object itself joins the existing ownership instead of starting a second
        // count.
        u.controller.music = std::static_pointer_cast<Music>(music.shared_from_this());
        u.controller.NewSettings["music"] = musicOn ? "true" : "false";
        // Starts away from 0, so that a reset by the voice line can be told from a value nobody
        // touched.
        music.VoiceBoostdB = -10;

        // Food reaching 5 brings the warning. Its effect is checked without a step in between and
        // in both passes, so it starts inside the update and does not depend on the music setting.
        u.update(stats(0, 0, 4, 0, 0, 0), stats(0, 0, 5, 0, 0, 0), 3);
        ASSERT_TRUE(music.trackEffect.clip());
        EXPECT_EQ(music.trackEffect.clip()->name(), "02-warning");

        u.update(stats(0, 0, 0, 5, 0, 0), stats(0, 0, 0, 6, 0, 0), 4);
        // The game and the silent device move on by the same step, so sound time keeps pace with
        // the delayed ending.
        for (int i = 0; i < 120; ++i) {
            u.step();
            device->advance(test::LevelRig::kStep);
        }
        if (musicOn) {
            EXPECT_EQ(music.VoiceBoostdB, 0);
            ASSERT_TRUE(music.trackVoice.clip());
            EXPECT_EQ(music.trackVoice.clip()->name(), "danger");
        } else {
            EXPECT_EQ(music.VoiceBoostdB, -10);
            EXPECT_FALSE(music.trackVoice.clip());
        }
    }
}
