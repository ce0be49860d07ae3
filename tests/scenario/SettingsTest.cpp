// The settings dialog and the difficulty dialog, played through the whole game.
#include "engine/effects/ParticleBurst.hpp"
#include "engine/input/Focus.hpp"
#include "engine/scene/Group.hpp"
#include "game/audio/Music.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodingScreen.hpp"
#include "engine/text/TextField.hpp"
#include "game/i18n/I18n.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/title/DifficultyPanel.hpp"
#include "game/title/GameDifficultyModal.hpp"
#include "game/title/SettingsModal.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/ui/CheckBox.hpp"
#include "game/ui/HorizontalSpinner.hpp"
#include "game/ui/Slider.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "game/util/Util.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using game::DifficultyPanel;
using game::SettingsModal;
using test::GameHarness;

// Both first-run dialogs count as answered, so the title follows the logo directly. Music starts
// on, so the first click on its box switches it off.
constexpr const char* kFirstRunDone = R"({"gdpr_done":"true","language_done":"true","music":"true"})";
// Prefixes of node paths, one for each tab; a control's name and its clickable part are appended,
// as in kAV + "playMusic/box". Each must keep its closing slash.
const std::string kAV = "game/screens/settingsModal/window/canvasAV/";
const std::string kUI = "game/screens/settingsModal/window/canvasUI/";
const std::string kGD = "game/screens/settingsModal/window/canvasGD/difficulty/";

// A dialog that was never made counts as closed.
bool open(const game::Modal* modal) { return modal && modal->Activated == true; }

// 999 is far from the levels compared here, so a parameter the mixer does not know fails the
// comparison instead of passing as a plausible level.
float level(GameHarness& game, const char* parameter) { return game.app().mixer().getFloat(parameter).value_or(999); }

// A plain text search, so the member has to be spelled as the file has it: quoted name, colon
// without a space, quoted value, as in "music":"false".
bool saved(GameHarness& game, const std::string& member) {
    return game.data.read("gameSettings.dat").find(member) != std::string::npos;
}

// The room with the settings open on the sound tab.
SettingsModal& openFromRoom(GameHarness& game) {
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a reference cannot do.
    EXPECT_TRUE(game.click("roomSettingsButton"));
    game.run(0.6f);
    SettingsModal* modal = game.controller().settingsModal.get();
    EXPECT_TRUE(open(modal));
    return *modal;
}

// What a node's first text shows.
std::string shown(const engine::Node* node) {
    if (!node) return "<none>";
    auto texts = node->getComponentsInDescendants<game::TeskText>();
    if (auto* own = node->getComponent<game::TeskText>()) return own->text();
    return texts.empty() ? "<none>" : texts.front()->text();
}
std::string codexCaption(GameHarness& g) { return shown(g.controller().littleHumanScreen->codexButton->node().find("caption")); }

