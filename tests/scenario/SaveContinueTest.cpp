// Continue as a player meets it: the whole game built again from a save, and the real binary
// killed after a round and started again.
#include "engine/ui/ScrollView.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/levels/LevelSelectionModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"
#include "support/GameProcess.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace {

using test::GameHarness;
using namespace game;

// Starts a batch through LoadMessages and steps frames until roundRunning() turns false. The cap
// of 600 frames keeps a round that never ends from hanging the test.
void playRound(GameHarness& game) {
    MessageRounds& rounds = *game.controller().messagesFilteringScreen->rounds;
    rounds.LoadMessages(rounds.loadMessagesBatchSize, true);
    for (int i = 0; i < 600 && rounds.roundRunning(); ++i) game.frame();
    game.run(0.5f);
}

// A snapshot taken by value, so it stays as it was while the game runs on. Both lists keep their
// order, so a restored feed with the same entries in another order does not compare equal.
struct FeedLook {
    std::vector<FeedRow> rows;
    std::vector<std::string> laptop;
};
FeedLook feedLook(GameHarness& game) {
    FeedLook look{game.controller().messagesFilteringScreen->rounds->rows, {}};
    for (const auto& child : game.controller().laptopScreen->messagesScroll->content->children()) {
        // A destroyed child can still stand in the content's list, so it is skipped and only the
        // names of live entries are compared.
        if (!child->isDestroyed()) look.laptop.push_back(child->name());
    }
    return look;
}

} // namespace

// Two games live side by side: the first makes the state and writes the save, the second is built
// from that file alone. The first must stay alive to the end, because the expected values are read
// from its live objects.
TEST(SaveContinue, ContinueBuildsTheFiltersFeedLaptopAndRoomAgainAsTheyWere) {
    GameHarness played;
    TitleController& before = played.controller();
    auto& feed = *before.messagesFilteringScreen;
    feed.Activate(true, false);
    played.run(0.2f);
    // Message 1 is indexed below, so a short feed has to stop the test here.
    ASSERT_EQ(before.messages.size(), 5u);
    auto filter = std::make_shared<filterData>();
    filter->name = "First post";
    // The filter borrows the tags of message 1, so it is made to catch a message known to be in
    // the feed.
    filter->tags = before.messages[1]->tags;
    before.filters.push_back(filter);
    // The list is rebuilt before the tap, so that its last entry is the row of the filter just
    // added.
    feed.RefreshFilterList();
    played.frame();
    played.tap(*feed.filterObjectsListMsgScreen.back()->find("switch"));
    feed.rounds->ToggleCheckBox(0);
    playRound(played);
    playRound(played);
    // Proves that the filter really worked during the rounds; otherwise the comparison below could
    // pass with a filter that caught nothing.
    ASSERT_TRUE(before.messages[1]->hidden);

    // With level(0) no messages are loaded at the start, so those found after Continue come from
    // the save.
    GameHarness restored(GameHarness::Options().level(0));
    restored.data.write("Slot0000/save.dat", played.data.read("Slot0000/save.dat"));
    ASSERT_TRUE(restored.game().saveLoads());
    ASSERT_TRUE(restored.game().Continue());
    restored.run(0.5f);
    const TitleController& after = restored.controller();
    EXPECT_EQ(after.levelDay, before.levelDay);
    EXPECT_EQ(after.messagesLoadedCount, before.messagesLoadedCount);
    EXPECT_EQ(after.NewSettings.at("tutorials"), "false");
    const FeedLook want = feedLook(played), got = feedLook(restored);
    // The loop below indexes both lists by the expected size, so a shorter restored list must end
    // the test first.
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (size_t k = 0; k < want.rows.size(); ++k) {
        const FeedRow &w = want.rows[k], &g = got.rows[k];
        // Below the line a row is frozen: whether a filter still catches it no longer shows.
        EXPECT_EQ(std::tie(g.messageID, g.seen, g.isOldMessage), std::tie(w.messageID, w.seen, w.isOldMessage)) << "row " << k;
        if (!w.isOldMessage) {
            EXPECT_EQ(g.tagged, w.tagged) << "row " << k;
        }
    }
    EXPECT_EQ(got.laptop, want.laptop);
    // One filter was added, so each screen must list one: zero would mean it was lost, two that it
    // was built twice.
    EXPECT_EQ(after.codingScreen->filterObjectsListCodeScreen.size(), 1u);
    EXPECT_EQ(restored.controller().messagesFilteringScreen->filterObjectsListMsgScreen.size(), 1u);
    EXPECT_EQ(after.littleHumanScreen->roomLayers.GetHugoRoomLayersVisbilityList(),
              played.controller().littleHumanScreen->roomLayers.GetHugoRoomLayersVisbilityList());
    EXPECT_EQ(after.hugosWeek, before.hugosWeek);
}

