// The shared question and warning dialogs in the running game: every key's texts and buttons in
// every language, the answers by pointer and keyboard, and what a player sees.
#include "engine/render/Image.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "game/levels/RestartLevelModal.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace {

using game::MessageConfirmModal;
using game::WarningModal;
using test::GameHarness;

// Each key is looked up as "info.<key>.<part>", and the first test demands header, message, ok and
// cancel entries for it in all four languages. The ok text may not be empty; an empty cancel text
// is allowed and hides that button. Only mid may be absent, so a key added here needs its four
// entries in each language first.
const char* const kQuestionKeys[] = {
    "unsavedChangesSwipe", "unsavedChangesExit", "unsavedChangesNewFilter", "unsavedChangesDelete",
    "unsavedChangesLoadFilter", "deleteFilter", "saveNameExists", "nothingToSave", "noValueToSave", "noSaveName",
    "codingTutorial", "filteringTutorial", "littleHumanTutorial", "laptopTutorial", "exitGame", "exitIntroTutorial",
    "GONextWin", "GONextLoss"};
// Warnings need only a header and a message. Each key goes through both dialogs: the question
// dialog, which must then show its two warning icons, and the warning dialog.
const char* const kWarningKeys[] = {"w_01", "w_02", "w_03", "w_04", "w_05", "w_06", "w_08"};
const char* const kLanguages[] = {"en", "cz", "sk", "hu"};
// A std::string rather than a char pointer, so that "click " + kModal + "okButton" concatenates
// into one script line.
const std::string kModal = "game/screens/messageModal/window/";

// Reads the node's own active flag, because several tests check the buttons after SetupMessage
// alone, without activating the dialog.
bool shown(const engine::Ref<game::TextButton>& button) { return button->node().activeSelf(); }
std::string label(const engine::Ref<game::TextButton>& button) { return button->text->TemplateText(); }

// One game runs per language and the same dialog object takes every key in turn, so this also
// checks that SetupMessage undoes the previous key: GONextLoss comes right after GONextWin and
// must hide the mid button that one showed.
TEST(DialogsTest, EveryQuestionAndWarningHasItsTextsAndButtonsInEveryLanguage) {
    for (const char* language : kLanguages) {
        GameHarness game(GameHarness::Options().language(language).level(0));
        ASSERT_TRUE(game.ok());
        MessageConfirmModal& modal = *game.controller().messageModal;
        const game::I18n& table = game::Services::i18n();
        // The result tells a missing entry from an empty text, and the button checks below depend
        // on that difference.
        auto entry = [&](const std::string& key, const char* part) { return table.Get("info." + key + "." + part); };
        for (const char* key : kQuestionKeys) {
            SCOPED_TRACE(std::string(language) + " " + key);
            modal.SetupMessage(key);
            EXPECT_EQ(modal.contextKey, key);
            // This has to be an ASSERT: the lines below dereference these entries. One missing
            // text therefore ends the whole test, including the languages still to come.
            ASSERT_TRUE(entry(key, "header") && entry(key, "message") && entry(key, "ok") && entry(key, "cancel"))
                << "every question needs its header, message, ok and cancel texts";
            EXPECT_EQ(modal.headerText->TemplateText(), *entry(key, "header"));
            // A search instead of equality, since some messages are set with an alignment tag in
            // front of the table's text.
            EXPECT_NE(modal.messageText->TemplateText().find(*entry(key, "message")), std::string::npos);
            EXPECT_FALSE(entry(key, "ok")->empty()) << "a question always has an OK";
            EXPECT_TRUE(shown(modal.okButton));
            EXPECT_EQ(label(modal.okButton), *entry(key, "ok"));
            // Cancel follows the text being non-empty, while mid follows the entry merely
            // existing.
            EXPECT_EQ(shown(modal.cancelButton), !entry(key, "cancel")->empty());
            EXPECT_EQ(shown(modal.midButton), entry(key, "mid").has_value());
            EXPECT_FALSE(modal.warningIconLeft->node().activeSelf());
            EXPECT_FALSE(modal.warningIconRight->node().activeSelf());
        }
        // The answers stand side by side inside the window, centred, each label within its button.
        for (const char* key : {"GONextWin", "unsavedChangesLoadFilter"}) {
            SCOPED_TRACE(std::string(language) + " " + key);
            modal.SetupMessage(key);
            // Button positions are measured from the window's centre, so the window spans -half to
            // +half.
            const float half = modal.okButton->node().parent()->rect().sizeDelta.x / 2;
            float edge = -half, first = 0, last = 0;
            bool any = false;
            // The order is the expected one from left to right, and edge carries the right side of
            // the last visible button. With half 200 and three buttons 100 wide at -110, 0 and
            // 110, edge goes -200, -60, 50, 160; first ends as -160 and last as 160, which is
            // centred.
            for (auto* button : {&modal.okButton, &modal.midButton, &modal.cancelButton}) {
                // A hidden button takes no room, so its leftover position must not count.
                if (!shown(*button)) continue;
                const engine::RectTransform& r = (*button)->node().rect();
                const float left = r.anchoredPosition.x - r.sizeDelta.x / 2, right = r.anchoredPosition.x + r.sizeDelta.x / 2;
                EXPECT_GE(left, edge);
                EXPECT_LE((*button)->text->preferredWidth(), r.sizeDelta.x);
                if (!any) first = left;
                any = true;
                last = right;
                edge = right;
            }
            EXPECT_LE(last, half);
            // Equal margins on both sides mean the row is centred; the tolerance absorbs float
            // rounding.
            EXPECT_NEAR(first, -last, 0.01);
        }
        for (const char* key : kWarningKeys) {
            SCOPED_TRACE(std::string(language) + " " + key);
            ASSERT_TRUE(entry(key, "header") && entry(key, "message"));
            modal.SetupMessage(key);
            EXPECT_TRUE(modal.warningIconLeft->node().activeSelf() && modal.warningIconRight->node().activeSelf());
            WarningModal& warning = *game.controller().warningModal;
            warning.SetupMessage(key);
            EXPECT_EQ(warning.headerText->TemplateText(), *entry(key, "header"));
            EXPECT_EQ(warning.messageText->TemplateText(), *entry(key, "message"));
            EXPECT_TRUE(shown(warning.exitButton));
        }
    }
}

