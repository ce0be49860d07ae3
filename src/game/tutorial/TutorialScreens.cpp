/*
 * Lights up, prepares and clears the controls the intro tutorial points at, and finds the scene
 * node behind an instruction number. The controller's step routines call the effects as the steps
 * go by, while the two instruction lookups turn a number into a node and change nothing. No screen
 * is remembered between calls: each one reads the controller's references anew, and a missing
 * screen means no effect or a null node. The feed's lookups share firstNewRow, which walks the
 * rows from the newest down.
 */
#include "game/tutorial/TutorialScreens.hpp"

#include "engine/effects/Pulse.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/platform/Log.hpp"
#include "engine/text/TextField.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessageRow.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/ValuesPanel.hpp"
#include "game/i18n/I18n.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "game/ui/TeskButton.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>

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
    // The slot holds an index into the pool, negative while it is empty; instructionTarget tests
    // the same sign for 18. The upper bound keeps poolNode from being asked for a node at
    // kPoolNodeCount or beyond.
    if (inSlot < 0 || inSlot >= kPoolNodeCount) {
        engine::Log::error("Tutorial: no node in the first slot to prepare the first filter");
        return;
    }
    Drop& node = coding->poolNode(inSlot);
    // Type and value are both set again, so the filter to be saved does not depend on what the
    // player picked. The value's index differs by language, so it is worked out at the call.
    node.ShowType(CodingScreen::kTutorialNodeType);
    coding->SetNodeValue(node, CodingScreen::tutorialValueIndex(controller_.i18n().Language));
}

void TutorialScreens::highlightNewestFilterEntry() {
    MessagesFilteringScreen* feed = controller_.messagesFilteringScreen.get();
    engine::Node* entry = feed ? feed->lastFilterEntry() : nullptr;
    if (!entry) return;
    if (auto* glow = entry->getComponent<engine::Glow>()) glow->setEnabled(true);
    if (auto* shadow = entry->getComponent<engine::Shadow>()) {
        // Set on each call, because highlightLoadButtonAfterFilter puts its own colour on the same
        // kind of shadow.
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
            // Only offset and colour change here. The shadow is not enabled, so this counts on
            // highlightNewestFilterEntry having switched it on at step 23.
            shadow->offset = {8, 8};
            shadow->color = kLoadShadow;
        }
    }
    // Outside the entry's check, so the load button lights up even when the feed has no filter
    // entry.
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

// Null when no row matches. The result points into the feed's row parts, so callers use it at once
// and keep nothing.
const MessageRowParts* TutorialScreens::firstNewRow(bool caught) const {
    const MessagesFilteringScreen* feed = controller_.messagesFilteringScreen.get();
    if (!feed || !feed->rounds) return nullptr;
    // Rows and parts are paired by index, and the loop starts from the shorter length so that
    // neither is read past its end. With 6 rows and 5 parts the body sees r from 4 down to 0; the
    // test comes before the decrement, so the unsigned counter never wraps inside it.
    const auto& rows = feed->rounds->rows;
    const auto& parts = feed->rowParts();
    // The newest is shown on top.
    for (size_t r = std::min(rows.size(), parts.size()); r-- > 0;) {
        // With `caught` false a tagged post counts too. For rows old, new tagged, new untagged,
        // the call gives index 1 when `caught` is true and index 2 when it is false.
        if (!rows[r].isOldMessage && (rows[r].tagged || !caught)) return &parts[r];
    }
    return nullptr;
}

// Complements instructionTarget: for 17 the target is the palette entry where the drag starts, so
// the slot where it ends is given here; for 25 the target is the check box, so the whole row is
// given here.
engine::Node* TutorialScreens::instructionKeepClear(int n) const {
    switch (n) {
    case 17: {
        const CodingScreen* coding = controller_.codingScreen.get();
        return coding ? coding->slots[0].get() : nullptr;
    }
    case 25: {
        const MessageRowParts* caught = firstNewRow(true);
        return caught ? caught->row : nullptr;
    }
    default: return nullptr;
    }
}

