#pragma once
// The first screen after the logo: the tutorial (labelled as a new game until the tutorial has
// been completed once), a new game, continue, the settings, quit and the store page of our next game,
// over the layered dusk scenery with the title chicken.
#include "engine/scene/Ref.hpp"
#include "game/persistence/SettingsFiles.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <string>

namespace engine {
class RigPlayer;
}

namespace game {

class TextButton;
class TitleController;
struct GameContext;

class TitleScreen : public SwitchableScreen {
public:
    static TitleScreen& Create(engine::Node& screens, GameContext& game);

    TitleScreen(UiContext ui, GameContext& game);

    // The store page the wishlist button opens (its urlbutton).
    static constexpr const char* kStorePage = "https://hugosfeed.example/next-game";

    engine::Ref<TextButton> continueGameButton, tutorialButton, newGameButton, settingsButton, quitGameButton, wishlistButton;
    engine::Ref<engine::RigPlayer> chickenAnimation;

    // The tutorial button's label: it reads as the new-game button until the intro tutorial has
    // been completed once.
    static std::string TutorialLabel(const SettingsMap& settings);
    // The new-game button is offered once the intro tutorial was completed.
    static bool NewGameShown(const SettingsMap& settings);
    // The buttons from the settings and the save state (the start-up, and whenever they change).
    void RefreshButtons();

    void Activate(bool instant, bool swipeLeft) override;

protected:
    void awake() override;
    void start() override;

private:
    void buildScenery(engine::Node& screen);
    void buildButtons(engine::Node& screen);
    // The wishlist button flies off and hides; its urlbutton opens the page.
    void openStorePage();

    GameContext& game_;
    TitleController& controller_;
};

} // namespace game
