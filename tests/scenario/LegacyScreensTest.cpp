/*
 * Plays the screens for weeks saved in the older format: the slots, their checkpoints, and the
 * dialogs that say whether a save can go on. The long test is one continuous session in which each
 * step relies on the slot, checkpoint and closed dialogs the step before it left, so its blocks
 * cannot be reordered. Taps are followed by a run of game time wherever a dialog, fade or screen
 * change has to finish before the next check. The other tests check the picture fitting by itself
 * and take screenshots in two languages and two widths.
 */
#include "engine/render/Image.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/title/CheckpointSelectScreen.hpp"
#include "game/title/CreationInfoModal.hpp"
#include "game/title/OverwriteWarningModal.hpp"
#include "game/title/SelectCharacterScreen.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using test::GameHarness;

// With both first-run answers stored, the start-up goes on to the title instead of waiting for
// them.
constexpr const char* kFirstRunDone = R"({"gdpr_done":"true","language_done":"true"})";

// Returns the options and not a game, so that a test can still add to them, as the screenshot test
// does with size and language.
GameHarness::Options withOlderWeeks() {
    return GameHarness::Options().level(0).withStartUp().settingsFile(kFirstRunDone).dataFrom("legacy-slots");
}

// The checkpoints' pictures: one wider than the mask, one narrower; the third is missing.
void writePictures(const test::TempFolder& data) {
    struct Picture {
        const char* name;
        int w, h;
        Uint32 colour;
    };
    for (const Picture& p : {Picture{"01-01.jpg", 1600, 900, 0xFF5EA585}, Picture{"01-02.jpg", 640, 480, 0xFFD5E26C}}) {
        engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, p.colour);
        // A band over the middle third, rows 300 to 599 of the 900, keeps the picture from being
        // one flat colour.
        const SDL_Rect stripe{0, p.h / 3, p.w, p.h / 3};
        SDL_FillRect(s.get(), &stripe, 0xFF023738);
        // A fatal gtest assertion may stand only in a function that returns void, so this helper
        // hands nothing back.
        ASSERT_EQ(IMG_SaveJPG(s.get(), (data.path() / "Slot0002/Checkpoints" / p.name).string().c_str(), 90), 0) << IMG_GetError();
    }
}

bool open(const game::Modal& modal) { return modal.Activated == true; }

