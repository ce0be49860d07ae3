// The title's decoration and its two information dialogs, played through the harness: the camera
// glitch loop (and its gentle form under "reduce_flicker"), the credits and the about dialog.
#include "engine/effects/CameraEffect.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Image.hpp"
#include "engine/rig/RigPlayer.hpp"
#include "engine/scene/Group.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/title/CreationInfoModal.hpp"
#include "game/title/CreditsModal.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using engine::effects::CameraEffect;
using test::GameHarness;

// Level 0 with the start-up sequence, and a settings file in which the GDPR and language steps are
// already done. The logo still covers the first seconds, so the tests that click run 3.5 s before
// their first press.
GameHarness::Options atTheTitle(int width = 1920, const char* lang = "en") {
    return GameHarness::Options().level(0).withStartUp().size(width, 1080).language(lang).settingsFile(
        R"({"gdpr_done":"true","language_done":"true","music":"true"})");
}

// `Activated` is an optional: compared with true, one that holds no value counts as closed, and so
// does a null pointer.
bool open(const game::Modal* modal) { return modal && modal->Activated == true; }

// Tab until `name` has the keyboard focus.
bool focus(GameHarness& game, std::string_view name) {
    // The name is checked before the key is pressed, so a control that already has the focus costs
    // no Tab. The 30 rounds end the walk when no stop of that name comes up.
    for (int i = 0; i < 30; ++i) {
        engine::FocusStop* focused = game.app().input().focusedStop();
        if (focused && focused->node().name() == name) return true;
        if (!game.key("Tab")) return false;
    }
    return false;
}

