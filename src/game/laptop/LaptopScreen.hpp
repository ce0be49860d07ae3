#pragma once
// Hugo's laptop: every message he saw and every blog post he wrote, newest on top, under the
// level's profile; each entry opens its full text. The leftmost game screen but one: a right swipe
// (or its exit button) goes back to the room.
#include "game/ui/SwitchableScreen.hpp"

#include <string>
#include <vector>

namespace engine {
class Image;
class ScrollView;
} // namespace engine

namespace game {

class MessageFullTextModal;
class TeskText;
class TextButton;
class TitleController;
struct GameContext;

// One entry of the laptop.
struct LaptopMessageObjectsHandle {
    // The catalogue id, or the blog id 900…905.
    int messageID = 0;
    engine::Ref<engine::Node> entry;
    engine::Ref<engine::Image> mainImage, emoteImage;
    engine::Ref<TeskText> headlineText, authorText, firstlineText, comment01Text;
};

class LaptopScreen : public SwitchableScreen {
public:
    LaptopScreen(UiContext ui, TitleController& controller);

    engine::Ref<TextButton> exitButton, tutorialButton;
    engine::Ref<TeskText> profileName;
    engine::Ref<engine::ScrollView> messagesScroll;
    // The entries in the order they were made (the newest is shown on top).
    std::vector<LaptopMessageObjectsHandle> messageLists;
    engine::Ref<MessageFullTextModal> fullTextPopUp;
    int fp_repeat = 1, fp_repeat_max = 3;

    // A seen message (its position in `messages`, blog -1) or a blog post (-1, its id).
    void CreateLaptopMessage(int messageOrderOfAppearance, int blogID);
    void Activate(bool instant, bool swipeLeft) override;
    // A right swipe (not left) goes back to the room.
    void SwipeToNextScreen(bool swipeLeft);
    void KillTweensOnExit();
    bool fullTextOpen() const;
    // A level starts or continues: no entries, the level's profile.
    void ResetForLevel();

    static LaptopScreen& Create(engine::Node& screens, GameContext& game);

    // The face of a message's dominant reaction ("angry", "like", "heart", anything else balanced).
    static std::string EmotePicture(const std::string& react);

protected:
    void awake() override;

private:
    void openFullText(int id);
    // The intro tutorial's part of coming in: its callout, the room's glows, step 31's move on.
    engine::Routine delayedStart();
    engine::RoutineHandle delayedStart_;

    TitleController& controller_;
};

} // namespace game