TEST(LegacyScreensTest, ThePictureFitsTheMask) {
    struct Case {
        int w, h;
        float width, height;
        std::optional<float> mask;
    };
    // A picture wider than the mask becomes 1050 wide and keeps its proportions: 900 * 1050 / 1600
    // = 590.625. The mask height in these rows is the picture's height less 5, held between 100
    // and 600: 591 gives 586, 52 would give 47 and becomes 100, 4773 would give 4768 and becomes
    // 600. An empty mask means that its height is left alone.
    const Case cases[] = {
        {1600, 900, 1050, 591, 586},  // 590.625 rounds to 591
        {640, 480, 640, 480, {}},     // narrower: its own size, the mask as it was
        {1040, 2000, 1040, 2000, {}}, // as wide as the mask
        {2100, 105, 1050, 52, 100},   // 52.5: the half goes to the even 52; the mask at least 100
        {1100, 5000, 1050, 4773, 600}, // at most what the screen has room for
    };
    for (const Case& c : cases) {
        auto fit = game::CheckpointSelectScreen::FitPicture(c.w, c.h, 1040);
        EXPECT_FLOAT_EQ(fit.width, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(fit.height, c.height) << c.w << "x" << c.h;
        EXPECT_EQ(fit.maskHeight, c.mask) << c.w << "x" << c.h;
    }
}

TEST(LegacyScreensTest, OlderWeeksAreBrowsedCheckedRestartedAndDeleted) {
    GameHarness game(withOlderWeeks());
    ASSERT_TRUE(game.ok());
    // The pictures go into the harness's own data folder, so the game has to exist first, and they
    // must be there before the checkpoints are opened.
    writePictures(game.data);
    game::TitleController& c = game.controller();
    game.run(3.5f);
    game::TitleScreen& title = *c.titleScreen;
    ASSERT_TRUE(title.olderWeeksButton->node().activeSelf()) << "slots keep weeks of the older format";
    ASSERT_EQ(c.slotFolders, (std::vector<std::string>{"Slot0001", "Slot0002", "Slot0003"}));

    ASSERT_TRUE(game.click("olderWeeksButton"));
    game.run(1);
    game::SelectCharacterScreen& select = *title.selectCharacterScreen;
    game::CreationInfoModal& info = *select.creationInfoModal;
    ASSERT_TRUE(select.activatedInspectorInfo);
    EXPECT_EQ(select.persistentData.playerName, "Mara");
    // The counter is for the player and counts from 1, while currentSlotIndex counts from 0.
    EXPECT_EQ(select.counterText->GetTemplateValues(), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(open(info)) << "a 2.6.1 save is old";
    // One dialog serves several messages, and startStep tells which one is up: 1000 on browsing to
    // this old save, 2000 while continue checks it, then 2001 for an old save or 2002 for one too
    // old.
    EXPECT_EQ(info.startStep, 1000);
    EXPECT_EQ(info.steps, 5);
    EXPECT_EQ(info.infoText->GetTemplateValues(), std::vector<std::string>{"2.6.1"});
    EXPECT_NE(info.infoText->text().find("(2.6.1)"), std::string::npos) << "the version in the page";
    ASSERT_TRUE(game.key("Return"));
    EXPECT_EQ(info.step, 2) << "Enter pages on";
    EXPECT_FALSE(game.screenshot("legacy-select-info-en-1920").empty());
    game.tap(info.exitButton->node());
    game.run(0.6f);
    EXPECT_FALSE(open(info));

    // Continue on an old save: checked, then found not to go on here.
    game.tap(select.continueButton->node());
    // Read right after the tap, because 0.7 seconds later the check has already given way to its
    // verdict.
    EXPECT_EQ(info.startStep, 2000);
    game.run(0.7f);
    EXPECT_EQ(info.startStep, 2001);
    EXPECT_TRUE(open(info));
    game.tap(info.exitButton->node());
    game.run(0.6f);

    struct Step {
        const char* name;
        int by;
        int index;
        bool oldDialog;
        bool checkpoints;
    };
    // The rows continue from one another, starting at index 0, so their order matters: 1, 2, round
    // to 0, then backwards round to 2. The continue after the loop needs that last position, since
    // its 2002 belongs to the save that is too old.
    const Step steps[] = {
        {"next: the current version", 1, 1, false, true},
        {"next: the game's own save, too old", 1, 2, true, false},
        {"next past the last: the first", 1, 0, true, false},
        {"previous before the first: the last", -1, 2, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        game.tap((s.by > 0 ? select.nextButton : select.previousButton)->node());
        // The index changes with the tap itself; only the dialog needs the run that follows.
        EXPECT_EQ(c.currentSlotIndex, s.index);
        game.run(0.6f);
        EXPECT_EQ(open(info), s.oldDialog);
        EXPECT_EQ(select.checkpointsButton->node().activeSelf(), s.checkpoints);
        // The dialog has to be closed before the next row taps a button on the screen below it.
        if (open(info)) {
            game.tap(info.exitButton->node());
            game.run(0.6f);
        }
    }
    game.tap(select.continueButton->node());
    EXPECT_EQ(info.startStep, 2002) << "too old";
    game.run(0.6f);
    game.tap(info.exitButton->node());
    game.run(0.6f);

    {
        // The capture begins before the taps, and its block ends with them, so later messages stay
        // out of it.
        test::LogCapture log;
        game.tap(select.previousButton->node()); // Slot0002, the current version
        game.run(0.6f);
        game.tap(select.continueButton->node());
        game.run(0.6f);
        EXPECT_FALSE(open(info)) << "nothing to tell";
        EXPECT_EQ(game.data.read("slots.dat"), "4 1");
        EXPECT_TRUE(log.has("Scenes/Game")) << "the scene this game does not have is told";
    }

    // The checkpoints of Slot0002, from the last one.
    game.tap(select.checkpointsButton->node());
    game.run(1);
    game::CheckpointSelectScreen& checkpoints = *select.checkpointSelectScreen;
    ASSERT_TRUE(checkpoints.activatedInspectorInfo);
    std::vector<std::string> started;
    // Collects each save the screen agrees to start, so a vector that stays empty shows that a
    // refused checkpoint reached no listener.
    checkpoints.onStart.addListener([&](const std::string& save) { started.push_back(save); });
    // Counted from 0, so 2 is the last of three and the counter shows 3 of 3.
    EXPECT_EQ(checkpoints.currentCheckpoint, 2);
    EXPECT_EQ(checkpoints.sceneCounter->GetTemplateValues(), (std::vector<std::string>{"3", "3"}));
    {
        test::LogCapture log;
        game.tap(checkpoints.startButton->node());
        EXPECT_TRUE(log.has("unknown save format")) << "its save is cut short";
        EXPECT_TRUE(started.empty());
    }
    game.tap(checkpoints.prevSceneButton->node());
    game.run(0.1f);
    EXPECT_EQ(checkpoints.sceneImage->node().rect().sizeDelta, (engine::Vec2{640, 480})) << "narrower: its own size";
    EXPECT_NE(checkpoints.sceneImage->texture, nullptr);
    game.tap(checkpoints.startButton->node());
    game.run(0.7f);
    // The checkpoint screen answers through the slots screen's dialog, which is why info is
    // watched here too.
    EXPECT_EQ(info.startStep, 2001) << "2.6.2 is old";
    EXPECT_TRUE(started.empty());
    game.tap(info.exitButton->node());
    game.run(0.6f);

    game.tap(checkpoints.prevSceneButton->node());
    // Stops partway through the cross-fade: the new picture rises in loadBufferImage while the old
    // one sinks in sceneImage. Half a second later the two have changed roles, with sceneImage
    // showing the new picture at full alpha and the buffer back at 0.
    game.run(0.25f);
    EXPECT_GT(checkpoints.loadBufferImage->color.a, 0.2f) << "the new picture fades in";
    EXPECT_LT(checkpoints.sceneImage->color.a, 0.8f);
    game.run(0.5f);
    // The 1600x900 picture, with the same numbers as the first row of the fitting test.
    EXPECT_EQ(checkpoints.sceneImage->node().rect().sizeDelta, (engine::Vec2{1050, 591}));
    EXPECT_FLOAT_EQ(checkpoints.maskRect->rect().sizeDelta.y, 586);
    EXPECT_FLOAT_EQ(checkpoints.sceneImage->color.a, 1);
    EXPECT_FLOAT_EQ(checkpoints.loadBufferImage->color.a, 0);
    EXPECT_NE(checkpoints.sceneDescription->text().find("first morning"), std::string::npos);
    EXPECT_FALSE(game.screenshot("legacy-checkpoints-restart-en-1920").empty());
    game.tap(checkpoints.startButton->node());
    // Has to be fatal, as started[0] is read next and an empty vector has no such element.
    ASSERT_EQ(started.size(), 1u) << "2.6.3 goes on";
    EXPECT_NE(started[0].find(R"("version":"2.6.3")"), std::string::npos);

    ASSERT_TRUE(game.key("Escape"));
    game.run(0.7f);
    EXPECT_TRUE(select.activatedInspectorInfo) << "back to the slots";

    // Deleting: each slot marked, the previous one shown; the last leaves for the title.
    for (int left = 2; left >= 0; --left) {
        SCOPED_TRACE(left);
        // Taken before the delete, because afterwards the list is shorter and the index may stand
        // for another slot. The first pass removes Slot0002 and lands on Slot0001, whose old save
        // opens the dialog that the next pass closes first.
        const std::string folder = c.slotFolders[size_t(c.currentSlotIndex)];
        if (open(info)) {
            game.tap(info.exitButton->node());
            game.run(0.6f);
        }
        game.tap(select.deleteButton->node());
        game.run(0.6f);
        ASSERT_TRUE(open(*select.deleteWarningModal));
        game.tap(select.deleteWarningModal->okButton->node());
        game.run(0.6f);
        // Deleting does not erase the week: save.dat can still be read and now carries the mark,
        // while the slot leaves the list. The loop's left is the number of slots after the pass:
        // 2, 1, 0.
        EXPECT_NE(game.data.read(folder + "/save.dat").find("deleted\""), std::string::npos);
        EXPECT_EQ(c.slotFolders.size(), size_t(left));
    }
    game.run(0.6f);
    EXPECT_TRUE(title.activatedInspectorInfo) << "no slot left: back at the title";
    EXPECT_FALSE(title.olderWeeksButton->node().activeSelf());
    EXPECT_FALSE(c.saveExists);

    // The overwrite warning only closes itself.
    game::OverwriteWarningModal& overwrite = *select.overwriteWarningModal;
    std::vector<std::string> answers;
    overwrite.onAction.addListener([&](const std::string& a) { answers.push_back(a); });
    // Opened directly, since none of the steps above leads to this warning.
    overwrite.Activate(false);
    game.run(0.6f);
    game.tap(overwrite.cancelButton->node());
    game.run(0.6f);
    EXPECT_FALSE(open(overwrite));
    EXPECT_EQ(answers, std::vector<std::string>{"cancel"});
}

TEST(LegacyScreensTest, ScreenshotsOfTheSlotsAndTheCheckpoints) {
    struct Case {
        const char* lang;
        int width;
    };
    for (const Case& k : {Case{"en", 1920}, Case{"hu", 1920}, Case{"en", 2340}, Case{"hu", 2340}}) {
        const std::string suffix = std::string("-") + k.lang + "-" + std::to_string(k.width);
        // Size and language are fixed at the start, so each picture set needs a new game with its
        // own data folder and newly written pictures.
        GameHarness game(withOlderWeeks().size(k.width, 1080).language(k.lang));
        ASSERT_TRUE(game.ok());
        writePictures(game.data);
        game.run(3.5f);
        EXPECT_FALSE(game.screenshot("legacy-title" + suffix).empty());
        ASSERT_TRUE(game.click("olderWeeksButton"));
        game.run(1);
        game::SelectCharacterScreen& select = *game.controller().titleScreen->selectCharacterScreen;
        EXPECT_FALSE(game.screenshot("legacy-select-info" + suffix).empty());
        // The first slot holds an old save, so its dialog is open on arrival and must go before
        // the next slot can be tapped.
        game.tap(select.creationInfoModal->exitButton->node());
        game.run(0.6f);
        game.tap(select.nextButton->node());
        game.run(2.5f);
        EXPECT_FALSE(game.screenshot("legacy-select" + suffix).empty());
        game.tap(select.checkpointsButton->node());
        game.run(0.6f);
        // Two steps back lead from the last checkpoint, which has no picture, past the narrow one
        // to the wide one that the screenshot shows. Each run lets the fade finish.
        game.tap(select.checkpointSelectScreen->prevSceneButton->node());
        game.run(0.7f);
        game.tap(select.checkpointSelectScreen->prevSceneButton->node());
        game.run(0.7f);
        EXPECT_FALSE(game.screenshot("legacy-checkpoints" + suffix).empty());
    }
}

} // namespace
