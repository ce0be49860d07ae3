#pragma once
// The feed's clock: the message round, in which the previous batch passes the load line (Hugo
// sees what the player did not withhold) and the next batch arrives, and the tagging that lets the
// player withhold only what a switched-on filter catches. The feed screen carries this component,
// draws its rows and forwards the load button, the filter toggles and the rows' check boxes.
#include "engine/motion/Routine.hpp"
#include "engine/motion/Tween.hpp"
#include "engine/scene/Component.hpp"
#include "game/core/HugosWeek.hpp"

#include <optional>
#include <string>
#include <vector>

namespace game {

class FeedView;
class TitleController;

// One feed row: its tag switch (`MessageFilterTaggedShaderSwitch`) and check box (`MessageShaderSwitch`).
struct FeedRow {
    int messageID = -1;        // position of the row's record in `messages`
    bool tagged = false;       // the check box is offered
    bool seen = true;          // the check box: on = Hugo will see the message
    bool isOldMessage = false; // below the line
};

class MessageRounds : public engine::Component {
public:
    // Both outlive the component: the controller lives with the scene, the view is the feed
    // screen that carries it.
    MessageRounds(TitleController& controller, FeedView& view);

    int loadMessagesBatchSize = 4;
    // Timing of a round in seconds (or a factor); every duration is one of these times `animSpeed`.
    float animSpeed = 1, scrollT = 0.5f, heightT = 0.5f, fadeT = 0.5f, nextT = 0.5f, oldFadeOutT = 0.2f,
          oldFadeOutScaleAnim = 1.1f;

    // The feed's toggle of each filter, index i for `filters[i]`: its state, or none once the
    // toggle is destroyed (a deleted filter).
    std::vector<std::optional<bool>> filterCheckBoxList;
    // Row indices of the messages that a switched-on filter catches now.
    std::vector<int> taggedMessages;
    // The rows in load order (`messageFilterTaggedSwitchList`).
    std::vector<FeedRow> rows;

    // A message round; refused while one runs. The first step runs inside this call.
    engine::RoutineHandle LoadMessages(int count, bool instant);
    bool roundRunning() const { return isRunning(round_); }
    // The load button.
    void OnLoadButton();
    // A filter toggle was switched: records it and re-tags.
    void SetFilterToggle(int index, bool on);
    // The listener of every filter toggle (its arguments are not needed).
    void toggleListener(int index, bool tagOn);
    // A row's check box was clicked.
    void ToggleCheckBox(int row);

    // After a saved game was loaded: the feed's rows rebuilt from `messages` without animation,
    // withheld rows with their box off, and the laptop's entries and blog posts in their order.
    void RestoreMessagesOnGameContinue();

    void RebuildTaggedMessages();
    void TagMessageBasedOnFilterTags(int toggle);
    // Offers the check box on every tagged row and takes it from every row no longer tagged,
    // giving the message back to Hugo; rows below the line keep what they show.
    void UpdateTaggedMessagesVisuals();

    // The row of message `id` in `level` (28 ids per level, ascending); negative for ids that are
    // not the level's own and for the placeholder.
    static int rowIndex(int id, int level);

private:
    engine::Routine round(int count, bool instant);
    // Passes the previous batch below the line, counting into `day` what Hugo saw and what not.
    engine::Routine passPreviousBatch(int count, bool instant, WeekDay& day);
    engine::Routine loadNewBatch(int count, bool instant);
    void seeMessage(const FeedRow& row, WeekDay& day);
    void fireRoomTrigger(int id, const std::optional<std::string>& trigger);
    void flipCheckBox(int row);
    float duration(float seconds, bool instant) const { return instant ? 0.f : animSpeed * seconds; }

    TitleController& controller_;
    FeedView& view_;
    engine::RoutineHandle round_;
    engine::TweenHandle scrollTween_;
};

} // namespace game