TEST(DialogsTest, ButtonsFollowTheKeysTexts) {
    GameHarness game(GameHarness::Options().level(0));
    MessageConfirmModal& modal = *game.controller().messageModal;
    struct Case {
        const char* key;
        bool cancel, mid, centred;
    };
    // The missing key must stay last, because the check after the loop reads the ok label it
    // leaves behind. It falls back to ok and cancel, without mid or centring.
    const Case cases[] = {
        {"GONextWin", true, true, true},
        {"GONextLoss", true, false, true},
        {"deleteFilter", true, false, false},
        {"saveNameExists", false, false, false},
        {"aKeyThatIsMissing", true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        modal.SetupMessage(k.key);
        EXPECT_TRUE(shown(modal.okButton));
        EXPECT_EQ(shown(modal.cancelButton), k.cancel);
        EXPECT_EQ(shown(modal.midButton), k.mid);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(modal.messageText->TemplateText().rfind("<align=\"center\">", 0) == 0, k.centred);
    }
    // A missing text is shown as such, never as an empty button.
    EXPECT_EQ(label(modal.okButton), "INVALID KEY info.aKeyThatIsMissing.ok");
}

TEST(DialogsTest, AnswersByPointerAndKeyboardReachEveryListenerWithTheKey) {
    struct Case {
        const char* key;
        std::string input;
        const char* answer; // empty: none
    };
    // Escape answers "cancel" only where the question has a cancel button: exitGame has one,
    // saveNameExists has none and just closes. Two Tabs and a space on exitGame likewise close it
    // without an answer, as a click on exitButton does.
    const Case cases[] = {
        {"exitGame", "click " + kModal + "okButton", "ok"},
        {"exitGame", "click " + kModal + "cancelButton", "cancel"},
        {"GONextWin", "click " + kModal + "midButton", "mid"},
        {"exitGame", "click " + kModal + "exitButton", ""},
        {"exitGame", "key Return", "ok"},
        {"exitGame", "key Escape", "cancel"},
        {"saveNameExists", "key Escape", ""},
        // The ring shows after the keys above, so the dialog opens on its first answer.
        {"GONextWin", "key Tab\nkey Return", "mid"},
        {"exitGame", "key Tab\nkey Tab\nkey space", ""},
    };
    // A week is replayed by "mid" as after a level chosen from the selection: without the tutorials,
    // whose first page would otherwise open over the next questions.
    GameHarness game(GameHarness::Options().level(0).settingsFile(R"({"tutorials":"false"})"));
    ASSERT_TRUE(game.ok());
    MessageConfirmModal& modal = *game.controller().messageModal;
    std::vector<std::string> heard, otherHeard;
    // The key is read from the dialog during the call, so contextKey must still hold the answered
    // question when listeners run.
    modal.onAction.addListener([&](const std::string& answer) { heard.push_back(modal.contextKey + " " + answer); });
    modal.onAction.addListener([&](const std::string& answer) { otherHeard.push_back(answer); });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.input);
        // The game, dialog and listeners are shared by all cases, so answers from the previous one
        // have to go.
        heard.clear();
        otherHeard.clear();
        modal.SetupMessage(k.key);
        modal.Activate(false);
        game.run(0.6f);
        ASSERT_TRUE(game.play(k.input));

        game.run(0.6f);
        // A replay's level card has passed before the next question.
        for (auto* card = game.controller().restartLevelModal.get(); card && (card->Activated == true || card->inTransition());) {
            // Steps single frames until the card is neither active nor in transition, so the wait
            // lasts as long as the card does.
            game.frame();
        }
        if (*k.answer) {
            // Comparing the whole list also catches a second answer: for exitGame and Return it
            // must be exactly one "exitGame ok".
            EXPECT_EQ(heard, std::vector<std::string>{std::string(k.key) + " " + k.answer});
            EXPECT_EQ(otherHeard.size(), 1u);
        } else {
            EXPECT_TRUE(heard.empty());
        }
        // An unset state counts as open here, so the dialog must have been explicitly closed.
        EXPECT_FALSE(modal.Activated.value_or(true)) << "every way out closes the dialog";
    }
}

