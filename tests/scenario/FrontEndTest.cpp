/*
 * Starts the game from its very beginning and follows the player to the title and on into level
 * one or out through the quit button. A settings file handed to the harness decides the path:
 * without one the logo leads to consent and then language, with the answers already in it the logo
 * leads straight to the title. The tests click buttons by name, let game time run for the fades,
 * and then read both the controller's state and the saved files. The rule for the title's labels
 * is tested apart, on plain settings maps without a running game.
 */
#include "engine/scene/Group.hpp"
#include "game/audio/Music.hpp"
#include "game/i18n/I18n.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/title/FirstRunModals.hpp"
#include "game/title/LogoModal.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/TextButton.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;

// The answers a finished first run leaves behind. With them in the settings file, neither the
// consent nor the language dialog opens.
constexpr const char* kFirstRunDone = R"({"gdpr_done":"true","language_done":"true","music":"true"})";

// Level 0 together with `withStartUp` keeps the game in its start-up sequence instead of a level.
// The options are returned unfinished, so a test can still chain size and language.
GameHarness::Options atTheTitle(std::string settings = "") {
    return GameHarness::Options().level(0).withStartUp().settingsFile(std::move(settings));
}

// Treats a modal that does not exist and one whose `Activated` was never set as closed, so it can
// be asked at any moment of the start-up.
bool open(const game::Modal* modal) { return modal && modal->Activated == true; }

TEST(FrontEndTest, TheLabelRuleOffersNewGameOnlyAfterTheIntroTutorial) {
    struct Case {
        const char* introDone;
        const char* label;
        bool newGame;
    };
    // Only the exact text "true" counts as done; "True" behaves like "false". Until then the
    // tutorial button carries the new game label and the separate new game button stays hidden.
    const Case cases[] = {
        {"false", "</u>t(critical.main_menu.new_game)", false},
        {"true", "</u>t(critical.main_menu.tutorial)", true},
        {"True", "</u>t(critical.main_menu.new_game)", false},
    };
    for (const Case& c : cases) {
        game::SettingsMap settings{{"intro_tut_done", c.introDone}};
        SCOPED_TRACE(c.introDone);
        EXPECT_EQ(game::TitleScreen::TutorialLabel(settings), c.label);
        EXPECT_EQ(game::TitleScreen::NewGameShown(settings), c.newGame);
    }
    EXPECT_EQ(game::TitleScreen::TutorialLabel({}), "</u>t(critical.main_menu.new_game)") << "a settings map without the key";
    // A save is continued only after the intro tutorial.
    for (bool save : {false, true}) {
        for (const Case& c : cases) {
            EXPECT_EQ(game::TitleScreen::ContinueShown({{"intro_tut_done", c.introDone}}, save), save && c.newGame) << c.introDone;
        }
    }
}

TEST(FrontEndTest, AFirstStartPassesTheLogoConsentAndLanguageAndSavesEachAnswer) {
    GameHarness game(atTheTitle());
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    EXPECT_TRUE(game.data.exists("tesk.dat")) << "created at start-up";
    game.run(1);
    ASSERT_TRUE(c.logoModal);
    EXPECT_TRUE(c.logoModal->node().getComponent<engine::Canvas>()->enabled()) << "the logo first";
    EXPECT_FALSE(open(c.gdprModal.get()));
    // 3.5 s in all since the start: the logo still showed at 1 s, and by now it has given way to
    // the consent dialog.
    game.run(2.5f);
    ASSERT_TRUE(open(c.gdprModal.get())) << "consent after the logo";
    EXPECT_FALSE(open(c.languageModal.get()));

    // Declining never enters the game; accepting on the sorry page only leads back.
    ASSERT_TRUE(game.click("declineButton"));
    EXPECT_TRUE(c.gdprModal->sorryScreen);
    EXPECT_FALSE(c.gdprModal->declineButton->node().activeSelf());
    ASSERT_TRUE(game.click("acceptButton"));
    EXPECT_FALSE(c.gdprModal->sorryScreen);
    EXPECT_TRUE(open(c.gdprModal.get()));
    EXPECT_TRUE(c.gdprModal->declineButton->node().activeSelf());

    // The first accept only left the sorry page. This one is pressed on the consent page itself,
    // so it is the one that gets saved.
    ASSERT_TRUE(game.click("acceptButton"));
    game.run(0.6f);
    EXPECT_FALSE(open(c.gdprModal.get()));
    EXPECT_NE(game.data.read("gameSettings.dat").find(R"("gdpr_done":"true")"), std::string::npos);
    ASSERT_TRUE(open(c.languageModal.get()));

    ASSERT_TRUE(game.click("huButton"));
    game.run(0.6f);
    EXPECT_FALSE(open(c.languageModal.get()));
    EXPECT_EQ(c.i18n().Language, "hu");
    // The file is read again after the choice, as the answers are saved one by one and the earlier
    // read holds only the consent.
    const std::string saved = game.data.read("gameSettings.dat");
    EXPECT_NE(saved.find(R"("language":"hu")"), std::string::npos);
    EXPECT_NE(saved.find(R"("language_done":"true")"), std::string::npos);
    EXPECT_GE(c.music->track, 0) << "the title music after the choice";

    // The first title: the tutorial button is the way in, under the new game's name.
    ASSERT_TRUE(c.titleScreen);
    EXPECT_TRUE(c.titleScreen->activatedInspectorInfo);
    EXPECT_EQ(c.titleScreen->tutorialButton->text->TemplateText(), "</u>t(critical.main_menu.new_game)");
    EXPECT_FALSE(c.newGameButton->node().activeSelf());
    EXPECT_FALSE(c.continueGameButton->node().activeSelf());
}

