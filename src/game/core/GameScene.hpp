#pragma once
// The running game under the app's root: the controller, the audio manager on the app's mixer,
// the translation table in the chosen language, the master screen container with the four game
// screens side by side and the shared dialogs, every reference wired into the controller.
//
//   game (GameScene, TitleController)
//     audio (Music)
//     frontEnd (ScreenContainer): TitleScreen, the level selection, the consent and language
//                                 dialogs, the logo
//     screens (ScreenContainer): CodingScreen, MessagesFilteringScreen, LittleHumanScreen,
//                                LaptopScreen in row order, then the dialogs
//
// The game opens on the title (the logo and the first-run dialogs over it); NewGameStart leaves
// it for the room.
//
// A screen joins the game by one line in GameScene::buildScreens (GameScene.cpp), in its place of
// the row: it is built under `screens` from the GameContext and stored in its controller reference;
// a dialog likewise in buildDialogs, which comes after the screens. Until a screen exists its slot
// is simply absent; the swipe rules (SwipeDetected.cpp, where a screen reports what holds a swipe
// and takes its hand-over) read an absent screen as not active and not busy.
#include "engine/audio/AudioLibrary.hpp"
#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Ref.hpp"
#include "game/core/SceneLevelView.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/ui/UiContext.hpp"

#include <memory>
#include <string>

namespace engine {
class App;
class Input;
struct KeyEvent;
class Node;
class Renderer;
class Resources;
class Storage;
} // namespace engine

namespace game {

class I18n;
class Music;
class TitleController;
class BugReporter;
class GameScene;
class ScreenContainer;
class FPSCounter;
class TutorialScreens;

// What a game screen is built from; screens keep what they need of it (everything here lives as
// long as the scene).
struct GameContext {
    engine::App& app;
    GameScene& game;
    TitleController& controller;
    I18n& i18n;
    Music& music;

    // The kit's services: the audio manager and the settings.
    UiContext ui() const;
    engine::Storage& storage() const;
    engine::Input& input() const;
    engine::Renderer& renderer() const;
    const engine::Resources& resources() const;
};

class GameScene : public engine::Component {
public:
    struct Options {
        // The table to use; empty: the language of the settings file.
        std::string language;
        // The logo and the first-run dialogs at the first frame, unless a level was started by then.
        bool startUp = true;
    };

    // Builds the whole game under the app's root; it lives as long as the scene.
    static GameScene& Build(engine::App& app, Options options);
    static GameScene& Build(engine::App& app);

    GameScene(engine::App& app, Options options);
    ~GameScene() override;

    GameContext& context() { return *context_; }
    TitleController& controller() const { return *controller_; }
    // The master container's node: the four screens and the shared dialogs.
    engine::Node& screens() const { return *screens_; }

    // The level button's path into a level: the tutorials off, then NewGameStart.
    void PlayLevel(int level);
    // The level start: the state reset (`level` -1 keeps the level and loads no round), every
    // screen resets its view (onLevelStart; the feed starts the first round at once unless the
    // level is -1), the level's music, then the game state evaluated once.
    void NewGameStart(int level);
    // The title's continue button: whether there is a saved game to continue, and continuing it
    // (the tutorials off, the level reset without a round, the save loaded and every screen
    // restored, the room shown); a saved week that ended opens the level selection instead. False,
    // with nothing changed, when the save cannot be continued.
    bool saveLoads();
    bool Continue();
    // Raised by NewGameStart after the state reset, with its `level` argument.
    engine::Event<int> onLevelStart;

    // Before the app may end (a quit from outside, the background, the settings' save and quit):
    // the level in progress is saved, and the save written before this returns.
    void KeepLevelInProgress();

    // The window's size and full-screen choice into the settings, saved for the next run (a
    // headless run has no window of its own: only the choice).
    void RememberWindow();
    // The title screen over the game: the level's screens, an open warning and the tutorial's
    // pointer go, the title's buttons are refreshed and, with `titleMusic` and music on, the
    // title's track comes back.
    void ShowTitle(bool titleMusic);

    // A move to the neighbouring screen as a swipe would make it (the keyboard and the screens'
    // navigation buttons): `swipeLeft` brings in the screen to the right.
    void MoveToNeighbour(bool swipeLeft);

protected:
    void awake() override;
    // The start-up's logo sequence (Options::startUp).
    void start() override;
    void update(float dt) override;

private:
    // Left/PageUp and Right/PageDown, when no control used them, move between the screens; F3
    // shows or hides the frame-rate readout; F8 opens the bug report.
    void onUnhandledKey(const engine::KeyEvent& key);
    void buildScreens(engine::Node& screens);
    void buildDialogs(engine::Node& screens);
    void buildFrontEnd();
    void buildServices();
    void trackLevelStart();
    // The window as the settings remember it, unless the command line gave a size.
    void restoreWindow();

    engine::App& app_;
    Options options_;
    std::unique_ptr<I18n> i18n_;
    I18n* previousI18n_ = nullptr;
    engine::AudioLibrary audioLibrary_;
    TitleController* controller_ = nullptr;
    Music* music_ = nullptr;
    engine::Node* screens_ = nullptr;
    std::unique_ptr<GameContext> context_;
    std::unique_ptr<SceneLevelView> levelView_;
    std::unique_ptr<TutorialScreens> tutorialScreens_;
    int quitListener_ = 0, backgroundListener_ = 0;
    engine::Ref<ScreenContainer> frontEnd_;
    ServicesConfig services_;
    engine::Ref<FPSCounter> fpsCounter_;
    engine::Ref<BugReporter> bugReporter_;
    bool levelStarted_ = false;
    bool started_ = false;
};

} // namespace game
