#pragma once
// The first screen after the logo: the tutorial (labelled as a new game until the tutorial has
// been completed once), a new game, continue, the settings, quit and the store page of our next game,
// over the layered dusk scenery with the title chicken. Every few seconds the window's light
// flickers and the camera glitches over the scenery; with "reduce_flicker" both only fade gently.
#include "engine/scene/Ref.hpp"
#include "game/persistence/SettingsFiles.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <random>
#include <string>
#include <vector>

namespace engine {
class Group;
class Image;
class RigPlayer;
namespace effects {
class CameraEffect;
}
} // namespace engine

namespace game {

class ColorFlickeringAnim;
class CreationInfoModal;
class SelectCharacterScreen;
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
    // Beside the store button: the information dialog and the credits.
    engine::Ref<TextButton> aboutButton, creditsButton;
    engine::Ref<CreationInfoModal> creationInfoModal;
    engine::Ref<engine::RigPlayer> chickenAnimation;
    // The window's light and the camera effect over the scenery; the glitch comes after a random
    // wait between the two delays (seconds).
    engine::Ref<engine::RigPlayer> lightEffect;
    engine::Ref<engine::effects::CameraEffect> cameraEffect;
    float minimumDelay = 2, maximumDelay = 3;
    // How long a glitch lasts, and how bright the window's light rises instead of flashing when
    // flicker is reduced.
    static constexpr float kGlitchSeconds = 1.4f;
    static constexpr float kReducedLightAlpha = 0.6f;

    // The "reduce_flicker" setting; a missing key reads as off.
    static bool ReducedFlicker(const SettingsMap& settings);
    // Offered while a slot keeps a week of the older format; opens the character select.
    engine::Ref<TextButton> olderWeeksButton;
    engine::Ref<SelectCharacterScreen> selectCharacterScreen;
    // The buttons' column and the logo, which fade while the level selection is open.
    engine::Ref<engine::Group> cgButtons, cgLogo;

    // The tutorial button's label: it reads as the new-game button until the intro tutorial has
    // been completed once.
    static std::string TutorialLabel(const SettingsMap& settings);
    // The new-game button is offered once the intro tutorial was completed.
    static bool NewGameShown(const SettingsMap& settings);
    // Continue is offered for a save once the intro tutorial was completed.
    static bool ContinueShown(const SettingsMap& settings, bool saveExists);
    // The buttons from the settings and the save state (the start-up, and whenever the title comes back).
    void RefreshButtons();

    void Activate(bool instant, bool swipeLeft) override;

    // While the logo's backdrop covers the title: the scenery's large pictures, the chicken and the
    // title's logo wait (the first frame comes sooner), then come one a frame, each rasterised on a
    // frame of its own.
    void HoldScenery();
    engine::Routine RevealScenery();
    // Left for a level: once the title is out of sight the rasters of its layered scenery go (seven
    // screen-wide pictures, most of the textures a level would otherwise hold); they come back one
    // a frame when the title is shown again.
    void LetSceneryGo();

protected:
    void awake() override;
    void start() override;
    // The window's steady flicker holds still while flicker is reduced.
    void update(float dt) override;

    // The tutorial button: the intro tutorial from its first step, after the level card.
    engine::Routine TutorialRoutine();

private:
    void buildScenery(engine::Node& screen);
    void buildButtons(engine::Node& screen);
    // The wishlist button flies off and hides; its urlbutton opens the page.
    void openStorePage();
    engine::Routine cameraGlitch();
    engine::Routine releaseSceneryOnceHidden();
    void setCamera(float chromAberr, float glitch, float flickerAlpha);

    GameContext& game_;
    TitleController& controller_;
    engine::Ref<engine::Group> lightGroup_;
    engine::RoutineHandle tutorialStart_;
    engine::Ref<ColorFlickeringAnim> windowFlicker_;
    std::minstd_rand random_{std::random_device{}()};
    std::vector<engine::Ref<engine::Image>> scenery_;
    bool sceneryLetGo_ = false;
};

} // namespace game