// Each row is a script and a check, run on a new game with the settings opened from the room. One
// row's changes to settings and files therefore do not carry over to the next; the particle switch
// is the exception, handled in the loop.
TEST(SettingsTest, EveryControlActsAtOnceOnWhatItControls) {
    struct Case {
        const char* name;
        // Harness commands, one on each line: click with a path or name, key with a key name, wait
        // with seconds.
        std::string script;
        std::function<void(GameHarness&, SettingsModal&)> check;
    };
    using Util = game::Util;
    const Case cases[] = {
        {"master slider pressed in its middle", "click " + kAV + "masterVolumeSlider/track",
         [](GameHarness& g, SettingsModal& m) {
             // The middle of the track is 50 of 100. The saved setting holds the number, the mixer
             // holds its decibels, and the label shows the number, so all of them have to agree.
             EXPECT_EQ(g.controller().settings.masterVolume, 50);
             EXPECT_FLOAT_EQ(level(g, "vol"), Util::MasterVolumeSettingTodB(50));
             EXPECT_FLOAT_EQ(g.controller().topVolume, Util::MasterVolumeSettingTodB(50));
             EXPECT_EQ(m.masterVolumeText->text(), "50");
         }},
        {"music slider to its start by keyboard", "click " + kAV + "musicVolumeSlider/track\nkey Home",
         [](GameHarness& g, SettingsModal&) {
             // The press on the track gives the slider the focus; Home then acts on it and takes
             // it to 0, which is -80 dB in the mixer.
             EXPECT_EQ(g.controller().settings.musicVolume, 0);
             EXPECT_FLOAT_EQ(level(g, "volMusic"), -80);
             EXPECT_FLOAT_EQ(level(g, "vol"), Util::MasterVolumeSettingTodB(75)) << "the master level is the master's alone";
         }},
        {"speech slider to its end, one step back", "click " + kAV + "speechVolumeSlider/track\nkey End\nkey Left",
         [](GameHarness& g, SettingsModal&) {
             // End goes to 100 and Left takes one step of 5 back, which gives 95.
             EXPECT_EQ(g.controller().settings.speechVolume, 95);
             EXPECT_FLOAT_EQ(level(g, "volSpeech"), Util::SpeechVolumeSettingTodB(95));
         }},
        {"effects slider plays its preview", "click " + kAV + "effectsVolumeSlider/track\nkey Home",
         [](GameHarness& g, SettingsModal&) {
             // One slider drives two mixer parameters, and the controller keeps the level as well;
             // a change that reaches only one of them fails here.
             EXPECT_FLOAT_EQ(level(g, "volEffect"), -80);
             EXPECT_FLOAT_EQ(level(g, "volEffect2"), -80);
             EXPECT_FLOAT_EQ(g.controller().effectVolume, -80);
             game::Music& music = *g.controller().music;
             EXPECT_EQ(music.trackEffect.clip(), music.myEffects[0]);
         }},
        {"full screen", "click " + kAV + "fullScreenCheckBox/box",
         [](GameHarness& g, SettingsModal&) {
             EXPECT_TRUE(g.app().display().fullScreen());
             EXPECT_TRUE(g.controller().settings.fullScreen);
             EXPECT_TRUE(saved(g, R"("full_screen":"true")"));
         }},
        {"particles off", "click " + kAV + "particlesCheckBox/box",
         [](GameHarness& g, SettingsModal&) {
             EXPECT_FALSE(engine::ParticleBurst::enabledEverywhere());
             EXPECT_FALSE(g.controller().settings.particlesON);
         }},
        {"music off", "click " + kAV + "playMusic/box",
         [](GameHarness& g, SettingsModal&) {
             const game::Music& music = *g.controller().music;
             // The music has two tracks, and switching it off has to silence both.
             EXPECT_FALSE(music.track1.isPlaying() || music.track2.isPlaying());
             EXPECT_TRUE(saved(g, R"("music":"false")"));
         }},
        {"blur off", "click " + kAV + "useBlur/box",
         [](GameHarness& g, SettingsModal& m) {
             EXPECT_FALSE(m.backdrop()->blur);
             // Besides the flag, this asks what the last frame really drew. It depends on the
             // extra frame the loop runs between the script and the check.
             EXPECT_FALSE(m.backdrop()->blurredLastFrame());
             EXPECT_TRUE(saved(g, R"("blur":"false")"));
         }},
        {"reduce flicker on", "click " + kAV + "reduceFlicker/box",
         [](GameHarness& g, SettingsModal&) {
             EXPECT_EQ(g.controller().NewSettings["reduce_flicker"], "true");
             EXPECT_TRUE(saved(g, R"("reduce_flicker":"true")"));
         }},
        {"Hungarian", "click " + kAV + "use_hu/box",
         [](GameHarness& g, SettingsModal& m) {
             EXPECT_EQ(g.controller().i18n().Language, "hu");
             EXPECT_EQ(m.lang, "hu");
             EXPECT_TRUE(m.useHungarian->Value());
             EXPECT_FALSE(m.useEnglish->Value());
             // The codex button belongs to the room behind the dialog, so this shows that the
             // switch reaches screens outside the settings. The check after it rules out a
             // Hungarian entry that merely repeats the English one.
             EXPECT_EQ(codexCaption(g), g.controller().i18n().GetSafe("critical.main_screen.codex"));
             EXPECT_NE(codexCaption(g), "Codex");
             EXPECT_TRUE(saved(g, R"("language":"hu")"));
         }},
        {"big letters off", "click tabUIButton\nwait 0.4\nclick " + kUI + "useBigFontSize/box",
         [](GameHarness& g, SettingsModal& m) {
             // The box is on the interface tab while the measured caption is on the sound tab,
             // which is hidden by then: hidden panels have to take the new size too.
             EXPECT_FLOAT_EQ(m.fullScreenCheckBox->node().find("caption")->getComponent<game::TeskText>()->fontSize(), 30);
             EXPECT_TRUE(saved(g, R"("big_fonts":"false")"));
         }},
        {"animated text off", "click tabUIButton\nwait 0.4\nclick " + kUI + "textAnim/box",
         [](GameHarness& g, SettingsModal& m) {
             EXPECT_FALSE(g.controller().settings.textAnim);
             EXPECT_FALSE(m.textAnimSpeedSlider->interactable);
             const float before = m.textAnimSpeedSlider->Value();
             // The click itself succeeds, since the track is there to be hit; only the value must
             // stay as it was.
             EXPECT_TRUE(g.click(kUI + "textAnimSpeedSlider/track"));
             EXPECT_FLOAT_EQ(m.textAnimSpeedSlider->Value(), before) << "a locked slider does not move";
         }},
        {"values as words, effects hidden", "click tabUIButton\nwait 0.4\nclick " + kUI + "showChoiceSuccessRow/showChoiceSuccess/next\nclick " +
                                                kUI + "showChoiceEffectRow/showChoiceEffect/previous",
         [](GameHarness& g, SettingsModal& m) {
             // One step forward on the first spinner gives words, one step back on the second
             // gives hide. The modal also notes that the game needs reloading.
             EXPECT_EQ(g.controller().settings.valueDisplay, game::ValueDisplay::words);
             EXPECT_FALSE(g.controller().settings.showChoiceEffect);
             EXPECT_EQ(m.showChoiceEffect->valueText->text(), g.controller().i18n().GetSafe("dialogue_screen.settings.hide"));
             EXPECT_TRUE(m.gameNeedsReloading);
         }},
        {"tutorials on (a level chosen by its button runs without)", "click tabUIButton\nwait 0.4\nclick " + kUI + "showTutorial/box",
         [](GameHarness& g, SettingsModal& m) {
             EXPECT_TRUE(m.showTutorial->Value());
             EXPECT_TRUE(saved(g, R"("tutorials":"true")"));
         }},
        {"tutorials reset", "click tabUIButton\nwait 0.4\nclick resetTutorial",
         [](GameHarness& g, SettingsModal& m) {
             // Four flags in one file, all put back to False.
             EXPECT_EQ(g.data.read("creationTutorialDone.dat"), "False False False False");
             ASSERT_TRUE(m.floaty);
             // Searched for, not compared whole, so the floating message may hold more than this
             // one line.
             EXPECT_NE(shown(m.floaty.get()).find(g.controller().i18n().GetSafe("dialogue_screen.settings.tutorial_reset_creation")),
                       std::string::npos);
         }},
        {"hard", "click tabGDButton\nwait 0.4\nclick " + kGD + "checksHard/box",
         [](GameHarness& g, SettingsModal& m) {
             const game::GameSettings& s = g.controller().settings;
             // The three levels are separate flags, so choosing one has to clear the other two,
             // and the box of the old level has to follow.
             EXPECT_TRUE(s.difficultyHard);
             EXPECT_FALSE(s.difficultyNormal || s.difficultyEasy);
             EXPECT_FALSE(m.checksNormal->Value());
         }},
        {"save and quit keeps the level", "click saveAndQuitBtn",
         [](GameHarness& g, SettingsModal&) {
             // Both matter: the save has to be written, and the game has to have ended.
             EXPECT_TRUE(g.data.exists("Slot0000/save.dat"));
             EXPECT_TRUE(g.app().finished());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This switch belongs to the whole program, not to one game, so the "particles off" row
        // would otherwise reach the rows after it. It is set again after the loop for the tests
        // that follow.
        engine::ParticleBurst::setEnabledEverywhere(true);
        GameHarness game;
        ASSERT_TRUE(game.ok());
        game.controller().creationInfo2 = true;
        SettingsModal& modal = openFromRoom(game);
        ASSERT_TRUE(game.play(c.script));
        // One more frame after the script, so that what is only settled or drawn in a frame is
        // there for the check.
        game.frame();
        c.check(game, modal);
    }
    engine::ParticleBurst::setEnabledEverywhere(true);
}

TEST(SettingsTest, SavedChoicesComeBackOnTheNextRunAndABrokenFileIsKeptAside) {
    // Carries the saved settings out of the first game's scope, so that game is gone before the
    // second one starts.
    std::string file;
    {
        // JSON cut off in the middle of a value. The game has to start all the same, keep the text
        // in a .bad file and fall back to music on.
        GameHarness game(GameHarness::Options().settingsFile("{\"music\": tru"));
        ASSERT_TRUE(game.ok());
        EXPECT_EQ(game.data.read("gameSettings.dat.bad"), "{\"music\": tru") << "the loader keeps what it could not read";
        EXPECT_EQ(game.controller().NewSettings["music"], "true");
        openFromRoom(game);
        // Five choices that differ from what a new game has: music off, blur off, less flicker,
        // Czech, full screen. A second run that ignored the file and used its defaults would fail
        // below.
        ASSERT_TRUE(game.play("click " + kAV + "playMusic/box\nclick " + kAV + "useBlur/box\nclick " + kAV +
                              "reduceFlicker/box\nclick " + kAV + "use_cz/box\nclick " + kAV + "fullScreenCheckBox/box"));
        file = game.data.read("gameSettings.dat");
        // The file was read before the dialog closed; comparing it again afterwards shows that
        // closing changes nothing in it.
        ASSERT_TRUE(game.play("click resumeBtn\nwait 0.6"));
        EXPECT_FALSE(open(game.controller().settingsModal.get()));
        EXPECT_EQ(game.data.read("gameSettings.dat"), file) << "written on every change: closing has nothing new";
    }
    GameHarness again(GameHarness::Options().language("").settingsFile(file));
    ASSERT_TRUE(again.ok());
    game::TitleController& c = again.controller();
    EXPECT_EQ(c.i18n().Language, "cz");
    EXPECT_TRUE(again.app().display().fullScreen()) << "the window's choice is remembered";
    SettingsModal& modal = openFromRoom(again);
    EXPECT_FALSE(modal.playMusic->Value());
    EXPECT_FALSE(modal.useBlur->Value());
    EXPECT_TRUE(modal.reduceFlicker->Value());
    EXPECT_TRUE(modal.useCzech->Value());
    EXPECT_FALSE(modal.useEnglish->Value());
    EXPECT_TRUE(modal.fullScreenCheckBox->Value());
}

TEST(SettingsTest, ALanguageSwitchMidLevelChangesTheShownTextsAndKeepsTheLevel) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game.run(1);
    // Taken before the switch and compared at the end. At least one loaded message is required, or
    // an unchanged count would prove little.
    const int day = c.levelDay, loaded = c.messagesLoadedCount;
    const game::scoreData score = c.score;
    ASSERT_GT(loaded, 0);
    // The feed is not the screen in view; its button text is kept to see whether hidden screens
    // change too.
    const std::string feedLine = shown(&c.messagesFilteringScreen->loadButton->node());

    test::LogCapture log;
    // A language without a table: the call returns the language still in force, logs the failure
    // and leaves the shown texts alone.
    EXPECT_EQ(SettingsModal::ApplyLanguage(c, c.i18n(), "xx"), "en") << "a table that fails keeps the language";
    EXPECT_TRUE(log.has("SETTINGS: no table for language xx"));
    EXPECT_EQ(codexCaption(game), "Codex");

    // Texts that screens fill from the table: a palette entry, the filter name's hint, a node's type
    // and value, and a tutorial callout.
    game::CodingScreen& coding = *c.codingScreen;
    // Fills a node from the pool by hand. Type "0003" shows the text of nodes.temp.0003.category,
    // and value index 0 shows nodes.temp.0003.0001: the index counts from 0, the keys from 0001.
    game::Drop& node = coding.poolNode(0);
    node.ShowType("0003");
    node.nodeValueIndex = 0;
    node.ShowValue();
    openFromRoom(game);
    c.tutorialInstructionModal->SetupMessage("31");
    // Gives null when the node, the child or its text is missing, so the loop below can name the
    // key instead of crashing here.
    auto label = [](engine::Node* n, const char* child) {
        engine::Node* c = n ? n->find(child) : nullptr;
        return c ? c->getComponent<game::TeskText>() : nullptr;
    };
    // Each shown text with the key it was filled from. The pointers are used again after the
    // switch, so the language has to change the texts in place; screens built anew would leave
    // these pointers dangling.
    const std::pair<game::TeskText*, const char*> filled[] = {
        {label(coding.node().findDeep("entry0"), "name"), "nodes.temp.0001.category"},
        {label(&coding.filterNameInputField->placeholder().node(), "hint"), "critical.coding_screen.name_hint"},
        {node.nodeTypeText.get(), "nodes.temp.0003.category"},
        {node.nodeFilteringValueText.get(), "nodes.temp.0003.0001"},
        {c.tutorialInstructionModal->messageText.get(), "critical.tutorial.31"},
    };
    std::vector<std::string> before;
    for (auto [text, key] : filled) {
        ASSERT_TRUE(text) << key;
        // Proves that each text really shows its key in English before the switch. It is a search,
        // since a screen may add something around the entry.
        EXPECT_NE(text->text().find(c.i18n().GetSafe(key)), std::string::npos) << key;
        before.push_back(text->text());
    }
    ASSERT_TRUE(game.play("click " + kAV + "use_sk/box\nclick resumeBtn\nwait 0.6"));
    EXPECT_EQ(c.i18n().Language, "sk");
    for (size_t k = 0; k < std::size(filled); ++k) {
        // Two checks for each text: it has to differ from the English one, and it has to hold the
        // new table's entry. The first alone would accept a wrong text, the second alone an entry
        // that is the same in both languages.
        EXPECT_NE(filled[k].first->text(), before[k]) << filled[k].second;
        EXPECT_NE(filled[k].first->text().find(c.i18n().GetSafe(filled[k].second)), std::string::npos) << filled[k].second;
    }
    EXPECT_EQ(codexCaption(game), c.i18n().GetSafe("critical.main_screen.codex"));
    EXPECT_NE(shown(&c.messagesFilteringScreen->loadButton->node()), feedLine) << "the feed, out of sight, follows too";
    EXPECT_EQ(c.levelDay, day);
    EXPECT_EQ(c.messagesLoadedCount, loaded);
    EXPECT_EQ(c.score, score);
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
}

// Tab walks the dialog's stops; true once `name`'s stop has the focus.
bool tabTo(GameHarness& game, const std::string& path) {
    // An unknown path gives null, and the loop then ends at once with false, without pressing a
    // key.
    engine::Node* target = game.find(path);
    // The focus is looked at before each press, so a stop that already has it needs no Tab. The
    // limit of 80 ends the walk when the target is never reached.
    for (int i = 0; target && i < 80; ++i) {
        engine::FocusStop* stop = game.app().input().focusedStop();
        if (stop && &stop->node() == target) return true;
        if (!game.key("Tab")) return false;
    }
    return false;
}

TEST(SettingsTest, OpenedFromTheTitleAndTheRoomEachTabWorksByPointerAndByKeyboard) {
    GameHarness game(GameHarness::Options().level(0).withStartUp().settingsFile(kFirstRunDone));
    ASSERT_TRUE(game.ok());
    game.run(3.5f);
    game::TitleController& c = game.controller();
    ASSERT_TRUE(c.titleScreen->activatedInspectorInfo);
    ASSERT_TRUE(game.click("settingsButton"));
    game.run(0.6f);
    SettingsModal& modal = *c.settingsModal;
    ASSERT_TRUE(open(&modal));
    EXPECT_FLOAT_EQ(modal.backdrop()->dim.a, 0.75f) << "the title shows through more";
    // Two clicks, off and on again, because the music starts switched on. It is the second click
    // that has to choose the track for the place the player is in.
    ASSERT_TRUE(game.play("click " + kAV + "playMusic/box\nclick " + kAV + "playMusic/box"));
    EXPECT_EQ(c.music->track, 0) << "music switched on at the title plays the title's track";

    // By pointer: each tab shows its own panel alone.
    struct Tab {
        const char* button;
        engine::Group* panel;
    };
    // The sound tab comes last because the dialog opens on it: this way each click really changes
    // the panel.
    for (Tab t : {Tab{"tabUIButton", modal.canvasUI.get()}, Tab{"tabGDButton", modal.canvasGD.get()},
                  Tab{"tabAVButton", modal.canvasAV.get()}}) {
        SCOPED_TRACE(t.button);
        ASSERT_TRUE(game.click(t.button));
        game.run(0.4f);
        for (engine::Group* g : {modal.canvasUI.get(), modal.canvasGD.get(), modal.canvasAV.get()}) {
            // All three panels are checked after each click, so a panel left open beneath the new
            // one fails as well.
            EXPECT_EQ(g->node().activeSelf(), g == t.panel);
        }
        EXPECT_FLOAT_EQ(t.panel->alpha, 1);
    }

    // By keyboard: a tab by Enter, a box by Space, a slider by the arrows, Escape to close.
    ASSERT_TRUE(tabTo(game, "tabGDButton"));
    ASSERT_TRUE(game.key("Return"));
    game.run(0.4f);
    EXPECT_TRUE(modal.canvasGD->node().activeSelf());
    ASSERT_TRUE(tabTo(game, kGD + "checksEasy/box"));
    ASSERT_TRUE(game.key("Space"));
    game.run(0.3f);
    EXPECT_TRUE(c.settings.difficultyEasy);
    EXPECT_TRUE(c.settings.balancedDice && c.settings.stepBackOne) << "easy brings both aids";
    ASSERT_TRUE(tabTo(game, "tabAVButton"));
    ASSERT_TRUE(game.key("Return"));
    game.run(0.4f);
    ASSERT_TRUE(tabTo(game, kAV + "masterVolumeSlider/track"));
    ASSERT_TRUE(game.key("Right"));
    // One step of 5 up from the starting 75. No pointer is used: the focus reached by Tab is
    // enough for the arrow.
    EXPECT_EQ(c.settings.masterVolume, 80);
    EXPECT_TRUE(c.titleScreen->activatedInspectorInfo) << "the arrows stay in the slider";
    ASSERT_TRUE(game.key("Escape"));
    game.run(0.6f);
    EXPECT_FALSE(open(&modal));

    // From the room, once a level runs (a new game: the intro tutorial hides the room's settings
    // button); the music switched on there starts the game's track.
    c.NewSettings["intro_tut_done"] = "true";
    // The flag is written straight into the settings, so the title has to refresh its buttons, and
    // a frame has to pass, before the script clicks them.
    c.titleScreen->RefreshButtons();
    game.frame();
    ASSERT_TRUE(game.play("click newGameButton\nwait 1\nclick lvl01Button\nwait 1.5"));
    ASSERT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    openFromRoom(game);
    // Darker than over the title, where it was 0.75: the same dialog sets its backdrop by where it
    // was opened.
    EXPECT_FLOAT_EQ(modal.backdrop()->dim.a, 0.9f);
    ASSERT_TRUE(game.play("click " + kAV + "playMusic/box\nclick " + kAV + "playMusic/box"));
    // The same two clicks as at the title, but with a level running they give track 2 instead of
    // 0.
    EXPECT_EQ(c.music->track, 2);
    // The room stays behind the open dialog: neither swipes nor the arrows the dialog leaves move it.
    ASSERT_TRUE(game.play("swipe left\nwait 0.6\nswipe right\nwait 0.6"));
    // Without a focused control the arrow is not used up by the dialog, so this is the case in
    // which it could reach the room behind.
    game.app().input().setFocusedStop(nullptr);
    ASSERT_TRUE(game.play("key Right\nwait 0.6"));
    EXPECT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
    // The third way out, after resumeBtn in the test of saved choices and Escape above.
    ASSERT_TRUE(game.play("click cancelBtn\nwait 0.6"));
    EXPECT_FALSE(open(&modal));
}

TEST(SettingsTest, TheRoomHidesItsSettingsButtonWhileTheIntroTutorialRuns) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    const engine::Node& button = c.littleHumanScreen->settingsButton->node();
    // Checked before the tutorial starts, so that the hidden button at the end is a change and not
    // its usual state.
    EXPECT_TRUE(button.activeSelf());
    // Has to be set before the new game: levels started directly by the harness run without
    // tutorials. The assertion on IntroTutorialRuns makes sure that the hiding is tested in the
    // right state.
    c.NewSettings["tutorials"] = "true";
    game.game().NewGameStart(1);
    ASSERT_TRUE(c.IntroTutorialRuns());
    game.run(0.6f);
    EXPECT_FALSE(button.activeSelf());
}

