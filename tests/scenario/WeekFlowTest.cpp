// The front end to the end of a week and on, as the binary starts it and a player clicks it: the
// first start's logo, consent and language, the title, a level from the level selection, leaving
// the week for the title and continuing it as it was, the ending, the Mother of Hens and what next.
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/levels/LevelSelectionModal.hpp"
#include "game/levels/MotherOfHensModal.hpp"
#include "game/levels/RestartLevelModal.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/TextButton.hpp"
#include "engine/ui/ScrollView.hpp"
#include "support/LevelPlay.hpp"
#include "support/MedalFilters.hpp"

#include <gtest/gtest.h>

namespace {

using namespace game;
using test::GameHarness;

// The intro tutorial counts as done, so that the title offers the level selection.
const std::string kExit = "game/screens/littleHumanScreen/leftButtons/exitButton";
constexpr const char* kIntroDone = R"({"intro_tut_done":"true"})";

bool open(const Modal* modal) { return modal && modal->Activated == true; }

// What continuing a week must bring back as it was left.
struct WeekLook {
    int level = 0, day = 0, loaded = 0;
    scoreData score, oldScore;
    std::vector<filterData> filters;
    std::vector<std::pair<int, bool>> messages; // id, withheld
    std::vector<FeedRow> rows;
    std::vector<std::string> laptop;
    std::vector<bool> room;
    HugosWeek week;

