#pragma once
// Hugo's feed: the rows of the level's messages, newest on top, the load line that the round moves
// up, the load button, the list of saved filters with their switches, and the full-text pop-up of
// a row. The round (MessageRounds, on the same node) keeps the rows' state and calls this view.
//
//   MessagesFilteringScreen
//     filters: header, list (one "NN filter" entry per saved filter), feedCodingButton
//     feed: header, list (rows "NN message" and "NN separator", loadLine), loadButton
//     feedExitButton, feedTutorialButton, tutorialRaycastBlock
//     fullTextPopUp (MessageFullTextModal)
#include "game/feed/FeedView.hpp"
#include "game/feed/MessageRow.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <vector>

namespace engine {
class ScrollView;
}

namespace game {

class ButtonShaderSwitch;
class MessageFullTextModal;
class MessageRounds;
class TitleController;
struct GameContext;

class MessagesFilteringScreen : public SwitchableScreen, public FeedView {
public:
    MessagesFilteringScreen(UiContext ui, TitleController& controller);

    engine::Ref<MessageRounds> rounds;
    engine::Ref<MessageFullTextModal> fullTextPopUp;
    engine::Ref<TextButton> loadButton, exitButton, tutorialButton, codingButton;
    engine::Ref<engine::ScrollView> feedScroll, filterScroll;
    engine::Ref<engine::Node> loadLine, tutorialRaycastBlock, noFilters;
    // The feed's entry of each filter, index i for `filters[i]` (empty for a deleted one).
    std::vector<engine::Ref<engine::Node>> filterObjectsListMsgScreen;

    void Activate(bool instant, bool swipeLeft) override;
    // Left: Hugo's room; right: the coding screen.
    void SwipeToNextScreen(bool swipeLeft);
    // The entries follow the saved filters: new ones added, deleted ones removed, names and
    // colours brought up to date; each switch shows the filter's `onOffInScreen`.
    void RefreshFilterList();
    // At the tutorial's feed steps its objective again, otherwise the question whether to replay
    // the feed's tutorial.
    void OnTutorialButton();
    // A message round may not be left.
    bool roundLoading() const;
    bool fullTextOpen() const;

    // Builds the screen under `screens` (the game's master container).
    static MessagesFilteringScreen& Create(engine::Node& screens, GameContext& game);

    // --- FeedView
    float scrollPosition() const override;
    engine::TweenHandle scrollToTop(float seconds) override;
    void setScrollEnabled(bool enabled) override;
    void restyleAsOldRow(int row, bool withheld, float seconds) override;
    void openRowSpace(float seconds) override;
    void createRow(int row, int id) override;
    void fillRow(int row, int id, float seconds) override;
    void moveLoadLineUp() override;
    void setLoadButtonInteractable(bool interactable) override;
    void removeRowsOfEarlierLevel() override;
    void UpdateGraphic(int row) override;
    void setLoadButtonHighlight(bool on) override;
    void blockInputForTutorial() override;
    // The newest filter's entry, which the tutorial lights up through its Glow, Shadow and Pulse.
    engine::Node* lastFilterEntry() const;

    // The row's parts as drawn (load order), for tests and the game's harness.
    const std::vector<MessageRowParts>& rowParts() const { return rows_; }

protected:
    void awake() override;

private:
    engine::Routine delayedStart();
    void openFullText(int row);
    void buildFilterColumn(engine::Node& screen);
    void buildFeedColumn(engine::Node& screen);
    void placeLoadLine();
    // At tutorial step 24 switching the filter moves the tutorial on.
    void filterSwitchedForTutorial();

    TitleController& controller_;
    std::vector<MessageRowParts> rows_;
    // Rows from before this level's first round (an earlier level, or before a restore).
    std::vector<MessageRowParts> leftovers_;
    engine::Ref<engine::Node> rowSpace_;
    int rowsAboveLine_ = 0;
};

} // namespace game