TEST(SettingsTest, DifficultyRules) {
    using Level = DifficultyPanel::Level;
    struct Case {
        const char* name;
        bool ironmanBefore;
        Level level;
        // The expected state of both aids, stepBackOne and balancedDice, which these rules switch
        // together.
        bool aids;
    };
    for (const Case& c : {Case{"easy brings both aids", false, Level::Easy, true},
                          Case{"easy with ironman brings none", true, Level::Easy, false},
                          Case{"normal none", false, Level::Normal, false}, Case{"hard none", false, Level::Hard, false}}) {
        SCOPED_TRACE(c.name);
        game::GameSettings s;
        s.ironmanMode = c.ironmanBefore;
        // Both aids start as the opposite of what is expected, so Choose has to write them. For
        // "normal none" they start on and have to be cleared; for "easy brings both aids" they
        // start off.
        s.stepBackOne = s.balancedDice = !c.aids;
        DifficultyPanel::Choose(s, c.level);
        EXPECT_EQ(s.difficultyEasy, c.level == Level::Easy);
        EXPECT_EQ(s.difficultyNormal, c.level == Level::Normal);
        EXPECT_EQ(s.difficultyHard, c.level == Level::Hard);
        EXPECT_EQ(s.balancedDice, c.aids);
        EXPECT_EQ(s.stepBackOne, c.aids);
    }
    game::GameSettings hard;
    DifficultyPanel::Choose(hard, Level::Hard);
    // The icon tells whether ironman can be combined with the present choices: hard without aids
    // gives "unlock02", and a single aid, here balancedDice, is enough to give "lock02".
    EXPECT_STREQ(DifficultyPanel::IronmanLockIcon(hard), "unlock02");
    hard.balancedDice = true;
    EXPECT_STREQ(DifficultyPanel::IronmanLockIcon(hard), "lock02");
    DifficultyPanel::SetIronman(hard, true);
    EXPECT_FALSE(hard.balancedDice || hard.stepBackOne) << "ironman rules the aids out";
    // The second argument says whether ironman is unlocked. With false, Settle takes back the mode
    // that SetIronman has just switched on.
    DifficultyPanel::Settle(hard, false);
    EXPECT_FALSE(hard.ironmanMode) << "never ticked without the unlock";
}