// Plays 14 s frame by frame for each setting and notes when the glitch amount rises above 0 and
// falls back. The lengths and pauses are then worked out from those two lists, while the lights
// are judged by the values gathered on the way.
TEST(TitleTest, TheCameraGlitchesEveryTwoToThreeSecondsAndReducedFlickerOnlyFades) {
    struct Case {
        const char* setting; // "reduce_flicker"; null: no such key
        bool reduced;
    };
    // A missing key and "false" must behave alike; only "true" reduces the flicker.
    const Case cases[] = {{nullptr, false}, {"false", false}, {"true", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "missing");
        GameHarness game(atTheTitle());
        ASSERT_TRUE(game.ok());
        // Set as the settings dialog does, before the first glitch reads it.
        game::SettingsMap& settings = game.controller().NewSettings;
        // The null case erases the key, so it holds even if the start put one into the map.
        if (c.setting) settings["reduce_flicker"] = c.setting;
        else settings.erase("reduce_flicker");
        game::TitleScreen& title = *game.controller().titleScreen;
        CameraEffect& camera = *title.cameraEffect;
        engine::Group& light = *title.node().findDeep("titleLight")->getComponent<engine::Group>();
        EXPECT_EQ(camera.get(CameraEffect::kFlickerAlpha), 1) << "at rest from the first frame";

        // This is the house window's steady glow, a different node from `titleLight`, which lights
        // up with the glitch.
        const engine::Graphic& window = *title.node().findDeep("layer-2-window-glow")->getComponent<engine::Image>();
        std::set<float> windowAlphas;
        std::vector<float> starts, ends;
        bool was = false, flickered = false;
        float brightestLight = 0;
        // Long enough for three glitches even at the longest pauses: they would start at 3 s, at 3
        // + 1.4 + 3 = 7.4 s and at 11.8 s.
        const int frames = int(14 / engine::kFixedStep);
        for (int i = 0; i < frames; ++i) {
            game.frame();
            const float t = float(i + 1) * engine::kFixedStep;
            const bool glitching = camera.get(CameraEffect::kGlitchAmount) > 0;
            // Only a change is recorded, beginning with a start, so `ends[i]` belongs to
            // `starts[i]`. The time is that of the frame's end.
            if (glitching != was) (glitching ? starts : ends).push_back(t);
            was = glitching;
            if (glitching) {
                // The amounts are the same in both modes. What differs for the camera is the
                // `reducedFlicker` flag, which must have been taken from the setting by the time a
                // glitch runs.
                EXPECT_FLOAT_EQ(camera.get(CameraEffect::kChromAberrAmount), 0.04f);
                EXPECT_FLOAT_EQ(camera.get(CameraEffect::kFlickerAlpha), 0.931f);
                EXPECT_EQ(camera.reducedFlicker, c.reduced);
            } else {
                EXPECT_EQ(camera.get(CameraEffect::kChromAberrAmount), 0);
                EXPECT_EQ(camera.get(CameraEffect::kFlickerAlpha), 1);
            }
            // The animation plays for a part of the run only, so one sighting in any frame is kept
            // to the end.
            flickered |= title.lightEffect->currentAnimation(0) == "light-flicker";
            brightestLight = std::max(brightestLight, light.alpha);
            if (t > 1) windowAlphas.insert(window.color.a); // its first jump comes within the first second
        }
        // At least three glitches in 14 s, each 1.4 s long, 2 to 3 s apart.
        ASSERT_GE(starts.size(), 3u);
        // The 14 s may end in the middle of a glitch, which leaves the last start without an end.
        ASSERT_GE(ends.size(), starts.size() - 1);
        // Changes are seen at frame ends only, hence the 0.02 s of tolerance on each time.
        EXPECT_GE(starts[0], title.minimumDelay - 0.02f);
        EXPECT_LE(starts[0], title.maximumDelay + 0.02f);
        // Stops before the last start, as that one may have no end; for every earlier one
        // `ends[i]` exists.
        for (size_t i = 0; i + 1 < starts.size(); ++i) {
            EXPECT_NEAR(ends[i] - starts[i], game::TitleScreen::kGlitchSeconds, 0.02f);
            EXPECT_GE(starts[i + 1] - ends[i], title.minimumDelay - 0.02f);
            EXPECT_LE(starts[i + 1] - ends[i], title.maximumDelay + 0.02f);
        }
        // The window's light flashes, or under reduced flicker only rises softly; unseen at rest.
        EXPECT_EQ(flickered, !c.reduced);
        // The peak over the whole run: full brightness normally, `kReducedLightAlpha` under
        // reduced flicker.
        EXPECT_NEAR(brightestLight, c.reduced ? game::TitleScreen::kReducedLightAlpha : 1, 0.02f);
        // The window's own flicker jumps every half second, or holds still.
        if (c.reduced) {
            EXPECT_EQ(windowAlphas.size(), 1u);
        } else {
            // About 26 jumps fall into the 13 s counted. The set drops repeated values, so the
            // bound is far lower.
            EXPECT_GT(windowAlphas.size(), 10u);
        }
        // If the last frame is inside a glitch the light may rightly be lit, so darkness is asked
        // for at rest only.
        if (!was) {
            EXPECT_LT(light.alpha, 0.01f);
        }
    }
}

