/*
 * Puts the whole game together under one node and moves it between the title and a level. Build
 * adds the component; awake then creates the controller, services, music, title, screens and
 * dialogs, and hands most of them to the controller, through which they reach each other. start
 * opens with the logo unless a level has already begun. NewGameStart is the common way into a
 * level, for PlayLevel as well as Continue, and ShowTitle is the way back. The quit and background
 * events save the level in progress, and the destructor takes back the hooks set in the app.
 */
#include "game/core/GameScene.hpp"

#include "engine/app/App.hpp"
#include "engine/platform/Log.hpp"
#include "engine/ui/Build.hpp"
#include "game/audio/Music.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/filters/CodingPanels.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/filters/ValuesPanel.hpp"
#include "game/i18n/I18n.hpp"
#include "game/i18n/Services.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/levels/LevelFlow.hpp"
#include "game/levels/LevelSelectionModal.hpp"
#include "game/levels/MotherOfHensModal.hpp"
#include "game/levels/RestartLevelModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/room/ProfileScreenModal.hpp"
#include "game/scenery/FPSCounter.hpp"
#include "game/services/AnalyticsController.hpp"
#include "game/services/AppAnalyticsController.hpp"
#include "game/services/BugReporter.hpp"
#include "game/services/InitEnvironmentDefaults.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/title/CreationInfoModal.hpp"
#include "game/title/CreditsModal.hpp"
#include "game/title/FirstRunModals.hpp"
#include "game/title/GameDifficultyModal.hpp"
#include "game/title/LogoModal.hpp"
#include "game/title/SettingsModal.hpp"
#include "game/title/SelectCharacterScreen.hpp"
#include "game/title/TitleScreen.hpp"
#include "game/tutorial/TutorialInstructionModal.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/tutorial/TutorialScreens.hpp"
#include "game/tutorial/TutorialSwipeModal.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/ScreenContainer.hpp"
#include "game/ui/SwitchableScreen.hpp"
#include "game/util/InputUtils.hpp"

#include <cstdio>

