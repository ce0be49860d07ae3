#pragma once
// What the intro tutorial's steps light up, prepare and put away on the game's screens, reached
// through the controller's references; a screen that is not part of the game is skipped. The
// screens own their highlights and their own tutorial checks (what a step allows).
#include "game/filters/CodingScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"

namespace game {

class TitleController;
struct MessageRowParts;

class TutorialScreens {
public:
    explicit TutorialScreens(TitleController& controller) : controller_(controller) {}

    // The room's four glows.
    void showGlow(RoomGlow glow, bool shown);
    // The room screen is handling a press of one of its screen buttons.
    bool roomHandlesClick() const;
    // A highlight of the coding screen (new filter, name field, save, node, slot).
    void highlight(CodingHighlight highlight, bool on);
    void showFilterTab();
    // The first filter in the sandbox as the tutorial asked for it: the emotion node in slot 0
    // with the value the language's pointer showed.
    void prepareFirstFilter();

    // Feed: the newest filter entry lit for its switch (glow, mint shadow, pulse), then quieted
    // for the load button (no pulse, a yellow-green shadow aside), which breathes.
    void highlightNewestFilterEntry();
    void highlightLoadButtonAfterFilter();
    void hideFeedInputBlocker();

    // The end of the tutorial on the screens: the laptop's tutorial button shown, the room entered.
    void finishOnScreens();
    // The tutorial left half way: nothing it lit or blocked stays on a screen.
    void clearOnScreens();

    // The control instruction `n` asks the player to use, as the screens hold it now (the values
    // list's row once the list is open, the newest filter's switch, a caught post's box); null when
    // the instruction names none (a swipe) or its screen has not built it yet.
    engine::Node* instructionTarget(int n) const;
    // What the player must see besides that control while instruction `n` shows (the slot a node
    // goes into, the line Load sends posts over, the caught post); null when nothing.
    engine::Node* instructionKeepClear(int n) const;

private:
    // The topmost post above the line (that the filters caught, when `caught`).
    const MessageRowParts* firstNewRow(bool caught) const;

    TitleController& controller_;
};

} // namespace game