    static WeekLook of(TitleController& c) {
        WeekLook look;
        look.level = c.level;
        look.day = c.levelDay;
        look.loaded = c.messagesLoadedCount;
        look.score = c.score;
        look.oldScore = c.oldScore;
        for (const auto& f : c.filters) {
            if (f) look.filters.push_back(*f);
        }
        for (const auto& m : c.messages) look.messages.emplace_back(m->id, m->hidden);
        for (FeedRow row : c.messagesFilteringScreen->rounds->rows) {
            // Below the line a row is frozen: whether a filter still catches it no longer shows.
            if (row.isOldMessage) row.tagged = false;
            look.rows.push_back(row);
        }
        for (const auto& child : c.laptopScreen->messagesScroll->content->children()) {
            if (!child->isDestroyed()) look.laptop.push_back(child->name());
        }
        look.room = c.littleHumanScreen->roomLayers.GetHugoRoomLayersVisbilityList();
        look.week = c.hugosWeek;
        return look;
    }
};

void expectSame(const WeekLook& got, const WeekLook& want) {
    EXPECT_EQ(std::tie(got.level, got.day, got.loaded), std::tie(want.level, want.day, want.loaded));
    EXPECT_EQ(got.score, want.score);
    EXPECT_EQ(got.oldScore, want.oldScore);
    EXPECT_EQ(got.filters, want.filters);
    EXPECT_EQ(got.messages, want.messages);
    ASSERT_EQ(got.rows.size(), want.rows.size());
    for (size_t k = 0; k < want.rows.size(); ++k) {
        const FeedRow &g = got.rows[k], &w = want.rows[k];
        EXPECT_EQ(std::tie(g.messageID, g.tagged, g.seen, g.isOldMessage), std::tie(w.messageID, w.tagged, w.seen, w.isOldMessage))
            << "row " << k;
    }
    EXPECT_EQ(got.laptop, want.laptop);
    EXPECT_EQ(got.room, want.room);
    EXPECT_EQ(got.week, want.week);
}

TEST(WeekFlowTest, AFirstStartPlaysLevelOneLeavesContinuesWinsAndGoesOnToLevelTwo) {
    GameHarness game(GameHarness::Options().level(0).withStartUp().settingsFile(kIntroDone));
    ASSERT_TRUE(game.ok());
    TitleController& c = game.controller();
    ASSERT_TRUE(game.play("wait 3.5\nclick acceptButton\nwait 0.6\nclick enButton\nwait 1"));
    ASSERT_TRUE(c.titleScreen->activatedInspectorInfo);
    EXPECT_FALSE(c.continueGameButton->node().activeSelf()) << "nothing saved yet";

    // The level selection: level 1 open and next, the others locked; a locked card takes no press.
    ASSERT_TRUE(game.play("click newGameButton\nwait 1"));
    LevelSelectionModal& selection = *c.levelSelectionModal;
    ASSERT_TRUE(open(&selection));
    EXPECT_EQ(c.titleScreen->cgButtons->alpha, 0) << "the title's buttons make way";
    EXPECT_EQ(selection.nextLevel, 1);
    EXPECT_TRUE(selection.lvlFocusImages[1]->activeSelf());
    for (int k = 2; k <= 5; ++k) {
        EXPECT_TRUE(selection.lvlLocked[static_cast<size_t>(k)]) << k;
        EXPECT_TRUE(selection.lvlLockedImages[static_cast<size_t>(k)]->activeSelf()) << k;
        EXPECT_FALSE(selection.lvlFocusImages[static_cast<size_t>(k)]->activeSelf()) << k;
    }
    // Escape closes it and the title's buttons come back.
    ASSERT_TRUE(game.play("key Escape\nwait 0.6"));
    EXPECT_FALSE(open(&selection));
    EXPECT_EQ(c.titleScreen->cgButtons->alpha, 1);
    ASSERT_TRUE(game.play("click newGameButton\nwait 1"));
    ASSERT_TRUE(open(&selection));
    ASSERT_TRUE(game.play("click lvl02Button\nwait 0.5"));
    EXPECT_TRUE(open(&selection));
    EXPECT_TRUE(c.messages.empty()) << "no level started";
    ASSERT_EQ(c.NewSettings["tutorials"], "true");
    ASSERT_TRUE(game.play("click lvl01Button\nwait 1.5"));
    EXPECT_FALSE(open(&selection));
    EXPECT_EQ(c.NewSettings["tutorials"], "false") << "a level from the selection plays without the tutorials";
    ASSERT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    EXPECT_FALSE(c.titleScreen->activatedInspectorInfo);
    EXPECT_EQ(c.level, 1);

    // Two rounds with the medal filters on and what they catch withheld, then back in the room.
    test::LevelPlay week(game, 1);
    ASSERT_NO_FATAL_FAILURE(week.goToTheFeed());
    ASSERT_NO_FATAL_FAILURE(week.switchOn(test::medalFilters(c.i18n(), 1, week.solver)));
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(week.goToTheFeed());
        week.untickEverythingCaught();
        ASSERT_NO_FATAL_FAILURE(week.loadRound());
    }
    ASSERT_TRUE(c.littleHumanScreen->activatedInspectorInfo) << "a round ends in the room";
    const WeekLook left = WeekLook::of(c);
    ASSERT_EQ(left.day, 3);
    ASSERT_TRUE(std::any_of(left.messages.begin(), left.messages.end(), [](const auto& m) { return m.second; }))
        << "a withheld post is part of what comes back";

    // The exit asks first; staying keeps the week, leaving saves it and shows the title.
    ASSERT_TRUE(game.play("click " + kExit + "\nwait 0.6"));
    ASSERT_TRUE(open(c.messageModal.get()));
    EXPECT_EQ(c.messageModal->contextKey, "exitGame");
    ASSERT_TRUE(game.play("click game/screens/messageModal/window/cancelButton\nwait 0.6"));
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    std::filesystem::remove(game.data.path() / "Slot0000/save.dat");
    ASSERT_TRUE(game.play("click " + kExit + "\nwait 0.6\nclick game/screens/messageModal/window/okButton\nwait 1"));
    ASSERT_TRUE(game.data.exists("Slot0000/save.dat")) << "leaving writes the save";
    EXPECT_TRUE(c.titleScreen->activatedInspectorInfo);
    EXPECT_FALSE(c.littleHumanScreen->activatedInspectorInfo);
    ASSERT_TRUE(c.continueGameButton->node().activeSelf()) << "the saved week is offered";

