// The whole intro tutorial played as a first-time player plays it, from an empty data folder to its
// last step: by pointer, with the stretch from the profile to the feed and the laptop's way done by
// keyboard, once in English and once in Hungarian, with a screenshot of each callout on its screen.
#include "engine/ui/ScrollView.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessageRow.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/filters/ValuesPanel.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/room/ProfileScreenModal.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/services/AnalyticsController.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"
#include "support/GameProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace {

using test::GameHarness;

struct Run {
    int width;
    const char* language;
};

class IntroTutorial {
public:
    explicit IntroTutorial(Run run) : game(GameHarness::Options().size(run.width, 1080).language(run.language).tutorial()), run_(run) {}

    GameHarness game;
    game::TitleController& c() { return game.controller(); }
    game::TutorialMessageModal& page() { return *c().tutorialMessageModal; }
    game::TutorialInstructionModal& callout() { return *c().tutorialInstructionModal; }

    // Frames until `done`, at most `seconds` of game time.
    bool until(const std::function<bool()>& done, float seconds = 6) {
        for (int i = 0; i < static_cast<int>(seconds / engine::kFixedStep) && !done(); ++i) game.frame();
        return done();
    }
    // The page is open and laid out: which Next it offers is settled a frame after it is set up.
    bool pageShows(const std::string& key, float seconds = 6) {
        bool shown = until([&] { return page().Activated == true && page().contextKey == key && !page().inTransition(); }, seconds);
        game.step(2);
        return shown;
    }
    bool calloutShows(const std::string& key) {
        return until([&] { return callout().activated && callout().contextKey == key; });
    }
    // The page's Next, once it may be pressed: a long page is read to its end first.
    bool next(bool byKey = false) {
        game::TextButton& button = page().visibleNextButton();
        if (!button.interactable) {
            const engine::Node& content = *page().mainScrollRect->content;
            const engine::Vec2 centre = content.parent()->world().apply(content.parent()->rect().rect.center());
            game.app().input().pointerMove(0, centre);
            game.app().input().pointerDown(0, centre);
            for (int i = 1; i <= 30; ++i) {
                game.app().input().pointerMove(0, centre - engine::Vec2{0, 40.f * i});
                game.frame();
            }
            game.app().input().pointerUp(0, centre - engine::Vec2{0, 1200});
            // Until the list has come to rest at its end.
            game.run(1.5f);
        }
        if (!until([&] { return page().visibleNextButton().IsInteractable(); })) return false;
        if (byKey) return game.key("Return");
        game.tap(page().visibleNextButton().node());
        return true;
    }
    // Once the callout has faded in.
    void shot(const std::string& what) {
        game.run(0.6f);
        game.screenshot("tutorial-" + what + "-" + std::to_string(run_.width) + "-" + run_.language);
    }

private:
    Run run_;
};

class TutorialTest : public ::testing::TestWithParam<Run> {};