// With the first run's answers in place no dialog comes between logo and title. The tutorial
// button then has to hand over from the title to the game's own screens and start level 1, day 1
// with the first tutorial page.
TEST(FrontEndTest, ALaterStartGoesFromTheLogoToTheTitleAndTheTitleIntoLevelOne) {
    GameHarness game(atTheTitle(kFirstRunDone));
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game.run(3.5f);
    EXPECT_FALSE(open(c.gdprModal.get()));
    EXPECT_FALSE(open(c.languageModal.get()));
    EXPECT_EQ(c.music->track, 0) << "the title music";
    ASSERT_TRUE(c.titleScreen);
    EXPECT_TRUE(c.titleScreen->activatedInspectorInfo);
    EXPECT_FALSE(c.littleHumanScreen->activatedInspectorInfo) << "the game's row waits for a level";

    ASSERT_TRUE(game.click("tutorialButton"));
    game.run(1.2f); // the level card, then the first page
    EXPECT_FALSE(c.titleScreen->activatedInspectorInfo);
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.levelDay, 1);
    EXPECT_TRUE(c.IntroTutorialRuns()) << "the tutorial button starts the intro tutorial";
    EXPECT_EQ(c.tutorialMessageModal->contextKey, "01");
    EXPECT_TRUE(c.tutorialMessageModal->Activated.value_or(false));
}

TEST(FrontEndTest, QuitSavesTheSettingsAndTheHelpReminders) {
    GameHarness game(atTheTitle(kFirstRunDone));
    ASSERT_TRUE(game.ok());
    game.run(3.5f);
    // Changed in memory only, so finding it in the file after the click shows that quitting wrote
    // the settings.
    game.controller().NewSettings["big_fonts"] = "false";
    ASSERT_TRUE(game.click("quitGameButton"));
    EXPECT_NE(game.data.read("gameSettings.dat").find(R"("big_fonts":"false")"), std::string::npos);
    EXPECT_TRUE(game.data.exists("gameTutorialDone.dat"));
    EXPECT_TRUE(game.controller().analyticsQuitByButton);
}

TEST(FrontEndTest, ScreenshotsOfTheTitleAndTheFirstRunDialogs) {
    struct Case {
        const char* lang;
        int width;
    };
    // Covers four languages and two widths in four runs by giving each language one width.
    for (const Case& c : {Case{"en", 1920}, Case{"hu", 2340}, Case{"cz", 1920}, Case{"sk", 2340}}) {
        const std::string suffix = std::string("-") + c.lang + "-" + std::to_string(c.width);
        GameHarness game(atTheTitle().size(c.width, 1080).language(c.lang));
        ASSERT_TRUE(game.ok());
        game.run(3.5f);
        EXPECT_FALSE(game.screenshot("front-gdpr" + suffix).empty());
        ASSERT_TRUE(game.click("declineButton"));
        EXPECT_FALSE(game.screenshot("front-gdpr-sorry" + suffix).empty());
        // Two accepts are needed: the first returns from the sorry page, the second gives consent
        // and leads to the language dialog.
        ASSERT_TRUE(game.click("acceptButton"));
        ASSERT_TRUE(game.click("acceptButton"));
        game.run(0.6f);
        EXPECT_FALSE(game.screenshot("front-language" + suffix).empty());
        // The language buttons are named after their code, so "cz" clicks "czButton".
        ASSERT_TRUE(game.click(std::string(c.lang) + "Button"));
        game.run(1);
        EXPECT_FALSE(game.screenshot("front-title" + suffix).empty());
    }
}

} // namespace