    // Continue: the level card for a moment, then the week exactly as it was left.
    ASSERT_TRUE(game.play("click continueGameButton\nwait 0.1"));
    ASSERT_TRUE(open(c.restartLevelModal.get()));
    EXPECT_TRUE(c.restartLevelModal->levels[0]->activeSelf());
    EXPECT_FALSE(c.restartLevelModal->levels[1]->activeSelf());
    ASSERT_TRUE(game.wait(1.5f));
    EXPECT_FALSE(open(c.restartLevelModal.get()));
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    EXPECT_FALSE(c.titleScreen->activatedInspectorInfo);
    expectSame(WeekLook::of(c), left);

    // The rest of the week wins; the win opens level 2 at once.
    ASSERT_NO_FATAL_FAILURE(week.playToTheEnd(true));
    ASSERT_TRUE(c.gameOverWin);
    EXPECT_EQ(c.NewSettings["lvl2_locked"], "false");
    EXPECT_EQ(c.NewSettings["next_lvl"], "2");
    ASSERT_TRUE(game.play("click game/screens/gameOverModalWin/okButton\nwait 1\nclick optionAButton\nwait 1.2"));
    ASSERT_TRUE(open(c.messageModal.get()));
    EXPECT_EQ(c.messageModal->contextKey, "GONextWin");
    EXPECT_FALSE(c.messageModal->exitButton->node().activeSelf()) << "only an answer leads on";
    EXPECT_TRUE(c.messageModal->midButton->node().activeSelf());

    // Next level: the title comes back with the selection, level 2 open and next.
    ASSERT_TRUE(game.play("click game/screens/messageModal/window/okButton\nwait 1.7"));
    EXPECT_TRUE(c.messageModal->exitButton->node().activeSelf());
    EXPECT_TRUE(c.titleScreen->activatedInspectorInfo);
    EXPECT_FALSE(c.littleHumanScreen->activatedInspectorInfo);
    ASSERT_TRUE(open(&selection));
    EXPECT_EQ(selection.nextLevel, 2);
    EXPECT_FALSE(selection.lvlLocked[2]);
    EXPECT_TRUE(selection.lvlLocked[3]);
    EXPECT_TRUE(selection.lvlFocusImages[2]->activeSelf());
    EXPECT_FALSE(selection.lvlFocusImages[1]->activeSelf());
    ASSERT_TRUE(game.play("click lvl02Button\nwait 1.5"));
    EXPECT_EQ(c.level, 2);
    EXPECT_EQ(c.levelDay, 1);
    EXPECT_FALSE(c.gameOverSwipeBlock);
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    EXPECT_EQ(c.messages.size(), 5u) << "level 2's first round";
    EXPECT_EQ(c.messages[1]->id, c.levelMessageIds(2).front());
}

TEST(WeekFlowTest, ALostWeekIsTriedAgainBehindItsCardAndItsEndingIsKeptAsEnded) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    TitleController& c = game.controller();
    test::LevelPlay week(game, 1);
    ASSERT_NO_FATAL_FAILURE(week.playToTheEnd(false));
    ASSERT_FALSE(c.gameOverWin);
    EXPECT_FALSE(c.littleHumanScreen->exitButton->node().activeSelf()) << "the ending's banner rests the exit";
    ASSERT_TRUE(game.play("click game/screens/gameOverModalFail/okButton\nwait 1\nclick optionBButton\nwait 1.2"));
    ASSERT_TRUE(open(c.messageModal.get()));
    EXPECT_EQ(c.messageModal->contextKey, "GONextLoss");
    EXPECT_FALSE(c.messageModal->midButton->node().activeSelf());

    // Try again: the same week from its first day, behind level 1's card, then the room.
    ASSERT_TRUE(game.play("click game/screens/messageModal/window/okButton\nwait 0.6"));
    ASSERT_TRUE(open(c.restartLevelModal.get()));
    EXPECT_TRUE(c.restartLevelModal->levels[0]->activeSelf());
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.levelDay, 1);
    EXPECT_FALSE(c.gameOverSwipeBlock);
    EXPECT_EQ(c.messages.size(), 5u);
    ASSERT_TRUE(game.wait(1.2f));
    EXPECT_FALSE(open(c.restartLevelModal.get()));
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    EXPECT_TRUE(c.littleHumanScreen->exitButton->node().activeSelf());

    // A second ending as the rules start one: the save keeps the week as ended, not its day
    // before, and leaving for the title writes nothing more.
    c.startRoutine(c.GameOverAnimation("GOAntiChicken"));
    c.FlushSaves();
    const std::string saved = game.data.read("Slot0000/save.dat");
    EXPECT_NE(saved.find("\"gameover\": \"True\""), std::string::npos);
    ASSERT_TRUE(game.wait(1.5f));
    ASSERT_TRUE(game.play("click game/screens/gameOverModalFail/okButton\nwait 1\nclick optionAButton\nwait 1.2\nkey Escape\nwait 1"));
    EXPECT_FALSE(open(c.messageModal.get()));
    ASSERT_TRUE(c.titleScreen->activatedInspectorInfo) << "Escape answers the title";
    EXPECT_FALSE(c.littleHumanScreen->activatedInspectorInfo);
    EXPECT_EQ(game.data.read("Slot0000/save.dat"), saved);
}

