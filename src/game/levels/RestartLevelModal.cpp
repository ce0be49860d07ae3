/*
 * Shows the picture and title of the controller's level for a moment, then closes by itself. The
 * cards and the title are created once in awake, and ShowLevelCard switches between them. The two
 * routines each call it before Activate, so the right card is in place when the dialog opens; they
 * differ in what they wait for and in whether the room is activated.
 */
#include "game/levels/RestartLevelModal.hpp"

#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"

#include <algorithm>
#include <string>

namespace game {
namespace {
using namespace engine::ui;
}

RestartLevelModal& RestartLevelModal::Create(engine::Node& parent, const GameContext& context) {
    RestartLevelModal* modal = nullptr;
    build(parent, "restartLevelModal").stretch().with<RestartLevelModal>(context.controller, context.ui()).bind(modal);
    return *modal;
}

RestartLevelModal::RestartLevelModal(TitleController& controller, UiContext ui)
    : Modal(std::move(ui)), controller_(controller) {}

void RestartLevelModal::awake() {
    Modal::awake();
    addBackdrop();
    build(node(), "levels").anchor(Center).at(0, 60).size(640, 400).children([&](engine::Node& cards) {
        for (int k = 1; k <= 5; ++k) {
            // The cards are stacked in the same area and start inactive, so none shows until
            // ShowLevelCard picks one.
            build(cards, "card" + std::to_string(k)).stretch().with<engine::Image>("Images/levels/card-" + std::to_string(k))
                .active(false).bind(levels[static_cast<size_t>(k - 1)]);
        }
    });
    TeskText& title = TeskText::Create("$0", std::vector<std::string>{""}, node(), "levelText");
    title.setFontSize(64);
    title.setBold(true);
    title.setWrapping(true);
    title.setAlignment(engine::TextAlign::Center);
    title.verticalAlign = engine::VerticalAlign::Middle;
    title.color = palette::highlight;
    title.node().rect().anchorAt(engine::ui::Center);
    title.node().rect().anchoredPosition = {0, -250};
    title.node().rect().sizeDelta = {1500, 170};
    levelText = title;
}

void RestartLevelModal::ShowLevelCard() {
    const int level = std::clamp(controller_.level, 1, 5);
    for (size_t i = 0; i < levels.size(); ++i) {
        // The index is one below the level: level 3 activates levels[2], named "card3", and
        // deactivates the other four.
        if (engine::Node* card = levels[i].get()) card->setActive(static_cast<int>(i) == level - 1);
    }
    if (TeskText* text = levelText.get()) {
        text->TemplateText("t(critical.levels.0" + std::to_string(level) + ")");
    }
}

engine::Routine RestartLevelModal::ActivateForContinue() {
    // The level is read only after this frame, so a value set during the current frame still
    // counts.
    co_await engine::nextFrame();
    ShowLevelCard();
    Activate(false);
    co_await engine::wait(LoadingDelay);
    Deactivate(false);
}

engine::Routine RestartLevelModal::DelayedActivate(float initDelay) {
    // The card is chosen before the delay, so a level changed during the wait does not alter it.
    ShowLevelCard();
    co_await engine::wait(initDelay);
    Activate(false);
    co_await engine::wait(LoadingDelay);
    // The room is activated before the card starts to close, so it is already there underneath.
    if (LittleHumanScreen* room = controller_.littleHumanScreen.get()) room->Activate(false, true);
    Deactivate(false);
}

} // namespace game