TEST(SettingsTest, TheDifficultyDialogLocksWhatCannotBeChosen) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::GameDifficultyModal& modal = *c.gameDifficultyModal;
    modal.Activate(false);
    game.run(0.6f);
    // The full path is needed because the settings dialog has a difficulty panel too, with boxes
    // of the same names.
    const std::string dialog = "game/screens/gameDifficultyModal/window/difficulty/";
    // The click has to land on the box and still change nothing, which is why the click is
    // asserted apart from the setting.
    ASSERT_TRUE(game.click(dialog + "ironmanMode/box"));
    EXPECT_FALSE(c.settings.ironmanMode) << "locked without the unlock";
    ASSERT_TRUE(game.click(dialog + "checksHard/box"));
    // The icon's name is part of the caption's template text, so that is what gets searched.
    EXPECT_NE(modal.ironmanMode->buttonText->TemplateText().find("unlock02"), std::string::npos);

    c.ironmanModeUnlocked = true;
    // The unlock is set on the controller behind the panel's back, so the panel has to be
    // refreshed before its box can be used.
    modal.difficulty->Refresh();
    ASSERT_TRUE(game.click(dialog + "ironmanMode/box"));
    EXPECT_TRUE(c.settings.ironmanMode);
    // The rule that ironman excludes the aids, seen from the player's side: the button is locked,
    // the caption carries the lock, and a click on the box leaves the setting off.
    EXPECT_FALSE(modal.balancedDice->button->interactable);
    EXPECT_NE(modal.stepBackOne->buttonText->TemplateText().find("lock02"), std::string::npos);
    ASSERT_TRUE(game.click(dialog + "balancedDice/box"));
    EXPECT_FALSE(c.settings.balancedDice);
    ASSERT_TRUE(game.click("difficultyResumeBtn"));
    game.run(0.6f);
    EXPECT_FALSE(open(&modal));
    // The choice goes into the slot's own settings file, where it is a JSON boolean, unlike the
    // quoted "true" and "false" in the common gameSettings.dat.
    EXPECT_NE(game.data.read("Slot0001/gameSettings.dat").find(R"("ironmanMode":true)"), std::string::npos);
}

