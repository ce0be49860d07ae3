#pragma once
// Hugo's room, the hub screen of a level: the layered room drawn from its layer model (only the
// shown pictures, each kept only over its drawn part), Hugo's chicken friends by his kindness
// stage, the chicken pet, the days left, the buttons to the neighbouring screens, the ambient chick
// sound, and the props of the game-over scenes (popcorn, thumbs, feathers).
//
//   room (1440 x 1080, centred, clips the zoomed picture)
//     zoomFrame / zoomBG          the picture that zooms and drags (DragZoomBG, PinchZoom): background,
//                                 roomLayers (RoomLayersView), friends and the UV lamp's carrier,
//                                 chicken, light (its rig), gameOver props
//   leftButtons, rightButtons     the room's buttons beside it, with their captions
#include "engine/rig/RigPlayer.hpp"
#include "game/room/RoomLayers.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <string>

namespace engine {
class Group;
struct KeyEvent;
class Resources;
} // namespace engine

namespace game {

class ChickenPet;
class DragZoomBG;
class RoomHugoFriendsAnimations;
class TeskButton;
class TeskText;
class TitleController;
struct GameContext;
struct scoreData;

// The room's highlights that point the tutorial's way (and, at a level start, at the profile).
enum class RoomGlow { Profile, Codex, MessageScreen, Laptop };

class LittleHumanScreen : public SwitchableScreen {
public:
    // Built under `parent` (the game's screen container), closed.
    static LittleHumanScreen& Create(engine::Node& parent, const GameContext& context);

    LittleHumanScreen(TitleController& controller, const engine::Resources& resources, UiContext ui);

    // The room's look; the game's rules change it, the screen draws it.
    RoomLayers roomLayers;

    engine::Ref<TeskText> postsMeltdownText, scoreDebugText;
    engine::Ref<engine::Node> scoreDebugPanel;
    engine::Ref<TeskButton> codingScreenButton, messagesScreenButton, laptopScreenButton, codexButton, settingsButton, chickenButton,
        scoreDebugExitButton, profileButton;
    // The profile card's text (the level's "critical.main_screen.profile_NN").
    engine::Ref<TeskText> profileText;
    // Breathing halos behind the buttons they name.
    engine::Ref<engine::Node> profileScreenGlow, codexGlow, messageScreenGlow, laptopGlow;
    // Back to the title (LevelFlow answers it).
    engine::Ref<TeskButton> exitButton;
    engine::Ref<ChickenPet> chicken;
    // The pet with its shadow.
    engine::Ref<engine::Node> chickenFigure;
    engine::Ref<RoomHugoFriendsAnimations> friends;
    // The room picture's zoom, drag and shake.
    engine::Ref<DragZoomBG> zoomBG;
    engine::Ref<engine::RigPlayer> winPopcorn, winThumbsUp, failFeathers, failThumbsDown;
    // A screen button was pressed; swipes wait until the screen it opens has come in.
    bool screenClickInProgress = false;

    void Activate(bool instant, bool swipeLeft) override;
    void Deactivate(bool instant, bool swipeLeft) override;
    // A left swipe shows the laptop, a right one the feed.
    void SwipeToNextScreen(bool swipeLeft);

    // "chicsLow" while Hugo's first two kindness stages show, "chicsMid" at the third, on the voice
    // track when music is on.
    void PlayAmbientChicEffect();
    void setDaysLeft(int days);
    // The debug panel's numbers (F4 shows it): the stats after a seen message and its trigger.
    void showScoreDebug(const scoreData& score, const std::string& trigger);
    void hideChicken();
    // A new week: the chicken is back and the buttons wake (the look itself is the model's reset).
    void onLevelStart();
    // While a game-over dialog is up the buttons to the other screens and dialogs rest.
    void setGameOverButtons(bool gameOver);
    void setGlow(RoomGlow glow, bool shown);
    // The intro tutorial's first warning was put away (step 31): the laptop is next.
    void tutorialWarningClosed();
    bool glowShown(RoomGlow glow) const;

protected:
    void awake() override;
    void start() override;
    void lateUpdate(float dt) override;

private:
    void buildRoom();
    bool zoomKey(const engine::KeyEvent& key);
    // Shows the game screen `steps` places along the row (negative: to the left), entering from the
    // right when `swipeLeft`; false when there is none.
    bool showScreen(int steps, bool swipeLeft);
    // A screen button: effect 0, then the screen, with swipes held until it has come in.
    void screenButton(int steps, bool swipeLeft);
    // What the intro tutorial lets the buttons do at its step.
    void onMessagesButton();
    void onCodingButton();
    void onLaptopButton();
    void onCodexButton();
    // At the tutorial's last step the feed's glow and the callout go once the player moves on.
    void leaveTutorialEnd();
    void buildProfileCard(engine::Node& column);
    // The profile card and dialog show the level's Hugo.
    void refreshProfile();
    engine::Routine afterActivation();
    engine::Routine releaseScreenClick();

    TitleController& controller_;
    const engine::Resources& resources_;
    uint64_t friendsRevision_ = UINT64_MAX;
    // Children of this screen's node, which live as long as it.
    engine::Group *leftColumn_ = nullptr, *rightColumn_ = nullptr;
    engine::Node* daysCounter_ = nullptr;
    engine::RoutineHandle afterActivation_, screenClick_;
};

} // namespace game