TEST(DialogsTest, TheOpenDialogsHoldTheSwipesTheConfirmationOnlyOffTheRoom) {
    struct Case {
        const char* dialog;
        float opened; // seconds before the swipe
        const char* logged; // empty: the swipe is carried out
    };
    const Case cases[] = {
        {"warningModal", 0.6f, " = TUTORIAL ACTIVE = NO SCREEN SWAP!"},
        {"codexModal", 0.6f, " = TUTORIAL ACTIVE = NO SCREEN SWAP!"},
        {"tutorialMessageModal", 0.6f, " = TUTORIAL ACTIVE = NO SCREEN SWAP!"},
        // Still in its delay: a swipe then left the room the intro's next steps point at, with
        // every swipe held there.
        {"tutorialMessageModal", 0, " = TUTORIAL ACTIVE = NO SCREEN SWAP!"},
        {"messageModal", 0.6f, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dialog) + " after " + std::to_string(k.opened) + " s");
        // A fresh game for each case, since the dialog is left open and a swipe carried out
        // changes the screen.
        GameHarness game;
        ASSERT_TRUE(game.ok());
        game::TitleController& c = game.controller();
        game::Modal* dialog = game.find(std::string("game/screens/") + k.dialog)->getComponent<game::Modal>();
        ASSERT_TRUE(dialog);
        dialog->Activate(false);
        game.run(k.opened);
        // Starts after the dialog has opened, so the lines checked come from the swipe.
        test::LogCapture log;
        ASSERT_TRUE(game.play("swipe left"));
        if (*k.logged) {
            EXPECT_TRUE(log.has(k.logged));
        } else {
            EXPECT_TRUE(log.has(" = SWIPE LEFT")) << "the room takes no answer from the shared question";
        }
        game.run(0.7f);
        // A held swipe leaves the room's screen active; a swipe carried out has left it once the
        // 0.7 seconds are over.
        EXPECT_EQ(c.littleHumanScreen->activatedInspectorInfo, *k.logged != 0);
    }
}

TEST(DialogsTest, AWarningFromTheRulesOpensAndHoldsTheSwipes) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    // Starts before the warning is raised, because the setup line is checked too.
    test::LogCapture log;
    game.controller().levelView->showWarning("w_03");
    game.run(0.6f);
    WarningModal& warning = *game.controller().warningModal;
    EXPECT_TRUE(warning.Activated.value_or(false));
    EXPECT_TRUE(log.has("Warning w_03 setup"));
    ASSERT_TRUE(game.swipe("left"));
    EXPECT_TRUE(log.has(" = TUTORIAL ACTIVE = NO SCREEN SWAP!"));
    ASSERT_TRUE(game.key("Escape"));
    game.run(0.6f);
    EXPECT_FALSE(warning.Activated.value_or(true));
}

struct ShotCase {
    int width;
    const char* language;
};
class DialogShots : public ::testing::TestWithParam<ShotCase> {};

TEST_P(DialogShots, QuestionWarningStyleAndWarning) {
    const ShotCase s = GetParam();
    GameHarness game(GameHarness::Options().size(s.width, 1080).language(s.language));
    ASSERT_TRUE(game.ok());
    // Width and language go into each picture's name, as in "1920x1080-en", so the parameter sets
    // don't overwrite each other.
    const std::string size = std::to_string(s.width) + "x1080-" + s.language;
    MessageConfirmModal& modal = *game.controller().messageModal;
    modal.SetupMessage("GONextWin");
    modal.Activate(false);
    game.run(1.2f);
    EXPECT_FALSE(game.screenshot("dialog-question-" + size).empty());
    modal.Deactivate(true);
    // A warning key in the question dialog, to picture it with its warning icons.
    modal.SetupMessage("w_08");
    modal.Activate(false);
    game.run(1.2f);
    EXPECT_FALSE(game.screenshot("dialog-question-warning-" + size).empty());
    // The question dialog is closed first, as the next picture is of the separate warning dialog.
    modal.Deactivate(true);
    game.controller().levelView->showWarning("w_06");
    game.run(1.2f);
    EXPECT_FALSE(game.screenshot("dialog-warning-" + size).empty());
}

// The name generator gives names such as "2340hu"; test names must be unique, so a width and
// language pair can appear only once.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogShots,
                         ::testing::Values(ShotCase{1920, "en"}, ShotCase{2340, "hu"}, ShotCase{1920, "cz"},
                                           ShotCase{2340, "en"}),
                         [](const auto& info) { return std::to_string(info.param.width) + info.param.language; });

} // namespace
