#pragma once
// A feed row: the card of one message (outlet picture, headline and author, views counter, the
// check box), its glow while a switched-on filter catches it, the shine as it arrives, and the
// badge that tells a withheld row (a closed lock) and a seen one below the line (an open lock)
// apart by shape as well as by colour. The round keeps each row's state (FeedRow); these draw it.
#include "engine/motion/Tween.hpp"
#include "engine/render/Graphic.hpp"
#include "game/ui/TextButton.hpp"

#include <functional>
#include <string>

namespace engine {
class Group;
class Image;
} // namespace engine

namespace game {

// The row's check box: on, Hugo will see the message; off, it is withheld (greyed, struck through).
class MessageShaderSwitch : public engine::Component {
public:
    engine::Ref<TextButton> button;
    engine::Ref<TeskText> buttonText;
    bool value = true;
    std::string textButtonPrefix = "<size=200%>";
    std::string textButtonStringOn = "$icon:checkbox_on", textButtonStringOff = "$icon:checkbox_off";
    bool usePrefix = false;
    engine::Ref<engine::Graphic> glowImage, shinyImage, elementMainImage;
    engine::Ref<TeskText> elementMainText, viewsCountText;
    // A click of the box; the owner decides (the round's toggle rules) and redraws.
    std::function<void()> onToggle;

    void UpdateGraphic();

protected:
    void start() override;
};

// The row itself: whether its check box is offered (a switched-on filter catches the message).
class MessageFilterTaggedShaderSwitch : public engine::Component {
public:
    engine::Ref<TextButton> button;
    bool value = false;
    engine::Ref<engine::Graphic> glowImage;
    engine::Ref<engine::Node> shinyImage;
    engine::Ref<TeskText> elementMainText;
    engine::Ref<engine::Graphic> elementMainImage;
    float shinyDuration = 1;
    bool noShineRunning = true;
    // Position of the row's record in `messages`.
    int messageID = -1;
    bool isOldMessage = false;
    // The glow's colour (mint while the tutorial points at the feed's filters).
    engine::Color glowColor = engine::Color::rgb(0xD5E26C);

    void UpdateGraphic();
    void ShineOnce();

private:
    engine::Routine shine();
    engine::TweenHandle pulse_, sweep_;
    engine::RoutineHandle shine_;
};

// The parts of a row, for the screen that built it.
struct MessageRowParts {
    engine::Node* row = nullptr;
    engine::Node* separator = nullptr;
    engine::Group* fade = nullptr;
    engine::Image* card = nullptr;
    engine::Image* outlet = nullptr;
    TeskText* headline = nullptr;
    engine::Image* viewsPanel = nullptr;
    TeskText* views = nullptr;
    TeskButton* fullTextButton = nullptr;
    MessageShaderSwitch* checkBox = nullptr;
    MessageFilterTaggedShaderSwitch* tagSwitch = nullptr;
    TeskText* badge = nullptr;
    engine::Node* badgeNode = nullptr;
    engine::TweenHandle pulse, fadeIn;

    // Builds the separator and then the row above it, both first in `list`, named by `id`.
    static MessageRowParts Build(engine::Node& list, int id, UiContext ui);
    // Outlet picture, headline and author (the author first in Hungarian), the views counting up
    // from 0 over `seconds` (at once for 0), faded in over `seconds` with the shine.
    void Fill(int id, bool hungarian, float seconds);
    // Below the line: withheld (the box kept, disabled) or seen (the box gone), pulsed over `seconds`.
    void RestyleAsOld(bool withheld, float seconds);
    // Both switches from the round's state of the row.
    void Draw(bool tagged, bool seen);
};

// "01", "12", "140": the id with at least two digits (scene names); three digits for catalogue keys.
std::string idName(int id);
std::string idKey(int id);

} // namespace game
