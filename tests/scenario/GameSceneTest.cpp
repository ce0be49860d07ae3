/*
 * Starts the game in a test harness and checks what a start leaves on the controller: its wiring,
 * its language table, and how swipes and keys end in the same swipe rules. Language and settings
 * are fixed before a game starts, so the language test builds a game for each case. The input test
 * plays its cases on one game and therefore resets the flag it reads before each input.
 */
#include "game/audio/Music.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/ScreenContainer.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

TEST(GameSceneTest, BuildsTheGameWiredIntoTheControllerAndStartsLevelOne) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    EXPECT_EQ(game::TitleController::Instance, &c);
    ASSERT_TRUE(c.masterScreenContainer);
    EXPECT_EQ(&c.masterScreenContainer->node(), &game.game().screens());
    ASSERT_TRUE(c.music);
    EXPECT_EQ(c.levelView != nullptr, true);
    // The level button's path: tutorials off, level 1 from its first message, day 1.
    EXPECT_EQ(c.NewSettings["tutorials"], "false");
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.levelDay, 1);
    EXPECT_EQ(c.messageLoadingIndex, 1);
    EXPECT_FALSE(c.IntroTutorialRuns());
    EXPECT_EQ(c.music->track, 2) << "the level's music";
}

TEST(GameSceneTest, TheTableIsTheChosenLanguageOrTheSettingsOne) {
    struct Case {
        std::string option, settingsFile, expected;
    };
    // The last row has both sources: the option's en wins over the sk in the settings file.
    const Case cases[] = {
        {"hu", "", "hu"},
        {"cz", "", "cz"},
        {"", R"({"language":"sk"})", "sk"},
        {"en", R"({"language":"sk"})", "en"},
    };
    for (const Case& k : cases) {
        GameHarness game(GameHarness::Options().language(k.option).settingsFile(k.settingsFile));
        ASSERT_TRUE(game.ok());
        EXPECT_EQ(game::Services::i18n().Language, k.expected) << k.option << " " << k.settingsFile;
        EXPECT_EQ(game.controller().NewSettings["language"], k.expected);
        // Compares addresses, so a controller working on its own copy of the table would fail even
        // with equal content.
        EXPECT_EQ(&game.controller().i18n(), &game::Services::i18n());
    }
}

TEST(GameSceneTest, SwipesAndKeysReachTheSwipeRules) {
    struct Case {
        const char* input;
        const char* logged;
        bool swipeLeft;
    };
    const Case cases[] = {
        {"swipe left", " = SWIPE LEFT", true},
        {"swipe right", " = SWIPE RIGHT", false},
        {"swipe up", " = VERTICAL SWIPE = NO SCREEN SWAP!", false},
        {"key Right", " = SWIPE LEFT", true},
        {"key PageDown", " = SWIPE LEFT", true},
        {"key Left", " = SWIPE RIGHT", false},
        {"key PageUp", " = SWIPE RIGHT", false},
    };
    GameHarness game;
    ASSERT_TRUE(game.ok());
    for (const Case& k : cases) {
        // Starts from the opposite value, so a flag left over cannot pass: "swipe up" begins at
        // true and has to end at false.
        game.controller().swipeLeftDetected = !k.swipeLeft;
        // Several cases expect the same text, so each gets its own capture.
        test::LogCapture log;
        ASSERT_TRUE(game.play(k.input)) << k.input;
        EXPECT_TRUE(log.has("SWIPE DETECTED! | swipe start -> end DELTA: x = ")) << k.input;
        EXPECT_TRUE(log.has(k.logged)) << k.input;
        EXPECT_EQ(game.controller().swipeLeftDetected, k.swipeLeft) << k.input;
    }
}

} // namespace
