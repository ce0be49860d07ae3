#include "game/tutorial/TutorialScreens.hpp"

#include "engine/effects/Pulse.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/platform/Log.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/i18n/I18n.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/ui/TextButton.hpp"

namespace game {
namespace {

// #6BE9BEFF and #D5E26CFF.
constexpr engine::Color kSwitchShadow = engine::Color::rgba(0x6BE9BEFF), kLoadShadow = engine::Color::rgba(0xD5E26CFF);

} // namespace

void TutorialScreens::showGlow(RoomGlow glow, bool shown) {
    if (LittleHumanScreen* room = controller_.littleHumanScreen.get()) room->setGlow(glow, shown);
}

bool TutorialScreens::roomHandlesClick() const {
    const LittleHumanScreen* room = controller_.littleHumanScreen.get();
    return room && room->screenClickInProgress;
}

void TutorialScreens::highlight(CodingHighlight which, bool on) {
    if (CodingScreen* coding = controller_.codingScreen.get()) coding->setTutorialHighlight(which, on);
}

void TutorialScreens::showFilterTab() {
    if (CodingScreen* coding = controller_.codingScreen.get()) coding->showFilterTab(true, false);
}

void TutorialScreens::prepareFirstFilter() {
    CodingScreen* coding = controller_.codingScreen.get();
    if (!coding) return;
    const int inSlot = coding->pool.slotNodes()[0];
    if (inSlot < 0 || inSlot >= kPoolNodeCount) {
        engine::Log::error("Tutorial: no node in the first slot to prepare the first filter");
        return;
    }
    Drop& node = coding->poolNode(inSlot);
    node.ShowType(CodingScreen::kTutorialNodeType);
    coding->SetNodeValue(node, CodingScreen::tutorialValueIndex(controller_.i18n().Language));
}

void TutorialScreens::highlightNewestFilterEntry() {
    MessagesFilteringScreen* feed = controller_.messagesFilteringScreen.get();
    engine::Node* entry = feed ? feed->lastFilterEntry() : nullptr;
    if (!entry) return;
    if (auto* glow = entry->getComponent<engine::Glow>()) glow->setEnabled(true);
    if (auto* shadow = entry->getComponent<engine::Shadow>()) {
        shadow->color = kSwitchShadow;
        shadow->setEnabled(true);
    }
    if (auto* pulse = entry->getComponent<engine::Pulse>()) pulse->play();
}

void TutorialScreens::highlightLoadButtonAfterFilter() {
    MessagesFilteringScreen* feed = controller_.messagesFilteringScreen.get();
    if (!feed) return;
    if (engine::Node* entry = feed->lastFilterEntry()) {
        if (auto* pulse = entry->getComponent<engine::Pulse>()) pulse->stop();
        if (auto* shadow = entry->getComponent<engine::Shadow>()) {
            shadow->offset = {8, 8};
            shadow->color = kLoadShadow;
        }
    }
    feed->setLoadButtonHighlight(true);
}

void TutorialScreens::hideFeedInputBlocker() {
    MessagesFilteringScreen* feed = controller_.messagesFilteringScreen.get();
    if (feed && feed->tutorialRaycastBlock) feed->tutorialRaycastBlock->setActive(false);
}

void TutorialScreens::finishOnScreens() {
    if (LaptopScreen* laptop = controller_.laptopScreen.get(); laptop && laptop->tutorialButton) {
        laptop->tutorialButton->node().setActive(true);
    }
    if (controller_.levelView) controller_.levelView->ActivateRoom(false, false);
}

} // namespace game