TEST_P(TutorialTest, PlaysTheIntroTutorialFromAnEmptyFolderToItsEnd) {
    IntroTutorial t(GetParam());
    ASSERT_TRUE(t.game.ok());
    game::TitleController& c = t.c();
    game::LittleHumanScreen& room = *c.littleHumanScreen;
    test::LogCapture log;

    // Pages 01 to 07 with their Next; page 01 waits for its Next to appear.
    ASSERT_TRUE(t.pageShows("01"));
    ASSERT_TRUE(t.calloutShows("02"));
    t.shot("02");
    ASSERT_TRUE(t.next());
    for (const char* key : {"03", "04", "05", "06", "07"}) {
        ASSERT_TRUE(t.pageShows(key)) << key;
        ASSERT_TRUE(t.next(std::string(key) == "05")) << key;
    }
    // 08: the profile, opened by pointer, closed by Escape.
    ASSERT_TRUE(t.calloutShows("08"));
    EXPECT_TRUE(room.glowShown(game::RoomGlow::Profile));
    t.shot("08");
    ASSERT_TRUE(t.game.click("profileButton"));
    ASSERT_TRUE(t.until([&] { return c.tutorialStep == 9; }));
    t.game.run(0.6f);
    ASSERT_TRUE(t.game.key("Escape"));
    // 09: the codex, which unfolds its bias entry by itself; its close brings page 10.
    ASSERT_TRUE(t.calloutShows("09"));
    EXPECT_EQ(c.tutorialStep, 10);
    t.shot("09");
    ASSERT_TRUE(t.game.click("codexButton"));
    t.game.run(1.5f);
    EXPECT_EQ(c.codexModal->expandBiasIndex, game::CodexModal::kTutorialBias);
    ASSERT_TRUE(t.game.key("Escape"));
    ASSERT_TRUE(t.pageShows("10"));
    ASSERT_TRUE(t.next(true));
    // 11: to the feed by keyboard (Left is the rightward swipe); a leftward one is refused.
    ASSERT_TRUE(t.calloutShows("11"));
    ASSERT_TRUE(t.until([&] { return c.tutorialStep == 11; }));
    t.shot("11");
    ASSERT_TRUE(t.game.key("Right"));
    t.game.run(0.6f);
    EXPECT_TRUE(room.activatedInspectorInfo) << "step 11 refuses the way to the laptop";
    EXPECT_TRUE(log.has(" = TUTORIAL STEP 11 BLOCK = NO SCREEN SWAP!"));
    ASSERT_TRUE(t.game.key("Left"));
    ASSERT_TRUE(t.pageShows("12"));
    EXPECT_FALSE(room.glowShown(game::RoomGlow::MessageScreen));
    ASSERT_TRUE(t.next(true));
    // 13: on to the coding screen by a swipe.
    ASSERT_TRUE(t.calloutShows("13"));
    t.shot("13");
    ASSERT_TRUE(t.game.swipe("right"));
    ASSERT_TRUE(t.pageShows("14"));
    ASSERT_TRUE(t.next());
    // 15 to 17: a new filter and its name.
    game::CodingScreen& coding = *c.codingScreen;
    ASSERT_TRUE(t.calloutShows("15"));
    t.game.run(0.6f);
    t.shot("15");
    ASSERT_TRUE(t.game.click("newFilter"));
    ASSERT_TRUE(t.calloutShows("16"));
    EXPECT_EQ(c.tutorialStep, 17);
    t.shot("16");
    ASSERT_TRUE(t.game.type("Fear"));
    ASSERT_TRUE(t.game.key("Return"));
    // 17: the lit node into the lit slot; the node click waits for its step.
    ASSERT_TRUE(t.calloutShows("17"));
    EXPECT_TRUE(coding.tutorialHighlightShown(game::CodingHighlight::Node));
    t.game.run(0.6f);
    t.shot("17");
    ASSERT_TRUE(t.game.play("drag entry0 slot0 0.6\nwait 0.6"));
    ASSERT_TRUE(t.calloutShows("18"));
    EXPECT_FALSE(coding.tutorialHighlightShown(game::CodingHighlight::Slot));
    const int inSlot = coding.pool.slotNodes()[0];
    ASSERT_GE(inSlot, 0);
    game::Drop& node = coding.poolNode(inSlot);
    t.shot("18");
    // 18 to 20: the node's value; a wrong one goes back to instruction 18.
    game::NodeDescriptionAndValueSelectionModal& values = *c.nodeDescriptionAndValueSelectionModal;
    const int right = game::CodingScreen::tutorialValueIndex(GetParam().language);
    for (int pick : {right == 0 ? 1 : 0, right}) {
        t.game.tap(node.valueButton->node());
        ASSERT_TRUE(t.calloutShows("19")) << pick;
        EXPECT_EQ(c.tutorialStep, 20);
        ASSERT_TRUE(t.until([&] { return values.Activated == true; }));
        t.game.run(0.6f);
        ASSERT_TRUE(t.game.click("valueField"));
        t.game.run(0.6f);
        if (pick == right) t.shot("19");
        char row[24];
        std::snprintf(row, sizeof row, "value%02d", pick + 1);
        ASSERT_TRUE(t.game.click(row));
        if (pick != right) {
            ASSERT_TRUE(t.calloutShows("18"));
            EXPECT_EQ(c.tutorialStep, 19) << "a wrong value asks for the node again";
            EXPECT_TRUE(log.has("Coding Screen Tutorial FEAR NOT SELECTED - tutorial step: 18"));
        }
    }
    ASSERT_TRUE(t.pageShows("20"));
    ASSERT_TRUE(t.next());
    // 21 and 22: save, then back to the feed by keyboard.
    ASSERT_TRUE(t.calloutShows("21"));
    t.shot("21");
    ASSERT_TRUE(t.game.click("save"));
    ASSERT_TRUE(t.calloutShows("22"));
    EXPECT_EQ(c.NewSettings["cs_tut_done"], "true");
    t.game.run(1.5f);
    t.shot("22");
    ASSERT_TRUE(t.game.key("Right"));
    ASSERT_TRUE(t.pageShows("23"));
    ASSERT_TRUE(t.next());
    // 24 to 27: the filter on, a caught post stopped, a post read.
    game::MessagesFilteringScreen& feed = *c.messagesFilteringScreen;
    ASSERT_TRUE(t.calloutShows("24"));
    t.shot("24");
    engine::Node* entry = feed.lastFilterEntry();
    ASSERT_NE(entry, nullptr);
    t.game.tap(*entry->find("switch"));
    ASSERT_TRUE(t.calloutShows("25"));
    t.game.run(0.6f);
    t.shot("25");
    const auto& rows = feed.rounds->rows;
    int caught = -1;
    for (size_t r = 0; r < rows.size() && caught < 0; ++r) {
        if (rows[r].tagged && !rows[r].isOldMessage) caught = static_cast<int>(r);
    }
    ASSERT_GE(caught, 0) << "the fear filter catches a post of the first batch";
    t.game.tap(feed.rowParts()[static_cast<size_t>(caught)].checkBox->node());
    ASSERT_TRUE(t.pageShows("26"));
    EXPECT_FALSE(rows[static_cast<size_t>(caught)].seen);
    ASSERT_TRUE(t.next());
    ASSERT_TRUE(t.calloutShows("27"));
    t.shot("27");
    t.game.tap(feed.rowParts()[0].fullTextButton->node());
    t.game.run(0.8f);
    ASSERT_TRUE(t.game.key("Escape"));
    ASSERT_TRUE(t.pageShows("28"));
    ASSERT_TRUE(t.next());
    // 29 and 30: a round, then the first comment's warning.
    ASSERT_TRUE(t.calloutShows("29"));
    t.shot("29");
    ASSERT_TRUE(t.game.click("loadButton"));
    ASSERT_TRUE(t.pageShows("30", 30)) << "after the round";
    EXPECT_EQ(c.NewSettings["mf_tut_done"], "true");
    ASSERT_TRUE(t.next());
    ASSERT_TRUE(t.until([&] { return c.warningModal->Activated == true; }, 6));
    EXPECT_EQ(c.tutorialStep, 31);
    // 31 and 32: to the laptop by keyboard, blog post 001 by pointer.
    t.game.run(0.6f);
    ASSERT_TRUE(t.game.key("Return"));
    ASSERT_TRUE(t.calloutShows("31"));
    EXPECT_TRUE(room.activatedInspectorInfo) << "the round ends in the room";
    EXPECT_TRUE(room.glowShown(game::RoomGlow::Laptop));
    t.game.run(1.6f);
    t.shot("31");
    ASSERT_TRUE(t.game.key("Left"));
    t.game.run(0.6f);
    EXPECT_TRUE(room.activatedInspectorInfo) << "step 31 refuses the way to the feed";
    ASSERT_TRUE(t.game.key("Right"));
    ASSERT_TRUE(t.calloutShows("32"));
    EXPECT_FALSE(room.glowShown(game::RoomGlow::Laptop));
    t.shot("32");
    engine::Node* post = nullptr;
    for (const auto& handle : c.laptopScreen->messageLists) {
        if (handle.messageID == 1) post = handle.entry.get();
    }
    ASSERT_NE(post, nullptr);
    t.game.tap(*post);
    t.game.run(0.8f);
    ASSERT_TRUE(t.game.key("Escape"));
    ASSERT_TRUE(t.pageShows("33"));
    ASSERT_TRUE(t.next());
    // 34: back in the room, done; the way to the feed takes the last glow and callout with it.
    ASSERT_TRUE(t.calloutShows("34"));
    EXPECT_EQ(c.tutorialStep, 34);
    EXPECT_EQ(c.NewSettings["intro_tut_done"], "true");
    EXPECT_TRUE(room.activatedInspectorInfo);
    EXPECT_TRUE(room.glowShown(game::RoomGlow::MessageScreen));
    t.game.run(0.6f);
    t.shot("34");
    ASSERT_TRUE(t.game.click("messagesScreenButton"));
    t.game.run(1.0f);
    EXPECT_FALSE(room.glowShown(game::RoomGlow::MessageScreen));
    EXPECT_FALSE(t.callout().activated);
    EXPECT_TRUE(t.game.data.exists("gameSettings.dat"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialTest, ::testing::Values(Run{1920, "en"}, Run{2340, "hu"}),
                         [](const auto& info) { return std::string(info.param.language) + std::to_string(info.param.width); });

} // namespace

namespace {

// Nothing of the intro tutorial left on any screen: no glow, highlight, input blocker or callout.
void expectNoTutorialLeftOnScreens(game::TitleController& c) {
    for (game::RoomGlow glow : {game::RoomGlow::Profile, game::RoomGlow::Codex, game::RoomGlow::MessageScreen, game::RoomGlow::Laptop}) {
        EXPECT_FALSE(c.littleHumanScreen->glowShown(glow)) << "room glow " << int(glow);
    }
    for (game::CodingHighlight h : {game::CodingHighlight::NewFilter, game::CodingHighlight::NameField, game::CodingHighlight::Save,
                                    game::CodingHighlight::Node, game::CodingHighlight::Slot}) {
        EXPECT_FALSE(c.codingScreen->tutorialHighlightShown(h)) << "coding highlight " << int(h);
    }
    EXPECT_FALSE(c.messagesFilteringScreen->tutorialRaycastBlock->activeSelf()) << "the feed takes input";
    EXPECT_FALSE(c.messagesFilteringScreen->loadButton->flash);
    EXPECT_FALSE(c.tutorialInstructionModal->activated) << c.tutorialInstructionModal->contextKey;
}

// Leaving the intro tutorial by the room's exit button at the steps that show the room (the feed
// and the coding screen keep the player, without an exit, until their part is done), then starting
// it again from the title: page 01 at step 1, nothing of the last run left, the analytics told.
// Last, a player who had finished it before and left a replay: it stays finished and a new game
// without it takes every screen's input.
TEST(TutorialQuitTest, LeavingTheTutorialAnywhereAndStartingItAgainFromTheTitle) {
    GameHarness game(GameHarness::Options().level(0));
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::TutorialMessageModal& page = *c.tutorialMessageModal;
    c.analyticsController->EnableAnalytics();
    test::LogCapture log;
    auto until = [&](const std::function<bool()>& done, float seconds = 6) {
        for (int i = 0; i < static_cast<int>(seconds / engine::kFixedStep) && !done(); ++i) game.frame();
        return done();
    };
    auto next = [&] {
        ASSERT_TRUE(until([&] { return page.Activated == true && !page.inTransition() && page.visibleNextButton().IsInteractable(); }));
        game.step(2);
        game.tap(page.visibleNextButton().node());
    };
    // The step's page open, as the step before it left it, and its Next pressed.
    auto nextOnPage = [&](int step) {
        c.tutorialStep = step;
        char key[8];
        std::snprintf(key, sizeof key, "%02d", step);
        page.SetupMessage(key);
        page.Activate(true);
        next();
    };
    auto reachRoom31 = [&] {
        page.Deactivate(true);
        c.messagesFilteringScreen->blockInputForTutorial(); // as the round of step 29 left it
        nextOnPage(30);
        ASSERT_TRUE(until([&] { return c.warningModal->Activated == true; }));
        game.run(0.6f);
        ASSERT_TRUE(game.key("Return"));
        ASSERT_TRUE(until([&] { return c.tutorialInstructionModal->activated; }));
    };
    struct Case {
        const char* where;
        int step; // when the player leaves
        std::function<void()> reach;
        bool finishedBefore = false; // the tutorial was done before this run
    };
    const Case cases[] = {
        {"the room at callout 08", 8,
         [&] {
             nextOnPage(7);
             ASSERT_TRUE(until([&] { return c.tutorialStep == 8; }));
         }},
        {"the room at callout 11, its swipe hint playing", 11,
         [&] {
             nextOnPage(10);
             ASSERT_TRUE(until([&] { return c.tutorialStep == 11; }));
         }},
        {"the room at callout 31, the feed blocked since the round", 31, reachRoom31},
        {"a replay of a finished tutorial, at callout 31, the feed blocked since the round", 31, reachRoom31, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        {
            if (k.finishedBefore) c.NewSettings["intro_tut_done"] = "true";
            ASSERT_TRUE(game.click("tutorialButton"));
            ASSERT_TRUE(until([&] { return page.Activated == true && page.contextKey == "01"; }));
            EXPECT_EQ(c.tutorialStep, 1);
            EXPECT_TRUE(log.has("Analytics event: tutorial_start"));
            expectNoTutorialLeftOnScreens(c);
            ASSERT_TRUE(until([&] { return c.tutorialStep == 2; })) << "page 01's Next comes after its wait";
        }
        game.run(0.6f);
        k.reach();
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(c.tutorialStep, k.step);
        game.run(0.6f);
        game.tap(c.littleHumanScreen->exitButton->node());
        game.run(0.6f);
        ASSERT_EQ(c.messageModal->contextKey, "exitIntroTutorial");
        game.tap(c.messageModal->okButton->node());
        game.run(1.5f);
        EXPECT_TRUE(c.titleScreen->activatedInspectorInfo);
        EXPECT_FALSE(page.Activated.value_or(false));
        EXPECT_FALSE(c.warningModal->Activated.value_or(false));
        EXPECT_TRUE(log.has("Analytics event: tutorial_quit | ")) << "the quit's event";
        EXPECT_TRUE(log.has("tutorial_step: " + std::to_string(k.step)));
        EXPECT_EQ(c.NewSettings["intro_tut_done"], k.finishedBefore ? "true" : "false");
        EXPECT_EQ(c.newGameButton->node().activeSelf(), k.finishedBefore) << "an unfinished tutorial is the only way in";
        log.infos.clear();
    }
    // Finished still, saved so, and a new game has no tutorial in its way.
    EXPECT_NE(game.data.read("gameSettings.dat").find(R"("intro_tut_done":"true")"), std::string::npos);
    ASSERT_TRUE(game.click("newGameButton"));
    ASSERT_TRUE(game.click("lvl01Button"));
    ASSERT_TRUE(until([&] { return c.littleHumanScreen->activatedInspectorInfo && !c.titleScreen->activatedInspectorInfo; }));
    game.run(1);
    EXPECT_FALSE(c.IntroTutorialRuns());
    EXPECT_FALSE(page.Activated.value_or(false));
    expectNoTutorialLeftOnScreens(c);
}

} // namespace

namespace {

bool logHas(const test::TempFolder& dir, const std::string& log, const std::string& line) {
    return dir.exists(log) && dir.read(log).find(line) != std::string::npos;
}

// The real binary killed half way through the intro tutorial, on the coding screen with the feed
// behind it blocked, and started again on the same folder: it starts, offers the tutorial from its
// first page (its step is not kept), and the player goes on through the pages into the room.
TEST(TutorialKillTest, AGameKilledInTheTutorialStartsItAgainFromItsFirstPage) {
    test::TempFolder dir, data;
    // The first start's way in, then pages 01 to 07 by Enter, the profile and the codex, the feed
    // by the arrow key and the coding screen by a swipe, to the new-filter callout.
    dir.write("play.txt",
              "wait 3.5\nclick acceptButton\nwait 0.6\nclick enButton\nwait 1\nclick tutorialButton\nwait 5\n"
              "key Return\nwait 0.8\nkey Return\nwait 0.8\nkey Return\nwait 0.8\nkey Return\nwait 0.8\nkey Return\nwait 0.8\n"
              "key Return\nwait 1.5\nclick profileButton\nwait 1.5\nkey Escape\nwait 1.5\nclick codexButton\nwait 2\n"
              "key Escape\nwait 1.5\nkey Return\nwait 1.5\nkey Left\nwait 1.5\nkey Return\nwait 1.5\nswipe right\nwait 1.5\n"
              "key Return\nwait 600\n");
    dir.write("again.txt", "wait 3.5\nclick tutorialButton\nwait 5\nkey Return\nwait 0.8\nkey Return\nwait 0.8\n");
    pid_t game = test::startGame(data.path(), dir.path() / "play.txt", dir.path() / "play.log");
    ASSERT_GT(game, 0);
    for (int i = 0; i < 1200 && !logHas(dir, "play.log", "Tutorial Step: 15"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(logHas(dir, "play.log", "Tutorial Step: 15")) << dir.read("play.log");

    pid_t again = test::startGame(data.path(), dir.path() / "again.txt", dir.path() / "again.log");
    ASSERT_GT(again, 0);
    ASSERT_EQ(::waitpid(again, &status, 0), again);
    const std::string log = dir.read("again.log");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_NE(log.find("Tutorial: left half way last time"), std::string::npos) << log;
    EXPECT_NE(log.find("Tutorial Step: 04"), std::string::npos) << "its pages lead on: " << log;
    EXPECT_EQ(log.find("Tutorial Step: 16"), std::string::npos);
}

} // namespace