TEST(SaveContinue, AnEndedWeekIsNotContinuedIntoItsLastDayButLeadsToTheLevelSelection) {
    struct Case {
        const char* name;
        int day;
        scoreData score;
        int nextLevel; // the level the selection marks
    };
    // The win on day 8 moves the mark to level 2, while the loss on day 5 leaves it at level 1.
    const Case cases[] = {{"win", 8, {1, 6, 1, 1, 1, 0}, 2}, {"loss", 5, {6, 1, 0, 0, 0, 0}, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameHarness played(GameHarness::Options().settingsFile(R"({"intro_tut_done":"true"})"));
        TitleController& c = played.controller();
        playRound(played);
        playRound(played);
        // Shows that the week was still open after two rounds, so the "True" read later comes from
        // the update below. The flag is stored as text, not as a JSON boolean.
        ASSERT_EQ(nlohmann::json::parse(played.data.read("Slot0000/save.dat"))["gameover"], "False");
        // The last round's update ends the week.
        c.levelDay = k.day;
        c.score = k.score;
        c.UpdateGameState();
        played.run(1);
        // Saves are flushed before the file is read, so that it holds the ended week.
        c.FlushSaves();
        const std::string saved = played.data.read("Slot0000/save.dat");
        EXPECT_EQ(nlohmann::json::parse(saved)["gameover"], "True");

        // The settings travel with the save because they hold intro_tut_done, which the title
        // needs to offer the level selection.
        GameHarness later(GameHarness::Options().level(0).file("gameSettings.dat", played.data.read("gameSettings.dat")));
        later.data.write("Slot0000/save.dat", saved);
        TitleController& again = later.controller();
        again.titleScreen->Activate(true, false);
        later.frame();
        ASSERT_TRUE(again.continueGameButton->node().activeSelf()) << "continue still leads on";
        ASSERT_TRUE(later.click("continueGameButton"));
        later.run(1);
        EXPECT_TRUE(again.levelSelectionModal->Activated.value_or(false));
        EXPECT_EQ(again.levelSelectionModal->nextLevel, k.nextLevel);
        EXPECT_TRUE(again.messages.empty()) << "the ended week is not loaded again";
        EXPECT_FALSE(again.littleHumanScreen->activatedInspectorInfo);
    }
}

// Continue has to refuse by itself when there is no save, not only when its caller asked saveLoads
// first.
TEST(SaveContinue, WithoutASaveThereIsNothingToContinue) {
    GameHarness game(GameHarness::Options().level(0));
    EXPECT_FALSE(game.game().saveLoads());
    EXPECT_FALSE(game.game().Continue());
    EXPECT_EQ(game.controller().messages.size(), 0u) << "nothing was reset or loaded";
}

namespace {

// The binary's real way in on a first start: the logo, the consent, the language, the title's new
// game and level 1 from the level selection. The intro tutorial counts as done, so that the title
// offers the level selection.
constexpr const char* kIntroDone = R"({"intro_tut_done":"true"})";
// Ends with a line break, so each test can append its own steps directly.
constexpr const char* kFirstStartToLevelOne =
    "wait 3.5\nclick acceptButton\nwait 0.6\nclick enButton\nwait 1\nclick newGameButton\nwait 1\nclick lvl01Button\nwait 1.5\n";

// Returns 0 for a missing file, unreadable JSON or a save without a day. Parsing runs with
// exceptions off because the polling loops may read while the game is still writing.
int savedDay(const test::TempFolder& data) {
    if (!data.exists("Slot0000/save.dat")) return 0;
    auto save = nlohmann::json::parse(data.read("Slot0000/save.dat"), nullptr, false);
    return save.is_object() ? save.value("levelDay", 0) : 0;
}

} // namespace

TEST(SaveContinue, AGameKilledAfterARoundContinuesAtThatRound) {
    test::TempFolder dir, data;
    data.write("gameSettings.dat", kIntroDone);
    // The long last wait keeps the game running after its round, so that it ends by the signal and
    // not by reaching the end of its script.
    dir.write("play.txt", std::string(kFirstStartToLevelOne) + "key Left\nwait 1\nclick loadButton\nwait 600\n");
    // A later start: the logo, then the title's continue.
    dir.write("look.txt", "wait 3.5\nclick continueGameButton\nwait 1\n");
    pid_t game = test::startGame(data.path(), dir.path() / "play.txt", dir.path() / "play.log");
    ASSERT_GT(game, 0);
    // Polls the save from outside for up to 600 × 100 ms, about a minute, and goes on as soon as
    // day 2 is on disk.
    for (int i = 0; i < 600 && savedDay(data) < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    // SIGKILL cannot be caught, so the game had no chance to save on its way out: day 2 was
    // written by the round itself.
    ASSERT_EQ(savedDay(data), 2) << dir.read("play.log");

    pid_t again = test::startGame(data.path(), dir.path() / "look.txt", dir.path() / "look.log");
    ASSERT_GT(again, 0);
    // This script has no long wait, so the second game ends by itself and its exit code can be
    // checked.
    ASSERT_EQ(::waitpid(again, &status, 0), again);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("look.log");
    EXPECT_NE(dir.read("look.log").find("GameScene: continued | level: 1 | day: 2 | messages: 8"), std::string::npos)
        << dir.read("look.log");
}

TEST(SaveContinue, AGameAskedToEndSavesTheLevelAndExitsCleanly) {
    // Each signal gets fresh folders, so the second pass cannot find the save of the first.
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        test::TempFolder dir, data;
        data.write("gameSettings.dat", kIntroDone);
        dir.write("idle.txt", std::string(kFirstStartToLevelOne) + "wait 600\n");
        pid_t game = test::startGame(data.path(), dir.path() / "idle.txt", dir.path() / "idle.log");
        ASSERT_GT(game, 0);
        // The signal is held back until day 1 is saved, which shows that the level has begun.
        for (int i = 0; i < 600 && savedDay(data) < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(game, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        const std::string log = dir.read("idle.log");
        // A process that dies of the signal's default action fails WIFEXITED, so this passes only
        // if the game handled the signal and returned 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
        EXPECT_NE(log.find("the level in progress is saved"), std::string::npos) << log;
        // No round was played, so the day is still 1; a save damaged on exit would read as 0.
        EXPECT_EQ(savedDay(data), 1);
    }
}