// Turns the pages by both buttons and the Right key, then closes the dialog in four ways. Each way
// has to report exactly one answer through `onAction`.
TEST(TitleTest, CreditsTurnTheirPagesAndCloseByPointerAndKeyboard) {
    GameHarness game(atTheTitle());
    ASSERT_TRUE(game.ok());
    game.run(3.5f);
    game::CreditsModal& credits = *game.controller().creditsModal;
    std::vector<std::string> answers;
    credits.onAction.addListener([&](const std::string& a) { answers.push_back(a); });
    auto pageShown = [&](int step) {
        // Step 1 is the developer's page, any other step the publisher's. An alpha of exactly 1
        // and an inactive other page mean that the turn has finished, not merely begun.
        engine::Group& shown = step == 1 ? *credits.developer : *credits.publisher;
        engine::Group& hidden = step == 1 ? *credits.publisher : *credits.developer;
        return credits.step == step && shown.node().activeSelf() && shown.alpha == 1 && !hidden.node().activeSelf();
    };

    ASSERT_TRUE(game.click("creditsButton"));
    game.run(0.6f);
    ASSERT_TRUE(open(&credits));
    EXPECT_TRUE(pageShown(1));
    // A press while the page turns is not a second turn.
    ASSERT_TRUE(game.click("creditsNextButton"));
    // Pressed while the first turn still runs. Had it counted, the dialog would be back on page 1
    // after the wait instead of on page 2.
    ASSERT_TRUE(game.click("creditsPreviousButton"));
    game.run(0.7f);
    EXPECT_TRUE(pageShown(2));
    ASSERT_TRUE(game.click("creditsPreviousButton"));
    game.run(0.7f);
    EXPECT_TRUE(pageShown(1));
    ASSERT_TRUE(game.key("Right"));
    game.run(0.7f);
    EXPECT_TRUE(pageShown(2));

    struct Close {
        const char* how;
        const char* answer;
    };
    for (const Close& close : {Close{"click creditsOkButton", "ok"}, Close{"click creditsCancelButton", "cancel"},
                               Close{"key Escape", "cancel"}, Close{"key Return", "ok"}}) {
        SCOPED_TRACE(close.how);
        // The first case closes the dialog still open from the page turns above; the three after
        // it find it closed and open it again.
        if (!open(&credits)) {
            // Opened by the keyboard this time.
            ASSERT_TRUE(focus(game, "creditsButton"));
            ASSERT_TRUE(game.key("Return"));
            game.run(1); // a key's press shows before the click, which then opens it
            ASSERT_TRUE(open(&credits));
        }
        // Cleared after the reopening, so that the list holds the answer of this close alone.
        answers.clear();
        ASSERT_FALSE(credits.inTransition());
        ASSERT_TRUE(game.play(close.how));
        game.run(0.6f);
        EXPECT_FALSE(open(&credits));
        EXPECT_EQ(answers, std::vector<std::string>{close.answer});
    }
}

// Follows the dialog through its two forms. While `creationInfo2` is false it opens with a yes/no
// question; "no" sets the flag and leads to five pages, and from then on it opens on page 1. The
// same two buttons serve as yes and no, then as next and back.
TEST(TitleTest, TheAboutButtonAsksFirstThenWalksThePagesAndYesStartsTheTutorial) {
    GameHarness game(atTheTitle());
    ASSERT_TRUE(game.ok());
    game.run(3.5f);
    game::TitleController& c = game.controller();
    game::CreationInfoModal& info = *c.titleScreen->creationInfoModal;
    using Info = game::CreationInfoModal;

    ASSERT_TRUE(game.click("aboutButton"));
    game.run(0.6f);
    ASSERT_TRUE(open(&info));
    EXPECT_TRUE(info.presetYesNo);
    EXPECT_FALSE(info.exitButton->node().activeSelf());
    EXPECT_FALSE(info.counterText->node().activeSelf());
    EXPECT_EQ(info.infoText->TemplateText(), "t(title_screen.creation_modal.txt30)");
    EXPECT_EQ(info.okButton->text->TemplateText(), "t(title_screen.creation_modal.presetYes)");

    // "No": the pages, read once from now on.
    ASSERT_TRUE(game.click("creationCancelButton"));
    EXPECT_FALSE(info.presetYesNo);
    EXPECT_TRUE(c.creationInfo2);
    // Written as soon as "no" is pressed, not when the dialog closes; the second of the four
    // values has turned true.
    EXPECT_EQ(game.data.read("creationTutorialDone.dat"), "False True False False");
    struct Page {
        const char* action;
        int step;
        const char* okCaption;
        bool backInteractable;
    };
    // Each row starts from the page the row before it left. The fourth goes two pages on, from 3
    // to 5, and the fifth back to 4; the last returns to 5, where the OK below closes the dialog.
    const Page pages[] = {
        {"", 1, "t(title_screen.creation_modal.next)", false},
        {"click creationOkButton", 2, "t(title_screen.creation_modal.next)", true},
        {"key Return", 3, "t(title_screen.creation_modal.next)", true},
        {"click creationOkButton\nwait 0.3\nclick creationOkButton", 5, "t(title_screen.creation_modal.ok)", true},
        {"click creationCancelButton", 4, "t(title_screen.creation_modal.next)", true},
        {"click creationOkButton", 5, "t(title_screen.creation_modal.ok)", true},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.action);
        if (*p.action) {
            ASSERT_TRUE(game.play(p.action));
            game.run(0.3f); // a button takes no second press at once
        }
        EXPECT_EQ(info.step, p.step);
        // The text keys run on from `kPagesStart`: page 1 shows that number, page 5 the number
        // four above it.
        EXPECT_EQ(info.infoText->TemplateText(), "t(title_screen.creation_modal.txt" + std::to_string(Info::kPagesStart + p.step - 1) + ")");
        EXPECT_EQ(info.counterText->text(), std::to_string(p.step) + " / 5");
        EXPECT_EQ(info.okButton->text->TemplateText(), p.okCaption);
        // Page 1 has nothing to go back to, so its back button stays visible but takes no press.
        EXPECT_EQ(info.cancelButton->interactable, p.backInteractable);
    }
    ASSERT_TRUE(game.click("creationOkButton")); // OK on the last page closes
    game.run(0.6f);
    EXPECT_FALSE(open(&info));

    // Read once: the pages straight away, and Escape closes them.
    ASSERT_TRUE(focus(game, "aboutButton"));
    ASSERT_TRUE(game.key("Return"));
    game.run(1); // a key's press shows before the click, which then opens it
    ASSERT_TRUE(open(&info));
    EXPECT_FALSE(info.presetYesNo);
    EXPECT_EQ(info.step, 1);
    ASSERT_TRUE(game.key("Escape"));
    game.run(0.6f);
    EXPECT_FALSE(open(&info));

    // With the flag reset (the settings' tutorial reset), "yes" to the question starts the tutorial.
    c.creationInfo2 = false;
    ASSERT_TRUE(game.click("aboutButton"));
    game.run(0.6f);
    ASSERT_TRUE(info.presetYesNo);
    // The button that turned the pages is "yes" here; it closes the dialog and leaves the title
    // for the room.
    ASSERT_TRUE(game.click("creationOkButton"));
    game.run(1);
    EXPECT_FALSE(open(&info));
    EXPECT_FALSE(c.titleScreen->activatedInspectorInfo);
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
}