TEST(SettingsTest, ScreenshotsOfEachTabAndTheDifficultyDialog) {
    // Four languages at two widths make 8 games with 5 pictures each, 40 in all. The test only
    // asks that each picture was made; it does not compare how they look.
    for (const char* lang : {"en", "hu", "cz", "sk"}) {
        for (int width : {1920, 2340}) {
            // Keeps the names apart, as in "settings-av-hu-2340", so that no picture replaces
            // another.
            const std::string suffix = std::string("-") + lang + "-" + std::to_string(width);
            GameHarness game(GameHarness::Options().size(width, 1080).language(lang));
            ASSERT_TRUE(game.ok());
            EXPECT_FALSE(game.screenshot("settings-room" + suffix).empty());
            openFromRoom(game);
            EXPECT_FALSE(game.screenshot("settings-av" + suffix).empty());
            for (const char* tab : {"ui", "gd"}) {
                // "ui" becomes tabUIButton and "gd" becomes tabGDButton. The sound tab needs no
                // click, since the dialog opens on it.
                ASSERT_TRUE(game.click(std::string("tab") + (tab[0] == 'u' ? "UI" : "GD") + "Button"));
                game.run(0.4f);
                EXPECT_FALSE(game.screenshot(std::string("settings-") + tab + suffix).empty());
            }
            ASSERT_TRUE(game.click("cancelBtn"));
            game.controller().gameDifficultyModal->Activate(false);
            // Gives the settings time to close and the difficulty dialog time to open, so that the
            // picture shows the latter alone.
            game.run(0.6f);
            EXPECT_FALSE(game.screenshot("difficulty" + suffix).empty());
        }
    }
}

} // namespace