TEST(WeekFlowTest, LeavingTheIntroTutorialAsksItsOwnQuestionAndKeepsItCompletedWhenItWasBefore) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    TitleController& c = game.controller();
    // The tutorial started again from the title after it had been completed once.
    c.NewSettings["tutorials"] = "true";
    c.NewSettings["intro_tut_done"] = "false";
    c.IntroTutorialAlreadyCompletedBeforeHelper = true;
    ASSERT_TRUE(game.play("wait 0.6\nclick " + kExit + "\nwait 0.6"));
    ASSERT_TRUE(open(c.messageModal.get()));
    EXPECT_EQ(c.messageModal->contextKey, "exitIntroTutorial");
    ASSERT_TRUE(game.play("key Return\nwait 1"));
    EXPECT_TRUE(c.titleScreen->activatedInspectorInfo);
    EXPECT_FALSE(c.littleHumanScreen->activatedInspectorInfo);
    EXPECT_NE(game.data.read("gameSettings.dat").find(R"("intro_tut_done":"true")"), std::string::npos);
}

} // namespace

namespace {

TEST(WeekFlowTest, ScreenshotsOfTheLevelSelectionTheWhatNextQuestionAndTheLevelCard) {
    struct Case {
        const char* lang;
        int width;
    };
    // Level 2 open and next, so that a lock, a highlight and open cards all show.
    constexpr const char* kLevelTwoNext = R"({"intro_tut_done":"true","lvl2_locked":"false","next_lvl":"2"})";
    for (const Case& k : {Case{"en", 1920}, Case{"en", 2340}, Case{"hu", 1920}, Case{"hu", 2340}, Case{"cz", 1920}, Case{"sk", 2340}}) {
        const std::string suffix = std::string("-") + k.lang + "-" + std::to_string(k.width);
        SCOPED_TRACE(suffix);
        GameHarness game(GameHarness::Options().level(0).size(k.width, 1080).language(k.lang).settingsFile(kLevelTwoNext));
        ASSERT_TRUE(game.ok());
        TitleController& c = game.controller();
        ASSERT_TRUE(game.play("wait 0.2\nclick newGameButton\nwait 1"));
        EXPECT_FALSE(game.screenshot("flow-level-selection" + suffix).empty());
        ASSERT_TRUE(game.play("click lvl02Button\nwait 1.2"));
        ASSERT_EQ(c.level, 2);
        c.gameOverWin = true;
        c.startRoutine(c.GameOverAnimation("GOProChicken"));
        ASSERT_TRUE(game.play("wait 1\nclick game/screens/gameOverModalWin/okButton\nwait 1\nclick optionAButton\nwait 1.2"));
        ASSERT_TRUE(open(c.messageModal.get()));
        EXPECT_FALSE(game.screenshot("flow-what-next" + suffix).empty());
        // The card in full, between its slide and its leave.
        ASSERT_TRUE(game.play("click game/screens/messageModal/window/midButton\nwait 0.97"));
        ASSERT_TRUE(open(c.restartLevelModal.get()));
        EXPECT_FALSE(game.screenshot("flow-level-card" + suffix).empty());
    }
}

} // namespace