engine::Node* TutorialScreens::instructionTarget(int n) const {
    // Tests only the reference itself; the screen that holds it must be checked before, as the
    // cases do.
    auto nodeOf = [](const auto& ref) -> engine::Node* { return ref ? &ref->node() : nullptr; };
    const TitleController& c = controller_;
    const LittleHumanScreen* room = c.littleHumanScreen.get();
    const CodingScreen* coding = c.codingScreen.get();
    const MessagesFilteringScreen* feed = c.messagesFilteringScreen.get();
    switch (n) {
    // Page 01 starts with both Nexts hidden, and visibleNextButton then falls back to the bottom
    // one, so 2 has a target even before revealNext shows it.
    case 2: return c.tutorialMessageModal ? &c.tutorialMessageModal->visibleNextButton().node() : nullptr;
    case 8: return room ? nodeOf(room->profileButton) : nullptr;
    case 9: return room ? nodeOf(room->codexButton) : nullptr;
    case 11:
    case 34: return room ? nodeOf(room->messagesScreenButton) : nullptr;
    case 31: return room ? nodeOf(room->laptopScreenButton) : nullptr;
    case 13: return feed ? nodeOf(feed->codingButton) : nullptr;
    case 15: return coding ? nodeOf(coding->createNewFilterButton) : nullptr;
    case 16: return coding && coding->filterNameInputField ? coding->filterNameInputField->node().parent() : nullptr;
    case 17:
        if (!coding) return nullptr;
        // Searched by type, so the palette's order may change freely; empty entries are skipped.
        for (const auto& entry : coding->paletteEntries) {
            if (entry && entry->nodeTypeKeyword == CodingScreen::kTutorialNodeType) return &entry->node();
        }
        return nullptr;
    // The slot holding the node: its focus stop clicks the node.
    case 18: return coding && coding->pool.slotNodes()[0] >= 0 ? coding->slots[0].get() : nullptr;
    // Once the value list is open, the callout closes and the list points at the value itself.
    case 19: {
        const NodeDescriptionAndValueSelectionModal* values = c.nodeDescriptionAndValueSelectionModal.get();
        return values ? nodeOf(values->dropDownButton) : nullptr;
    }
    case 21: return coding ? nodeOf(coding->filterSaveButton) : nullptr;
    case 24: {
        engine::Node* entry = feed ? feed->lastFilterEntry() : nullptr;
        return entry ? entry->find("switch") : nullptr;
    }
    case 25:
        if (const MessageRowParts* caught = firstNewRow(true)) return caught->checkBox ? &caught->checkBox->node() : nullptr;
        return nullptr;
    case 27:
        if (const MessageRowParts* post = firstNewRow(false)) return post->fullTextButton ? &post->fullTextButton->node() : nullptr;
        return nullptr;
    case 29: return feed ? nodeOf(feed->loadButton) : nullptr;
    case 32:
        if (const LaptopScreen* laptop = c.laptopScreen.get()) {
            for (const auto& handle : laptop->messageLists) {
                if (handle.messageID == 1) return handle.entry.get();
            }
        }
        return nullptr;
    default: return nullptr;
    }
}

// Runs when the tutorial is left, at whatever step that happens. Nothing records what was lit, so
// each light is switched off whether it was on or not. A room glow or coding highlight newly used
// by a step must be added to these lists.
void TutorialScreens::clearOnScreens() {
    for (RoomGlow glow : {RoomGlow::Profile, RoomGlow::Codex, RoomGlow::MessageScreen, RoomGlow::Laptop}) showGlow(glow, false);
    for (CodingHighlight h : {CodingHighlight::NewFilter, CodingHighlight::NameField, CodingHighlight::Save, CodingHighlight::Node,
                              CodingHighlight::Slot}) {
        highlight(h, false);
    }
    hideFeedInputBlocker();
    if (MessagesFilteringScreen* feed = controller_.messagesFilteringScreen.get()) feed->setLoadButtonHighlight(false);
}

} // namespace game
