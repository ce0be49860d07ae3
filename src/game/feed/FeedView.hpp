#pragma once
// What the message round asks of the feed screen: scrolling, the rows' animations, the load line
// and the load button. The round owns the rows' state (MessageRounds::rows); the screen draws each
// row from it and redraws one when told.
#include "engine/motion/Tween.hpp"

namespace game {

class FeedView {
public:
    virtual ~FeedView() = default;

    // The feed list's vertical position (0 = at the top).
    virtual float scrollPosition() const = 0;
    // Tweens the list to the top over `seconds`; the round waits for the tween.
    virtual engine::TweenHandle scrollToTop(float seconds) = 0;
    virtual void setScrollEnabled(bool enabled) = 0;

    // A row of the previous batch passes the line: restyle it as an old row (withheld or seen)
    // and pulse it over `seconds` each way.
    virtual void restyleAsOldRow(int row, bool withheld, float seconds) = 0;
    // Opens the space for a new row at the top over `seconds` and makes the load button not
    // interactable.
    virtual void openRowSpace(float seconds) = 0;
    // Creates row `row` (load order, 0 = the level's first) and its separator for message `id`.
    virtual void createRow(int row, int id) = 0;
    // Fills the row from the catalogue and fades it in over `seconds`, counting its views up.
    virtual void fillRow(int row, int id, float seconds) = 0;
    // The load line passes the newest row.
    virtual void moveLoadLineUp() = 0;
    virtual void setLoadButtonInteractable(bool interactable) = 0;
    // Removes the rows the list held before this level's own (an earlier level's, or the ones
    // from before a restore).
    virtual void removeRowsOfEarlierLevel() = 0;
    // The row's tag switch or check box changed: redraw it.
    virtual void UpdateGraphic(int row) = 0;

    // --- Tutorial
    // The load button's highlight (shadow and pulse).
    virtual void setLoadButtonHighlight(bool on) = 0;
    // The feed's tutorial input block (`tutorialRaycastBlock`).
    virtual void blockInputForTutorial() = 0;
};

} // namespace game