namespace game {

UiContext GameContext::ui() const {
    // The general context comes from the controller; the input is added here, as the app holds it.
    UiContext ui = UiContext::of(controller);
    ui.input = &app.input();
    return ui;
}
engine::Storage& GameContext::storage() const { return app.storage(); }
engine::Input& GameContext::input() const { return app.input(); }
engine::Renderer& GameContext::renderer() const { return app.renderer(); }
const engine::Resources& GameContext::resources() const { return app.resources(); }

GameScene& GameScene::Build(engine::App& app) { return Build(app, Options{}); }

GameScene& GameScene::Build(engine::App& app, Options options) {
    engine::Node& node = app.scene().root().addChild("game");
    node.rect().stretch();
    return node.addComponent<GameScene>(app, std::move(options));
}

// Only stores what awake needs; the nodes and the controller are built there.
GameScene::GameScene(engine::App& app, Options options)
    : app_(app), options_(std::move(options)), i18n_(std::make_unique<I18n>(app.resources())),
      audioLibrary_(app.resources()) {}

GameScene::~GameScene() {
    // The handlers set in awake capture this object, so the app must not keep them once it is
    // gone. The last line gives Services back the table that awake replaced.
    app_.input().unhandledKey = nullptr;
    app_.onQuitRequested.removeListener(quitListener_);
    app_.onEnterBackground.removeListener(backgroundListener_);
    Services::exchange(previousI18n_);
}

void GameScene::awake() {
    using namespace engine::ui;
    InitEnvironmentDefaults::EnsureLoaded();
    // Done before the controller and the screens are built, so that what they look up through
    // Services comes from this scene's table.
    previousI18n_ = Services::exchange(i18n_.get());
    app_.renderer().clearColor = palette::teal;
    InputUtils::Attach(app_.scene(), app_.input());

    controller_ = &node().addComponent<TitleController>(app_.storage(), *i18n_);
    controller_->WriteSavesInBackground();
    controller_->LoadStartUpFiles();
    TitleController::Instance = controller_;
    // The window is remembered first, while its size can still be read.
    controller_->quitApplication = [this] {
        RememberWindow();
        app_.quit();
    };
    controller_->LoadGameSettings();
    controller_->CheckTutorialSettings();
    // A language given in the options wins over the one from the settings. It is set before the
    // title and the screens are built; if its table does not load, the start goes on with just a
    // log line.
    if (!options_.language.empty() && options_.language != i18n_->Language) {
        controller_->NewSettings["language"] = options_.language;
        i18n_->Language = options_.language;
        if (!i18n_->Reload()) engine::Log::errorf("GameScene: no table for language ", options_.language);
    }
    buildServices();

    // Needs the settings loaded above, as the size and the full-screen choice are read from
    // NewSettings.
    restoreWindow();

    build(node(), "audio").with<Music>(app_.mixer(), audioLibrary_).bind(music_);
    controller_->music = *music_;
    const GameSettings& settings = controller_->settings;
    // The sliders' saved percentages go to the mixer before anything plays. The controller keeps
    // the levels in dB that come back for the master and the effects; false leaves out the effects
    // preview.
    controller_->topVolume = music_->ApplyMasterVolume(settings.masterVolume);
    music_->ApplyMusicVolume(settings.musicVolume);
    music_->ApplySpeechVolume(settings.speechVolume);
    controller_->effectVolume = music_->ApplyEffectVolume(settings.effectVolume, false);

    // The context holds references, so the controller and the music have to exist by now, and the
    // builders below need it in turn.
    context_ = std::unique_ptr<GameContext>(new GameContext{app_, *this, *controller_, *i18n_, *music_});
    levelView_ = std::make_unique<SceneLevelView>(*controller_);
    // The controller gets a plain pointer here, as it does for the tutorial screens; the objects
    // belong to this scene.
    controller_->levelView = levelView_.get();
    tutorialScreens_ = std::make_unique<TutorialScreens>(*controller_);
    controller_->tutorialScreens = tutorialScreens_.get();

    // Before the row, so that the row's shared dialogs draw above the title too.
    buildFrontEnd();
    ScreenContainer* container = nullptr;
    build(node(), "screens").stretch().with<ScreenContainer>().bind(screens_).bind(container);
    controller_->masterScreenContainer = *container;
    buildScreens(*screens_);
    buildDialogs(*screens_);
    // Last, so that it is drawn above everything.
    if (services_.mail) bugReporter_ = BugReporter::Create(node(), context(), *services_.mail);

    // Quitting saves the window and the level, going to the background only the level.
    quitListener_ = app_.onQuitRequested.addListener([this] {
        RememberWindow();
        KeepLevelInProgress();
    });
    backgroundListener_ = app_.onEnterBackground.addListener([this] { KeepLevelInProgress(); });
    // Over everything else.
    fpsCounter_ = FPSCounter::Create(node(), &app_.pacer());
    // The counter is built even when hidden, so that F3 can bring it up later.
    fpsCounter_->node().setActive(app_.options().showFps);
    app_.input().unhandledKey = [this](const engine::KeyEvent& key) { onUnhandledKey(key); };
    // Swipes and the arrow keys end in the same controller call, the keys by way of
    // MoveToNeighbour.
    app_.input().swipes().addListener(*this, [this](const engine::Swipe& swipe) { controller_->SwipeDetected(swipe.delta); });
}

// The title alone has nothing to keep.
void GameScene::KeepLevelInProgress() {
    // One message or none counts as no level in progress, and gameOverSwipeBlock also keeps the
    // save file from being written.
    if (controller_->messages.size() <= 1 || controller_->gameOverSwipeBlock) return;
    engine::Log::info("GameScene: the app may end - the level in progress is saved");
    controller_->WriteSaveFile();
    // Saves are written in the background, so the app could end before this one is on disk without
    // the flush.
    controller_->FlushSaves();
}

// Background writes report their results here, once per frame.
void GameScene::update(float) { controller_->ReportSaveWrites(); }

void GameScene::start() {
    // NewGameStart reads this flag to tell whether the title can have been on screen yet.
    started_ = true;
    // A level started before the first frame (the tests' direct way in) skips the logo and the title.
    if (options_.startUp && !levelStarted_) controller_->startRoutine(controller_->LogoStart());
}

// The services of services.json (none configured: events are only logged, no bug reports); the
// analytics queue starts reading its file in the background now, before the first frame.
void GameScene::buildServices() {
    // Kept in a member, as awake needs the mail entry later to build the bug reporter.
    services_ = ServicesConfig::Load(app_.storage());
    // Stays null without an analytics entry; the controller is created all the same, so the
    // tracking calls need no second path.
    std::unique_ptr<AnalyticsSink> sink;
    if (services_.analytics) sink = std::make_unique<AnalyticsQueue>(app_.storage(), *services_.analytics);
    controller_->analyticsController = node().addComponent<AnalyticsController>(*controller_, std::move(sink));
    controller_->appAnalyticsController = node().addComponent<AppAnalyticsController>(*controller_);
}

// The title and the dialogs before it, in a container of their own: the title is no neighbour of
// the game's row, and the row draws nothing until a level starts.
void GameScene::buildFrontEnd() {
    ScreenContainer* front = nullptr;
    engine::ui::build(node(), "frontEnd").stretch().with<ScreenContainer>().bind(front);
    frontEnd_ = *front;
    TitleScreen& title = TitleScreen::Create(front->node(), context());
    controller_->titleScreen = title;
    title.selectCharacterScreen = SelectCharacterScreen::Create(front->node(), context());
    // NewGameStart clears this default when a level starts, and ShowTitle sets it again.
    front->defaultScreen = title;
    controller_->levelSelectionModal = LevelSelectionModal::Create(front->node(), context());
    controller_->gdprModal = GDPRModal::Create(front->node(), context());
    controller_->languageModal = LanguageModal::Create(front->node(), context());
    controller_->creditsModal = CreditsModal::Create(front->node(), context());
    title.creationInfoModal = CreationInfoModal::Create(front->node(), context());
    // The title and the character selection share one info dialog, so it is handed over once both
    // exist.
    title.selectCharacterScreen->UseInfoModal(*title.creationInfoModal);
    controller_->logoModal = LogoModal::Create(front->node(), &context().renderer().textures());
}

// One line per screen, in row order (left to right):
//     controller_->codingScreen = CodingScreen::Create(screens, context());
// The room, where a level opens, also becomes the container's default screen.
void GameScene::buildScreens(engine::Node& screens) {
    controller_->codingScreen = CodingScreen::Create(screens, context());
    controller_->messagesFilteringScreen = MessagesFilteringScreen::Create(screens, context());
    // This screen becomes the row's default in NewGameStart and stops being so in ShowTitle.
    controller_->littleHumanScreen = LittleHumanScreen::Create(screens, context());
    controller_->laptopScreen = LaptopScreen::Create(screens, context());
}

// The dialogs shared by the screens, after them so that they are drawn above them; a dialog of the
// game joins here the same way.
void GameScene::buildDialogs(engine::Node& screens) {
    const UiContext ui = context_->ui();
    controller_->messageModal = MessageConfirmModal::Create(screens, "messageModal", ui);
    controller_->messageModalWhite = MessageConfirmModal::Create(screens, "messageModalWhite", ui, MessageConfirmModal::Style::White);
    controller_->warningModal = WarningModal::Create(screens, "warningModal", ui);
    // The same dialog class serves both endings; the last argument tells the won one from the
    // failed one.
    controller_->gameOverModalWin = GameOverModal::Create(screens, "gameOverModalWin", context(), true);
    controller_->gameOverModalFail = GameOverModal::Create(screens, "gameOverModalFail", context(), false);
    controller_->motherOfHensModal = MotherOfHensModal::Create(screens, context());
    controller_->settingsModal = SettingsModal::Create(screens, context());
    controller_->gameDifficultyModal = GameDifficultyModal::Create(screens, context());
    controller_->restartLevelModal = RestartLevelModal::Create(screens, context());
    controller_->nodeDescriptionAndValueSelectionModal =
        NodeDescriptionAndValueSelectionModal::Create(screens, "nodeDescriptionAndValueSelectionModal", ui);
    CodexModal& codex = CodexModal::Create(screens, "codexModal", ui, *controller_);
    controller_->codexModal = codex;
    // The listener holds a Ref, not a pointer, and does nothing once the codex is gone. It runs at
    // each level start, whatever the level's number.
    onLevelStart.addListener([codex = engine::Ref<CodexModal>(codex)](int) {
        if (codex) codex->RestoreMedals();
    });
    ConnectCodingPanels(*controller_, ui);
    // The tutorial speaks above everything: its page, then its callout and the swipe hint.
    controller_->tutorialMessageModal = TutorialMessageModal::Create(screens, ui, *controller_);
    controller_->tutorialInstructionModal = TutorialInstructionModal::Create(screens, *controller_, ui.input);
    controller_->tutorialSwipeModal = TutorialSwipeModal::Create(screens, *controller_);
    // This dialog asks several different questions; contextKey tells which one the answer belongs
    // to, so an "ok" alone is not enough to act on.
    controller_->messageModal->onAction.addListener([this](const std::string& answer) {
        if (answer == "ok" && controller_->messageModal->contextKey == "exitIntroTutorial") controller_->QuitIntroTutorial();
    });
    // Leaving a level or the intro tutorial, once confirmed, ends its analytics timer.
    controller_->messageModal->onAction.addListener([this](const std::string& answer) {
        TitleController& c = *controller_;
        AnalyticsController* analytics = c.analyticsController.get();
        // Another answer than "ok" means the player stays, so the timer runs on.
        if (answer != "ok" || !analytics) return;
        using P = AnalyticsController::ParamNames;
        const std::string& key = c.messageModal->contextKey;
        if (key == "exitGame") {
            // The timer's name has to match the one trackLevelStart starts.
            analytics->TrackTimerEvent("level_quit", AnalyticsController::EventNames::LEVEL_QUIT,
                                       {{P::LEVEL_ID, std::to_string(c.level)}, {P::LEVEL_DAY, std::to_string(c.levelDay)}});
        } else if (key == "exitIntroTutorial") {
            analytics->TrackTimerEvent("tutorial_quit", AnalyticsController::EventNames::TUTORIAL_QUIT,
                                       {{P::TUTORIAL_STEP, std::to_string(c.tutorialStep)}});
        }
    });
    ProfileScreenModal& profile = ProfileScreenModal::Create(screens, ui, *controller_);
    controller_->profileScreenModal = profile;
    // The screens have to be built before this, as it listens to the coding screen.
    controller_->codingScreen->onProfile.addListener([profile = engine::Ref<ProfileScreenModal>(profile)] {
        if (profile) profile->Activate(false);
    });
    // Placed under the game's node, not in the row with the dialogs.
    LevelFlow::Create(node(), context());
}

// "level_start" and its "level_quit" timer: a level started outside the intro tutorial, or a save continued.
void GameScene::trackLevelStart() {
    AnalyticsController* analytics = controller_->analyticsController.get();
    if (!analytics) return;
    using P = AnalyticsController::ParamNames;
    analytics->StartTimer("level_quit");
    // Level and day are read at the moment of the call, so it belongs after the level's state is
    // set; Continue calls it once the save is loaded.
    analytics->TrackEvent(AnalyticsController::EventNames::LEVEL_START,
                          {{P::LEVEL_ID, std::to_string(controller_->level)}, {P::LEVEL_DAY, std::to_string(controller_->levelDay)}});
}

void GameScene::restoreWindow() {
    engine::Display& display = app_.display();
    SettingsMap& settings = controller_->NewSettings;
    // A width given in the app's options takes precedence over the remembered size, and a headless
    // run has no window to resize.
    if (!display.headless() && app_.options().width == 0) {
        int width = 0, height = 0;
        const std::string& size = settings["window_size"];
        const engine::Vec2 screen = display.screenSize();
        // "1280x720" yields two numbers and is used if the screen is at least that large. "1280"
        // yields only one, and "300x200" is under the minimum width of 320, so both leave the
        // window as it is.
        if (std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2 && width >= 320 && height >= 200 &&
            width <= screen.x && height <= screen.y) {
            display.setWindowed(width, height);
        } else {
            engine::Log::errorf("GameScene: the remembered window size '", size, "' does not fit - the window keeps its size");
        }
    }
    // Checked apart from the size, so it also applies when the size was refused or given in the
    // options.
    if (settings["full_screen"] == "true") display.setFullScreen(true);
}

void GameScene::RememberWindow() {
    engine::Display& display = app_.display();
    SettingsMap& settings = controller_->NewSettings;
    settings["full_screen"] = display.fullScreen() ? "true" : "false";
    // A headless run leaves the remembered size as it was.
    if (!display.headless()) {
        const engine::Vec2 size = display.windowedSize();
        // Whole numbers joined by an x, such as 1280x720, the form that restoreWindow parses.
        settings["window_size"] = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    }
    if (!controller_->WriteGameSettings()) engine::Log::error("GameScene: the window's size could not be saved");
}

void GameScene::PlayLevel(int level) {
    // Turned off before the common start, which asks several times whether the intro tutorial
    // runs.
    controller_->NewSettings["tutorials"] = "false";
    NewGameStart(level);
}

void GameScene::NewGameStart(int level) {
    engine::Log::infof("GameScene: level start | level: ", level);
    TitleController& c = *controller_;
    // Set before anything else, so that start does not open the logo over a level begun before the
    // first frame.
    levelStarted_ = true;
    if (ScreenContainer* front = frontEnd_.get()) front->defaultScreen = {};
    // Before the first frame the title never showed: it goes at once.
    if (TitleScreen* title = c.titleScreen.get()) {
        title->Deactivate(!started_, true);
        title->LetSceneryGo();
    }
    // The room becomes the default before it is activated on the next line.
    if (ScreenContainer* row = c.masterScreenContainer.get()) row->defaultScreen = c.littleHumanScreen;
    levelView_->ActivateRoom(false, true);
    // The controller's state is reset first, then the room, and only then are the listeners told,
    // so they find the new level in place.
    c.ResetLevelState(level);
    levelView_->roomLayers().ResetRoom();
    onLevelStart.invoke(level);
    // Level -1 comes from Continue, which tracks the start itself once the real level and day are
    // loaded.
    if (level != -1 && !c.IntroTutorialRuns()) trackLevelStart();
    c.StartIntroTutorialIfRunning();
    if (c.NewSettings["music"] == "true") {
        const int track = c.IntroTutorialRuns() ? 1 : 2;
        // Track 1 goes with the intro tutorial, track 2 with other levels. A negative number means
        // no music has started yet, so it fades in from silence; the right track, if already on,
        // plays on without a break.
        if (music_->track < 0) music_->MusicStart(track, -1);
        else if (music_->track != track) music_->SwapTrack(track);
    }
    c.UpdateGameState();
}

bool GameScene::saveLoads() { return controller_->SaveLoads(); }

bool GameScene::Continue() {
    TitleController& c = *controller_;
    const TitleController::SavedGame saved = c.SavedGameState();
    // Without a save nothing has been touched yet, so the title stays as it is.
    if (saved == TitleController::SavedGame::none) return false;
    if (saved == TitleController::SavedGame::weekEnded) {
        // What a won week's "next" offers: the level selection, the next level marked.
        engine::Log::info("GameScene: the saved week has ended - the level selection instead");
        LevelSelectionModal* selection = c.levelSelectionModal.get();
        if (selection) selection->Activate(false);
        // Opening the level selection counts as success; the result is false only if that dialog
        // does not exist.
        return selection != nullptr;
    }
    c.NewSettings["tutorials"] = "false";
    // The fresh start comes before the load, since its reset would otherwise wipe what the save
    // brings back.
    NewGameStart(-1);
    if (!c.LoadSaveFile()) return false;
    if (RestartLevelModal* card = c.restartLevelModal.get()) card->startRoutine(card->ActivateForContinue());
    c.RestoreGameStateAfterLoad();
    // After the load, so the event carries the level and day of the save and not the -1 of the
    // start above.
    trackLevelStart();
    levelView_->ActivateRoom(true, false);
    engine::Log::infof("GameScene: continued | level: ", c.level, " | day: ", c.levelDay, " | messages: ",
                       c.messagesLoadedCount);
    return true;
}

void GameScene::ShowTitle(bool titleMusic) {
    TitleController& c = *controller_;
    engine::Log::infof("GameScene: back to the title | level: ", c.level, " | day: ", c.levelDay);
    // Undoes what NewGameStart set, before the row's screens are closed.
    if (ScreenContainer* row = c.masterScreenContainer.get()) row->defaultScreen = {};
    // The row draws above the title: every screen of it goes, a running slide finished first.
    for (SwitchableScreen* screen : {static_cast<SwitchableScreen*>(c.codingScreen.get()),
                                     static_cast<SwitchableScreen*>(c.messagesFilteringScreen.get()),
                                     static_cast<SwitchableScreen*>(c.littleHumanScreen.get()),
                                     static_cast<SwitchableScreen*>(c.laptopScreen.get())}) {
        // Screens that do not exist or are not open are passed over.
        if (!screen || !screen->activatedInspectorInfo) continue;
        screen->Deactivate(false, false);
        // The first call may only finish a slide that was still running; if the screen is open
        // after it, this one closes it at once.
        if (screen->activatedInspectorInfo) screen->Deactivate(true, false);
    }
    // The level's dialogs go with it: they would hold the title's buttons.
    if (WarningModal* warning = c.warningModal.get(); warning && warning->Activated == true) {
        warning->Deactivate(false);
        // The same two steps as for the screens: a normal close, then an immediate one if the
        // dialog is still up.
        if (warning->Activated == true) warning->Deactivate(true);
    }
    levelView_->closeTutorialInstruction();
    if (TitleScreen* title = c.titleScreen.get()) {
        // The title becomes the front container's default again before it is activated.
        if (ScreenContainer* front = frontEnd_.get()) front->defaultScreen = *title;
        title->Activate(false, false);
        if (!title->activatedInspectorInfo) title->Activate(true, false);
    }
    // Track 0 is the title's music; if it is already on, it plays on. A caller that wants the
    // present music kept passes false for titleMusic.
    if (titleMusic && c.NewSettings["music"] == "true" && music_->track != 0) {
        if (music_->track < 0) music_->MusicStart(0, -1);
        else music_->SwapTrack(0);
    }
}

// A swipe to the left has a negative x, so true gives (-1, 0), and the controller treats it like a
// real swipe.
void GameScene::MoveToNeighbour(bool swipeLeft) { controller_->SwipeDetected({swipeLeft ? -1.f : 1.f, 0}); }

void GameScene::onUnhandledKey(const engine::KeyEvent& key) {
    // Combinations with Ctrl, Alt or the system key are left alone; Shift is not in the mask, so
    // Shift+F3 works like F3.
    if (key.modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;
    if (key.key == SDLK_F3 && fpsCounter_) fpsCounter_->Toggle();
    if (key.key == SDLK_F8) {
        // There is no reporter when the services have no mail entry, and F8 then does nothing.
        if (BugReporter* reporter = bugReporter_.get()) reporter->OpenForm();
    } else if (key.key == SDLK_RIGHT || key.key == SDLK_PAGEDOWN) MoveToNeighbour(true);
    else if (key.key == SDLK_LEFT || key.key == SDLK_PAGEUP) MoveToNeighbour(false);
}

} // namespace game