TEST(TitleTest, ScreenshotsOfTheGlitchAndTheTwoDialogs) {
    struct Case {
        const char* lang;
        int width;
    };
    for (const Case& c : {Case{"en", 1920}, Case{"en", 2340}, Case{"hu", 1920}, Case{"hu", 2340}}) {
        const std::string suffix = std::string("-") + c.lang + "-" + std::to_string(c.width);
        GameHarness game(atTheTitle(c.width, c.lang));
        ASSERT_TRUE(game.ok());
        CameraEffect& camera = *game.controller().titleScreen->cameraEffect;
        game.run(3.5f); // the logo gone
        // The first loop waits out a glitch already running and the second waits for the next to
        // begin, so each picture is taken 0.3 s into a glitch. The 600 frames keep a glitch that
        // does not come from hanging the test.
        for (int i = 0; i < 600 && camera.get(CameraEffect::kGlitchAmount) > 0; ++i) game.frame();
        for (int i = 0; i < 600 && !(camera.get(CameraEffect::kGlitchAmount) > 0); ++i) game.frame();
        game.run(0.3f);
        ASSERT_TRUE(camera.capturedLastFrame());
        EXPECT_FALSE(game.screenshot("title-glitch" + suffix).empty());
        // 0.3 s and 1.2 s together outlast the 1.4 s of the glitch, and the next one is at least 2
        // s away.
        game.run(1.2f); // back at rest
        ASSERT_TRUE(game.click("creditsButton"));
        game.run(0.6f);
        EXPECT_FALSE(game.screenshot("title-credits" + suffix).empty());
        ASSERT_TRUE(game.click("creditsNextButton"));
        game.run(0.7f);
        EXPECT_FALSE(game.screenshot("title-credits-2" + suffix).empty());
        ASSERT_TRUE(game.click("creditsOkButton"));
        game.run(0.6f);
        ASSERT_TRUE(game.click("aboutButton"));
        game.run(0.6f);
        EXPECT_FALSE(game.screenshot("title-about-question" + suffix).empty());
        ASSERT_TRUE(game.click("creationCancelButton"));
        game.run(0.3f);
        EXPECT_FALSE(game.screenshot("title-about-page" + suffix).empty());
    }
}

} // namespace
