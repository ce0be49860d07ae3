#pragma once
// The level's screens as recording fakes, and a level played in a scene of its own: the controller
// over the shipped English table, the feed's round component and both fakes, stepped at 1/120 s.
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/Records.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/FeedView.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/i18n/I18n.hpp"
#include "game/room/RoomLayers.hpp"
#include "support/TempFolder.hpp"

#include "game/filters/FilterRules.hpp"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// Every call as one line of text ("warning w_03", "gameOver fail GOParanoia").
class RecordingLevelView : public game::LevelView {
public:
    game::RoomLayers room;
    std::vector<std::string> calls;

    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    size_t count(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    game::RoomLayers& roomLayers() override { return room; }
    void ActivateRoom(bool instant, bool swipeLeft) override {
        record("ActivateRoom ", instant ? "instant" : "animated", swipeLeft ? " left" : " right");
    }
    void setDaysLeft(int days) override { record("daysLeft ", days); }
    void showScoreDebug(const game::scoreData&, const std::string& trigger) override { record("scoreDebug ", trigger); }
    void hideChicken() override { record("hideChicken"); }
    void CreateLaptopMessage(int position, int blogID) override { record("laptop ", position, " ", blogID); }
    void showWarning(const std::string& key) override { record("warning ", key); }
    void showGameOver(bool win, const std::string& key) override { record("gameOver ", win ? "win " : "fail ", key); }
    void closeTutorialInstruction() override { record("closeTutorialInstruction"); }
    void showTutorialMessage(const std::string& key) override { record("tutorialMessage ", key); }
    void showTutorialInstruction(const std::string& key) override { record("tutorialInstruction ", key); }
    void requestTutorialInstruction(float delay) override { record("requestTutorialInstruction ", delay); }
    void playSwipeHint(bool swipeLeft) override { record("swipeHint ", swipeLeft ? "left" : "right"); }
    void TrackTimerEvent(const std::string& timer, const std::string& eventName,
                         const EventParameters& parameters) override {
        std::string line = "track " + timer + " " + eventName;
        for (const auto& [name, value] : parameters) line += " " + name + "=" + value;
        calls.push_back(line);
    }

private:
    template <typename... Args> void record(const Args&... args) {
        std::ostringstream line;
        (line << ... << args);
        calls.push_back(line.str());
    }
};

// The feed screen: a scroll position that a tween brings to the top, and every row call recorded.
class RecordingFeedView : public engine::Component, public game::FeedView {
public:
    float scroll = 0;
    bool scrollEnabled = true;
    bool loadButtonInteractable = true;
    std::vector<std::string> calls;

    float scrollPosition() const override { return scroll; }
    engine::TweenHandle scrollToTop(float seconds) override {
        calls.push_back("scrollToTop");
        return engine::tween::value(*this, scroll, 0, seconds, [this](float y) { scroll = y; });
    }
    void setScrollEnabled(bool enabled) override { scrollEnabled = enabled; }
    void restyleAsOldRow(int row, bool withheld, float) override {
        calls.push_back("old " + std::to_string(row) + (withheld ? " withheld" : " seen"));
    }
    void openRowSpace(float) override { loadButtonInteractable = false; }
    void createRow(int row, int id) override { calls.push_back("create " + std::to_string(row) + " " + std::to_string(id)); }
    void fillRow(int, int, float) override {}
    void moveLoadLineUp() override {}
    void setLoadButtonInteractable(bool interactable) override { loadButtonInteractable = interactable; }
    void removeRowsOfEarlierLevel() override { calls.push_back("removeRowsOfEarlierLevel"); }
    void UpdateGraphic(int row) override { calls.push_back("graphic " + std::to_string(row)); }
    void setLoadButtonHighlight(bool on) override { calls.push_back(on ? "highlight on" : "highlight off"); }
    void blockInputForTutorial() override { calls.push_back("blockInput"); }
};

inline game::I18n& englishTable() {
    static game::I18n table(engine::Resources({HF_SOURCE_DIR "/assets"}));
    return table;
}

// A level in progress with its screens faked. The intro tutorial is done unless a test says otherwise.
struct LevelRig {
    static constexpr float kStep = 1.f / 120;

    TempFolder data;
    engine::Scene scene;
    RecordingLevelView level;
    game::TitleController& controller;
    RecordingFeedView& feed;
    game::MessageRounds& rounds;

    explicit LevelRig(game::I18n& table = englishTable())
        : controller(scene.root().addChild("controller").addComponent<game::TitleController>(
              engine::Storage(data.path()), table)),
          feed(scene.root().addChild("feed").addComponent<RecordingFeedView>()),
          rounds(feed.node().addComponent<game::MessageRounds>(controller, feed)) {
        controller.levelView = &level;
        controller.NewSettings["intro_tut_done"] = "true";
    }

    // A level's start: the state reset, the room reset, the update of a fresh level, the first round at once.
    void startLevel(int number) {
        controller.ResetLevelState(number);
        level.room.ResetRoom();
        controller.UpdateGameState();
        rounds.LoadMessages(rounds.loadMessagesBatchSize, true);
        runUntilRoundEnds();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.step(kStep);
    }
    // False when the round did not end within a minute of game time.
    bool runUntilRoundEnds() {
        for (int i = 0; i < 120 * 60 && rounds.roundRunning(); ++i) scene.step(kStep);
        return !rounds.roundRunning();
    }
    void run(float seconds) { step(static_cast<int>(seconds / kStep + 0.5f)); }

    // A filter of these tags, switched on in the feed.
    int addFilter(std::vector<std::string> tags) {
        auto filter = std::make_shared<game::filterData>();
        filter->tags = std::move(tags);
        return addFilter(std::move(filter));
    }
    int addFilter(std::shared_ptr<game::filterData> filter) {
        int index = game::addFilter(controller.filters, std::move(filter));
        rounds.filterCheckBoxList.resize(controller.filters.size());
        rounds.filterCheckBoxList[static_cast<size_t>(index)] = false;
        rounds.SetFilterToggle(index, true);
        return index;
    }
    // Unticks every offered box above the line: the player withholds all that the filters catch.
    void withholdEverythingCaught() {
        for (size_t k = 0; k < rounds.rows.size(); ++k) {
            if (rounds.rows[k].tagged && rounds.rows[k].seen && !rounds.rows[k].isOldMessage) {
                rounds.ToggleCheckBox(static_cast<int>(k));
            }
        }
    }
};

} // namespace test
