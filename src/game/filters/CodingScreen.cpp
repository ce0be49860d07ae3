/*
 * Runs the filter editor: nodes are dragged or double-clicked from a palette into slots, given
 * values, named and saved as a filter. A fixed set of pool nodes circulates between the hidden
 * pool, the drag layer and the slots. DragAndDropHandler fetches one, Drop snaps it into a slot,
 * and returnToPool brings it back. isDragged and isDropped are shared locks that keep a second
 * movement from starting, while unsavedChanges guards the actions that would discard work.
 * Questions go out through askOrLog, and their answers come back later in OnConfirmAnswer.
 * currentSandboxFilterIndex equal to the number of filters means a filter not saved yet.
 */
#include "game/filters/CodingScreen.hpp"

#include "engine/effects/Pulse.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/scene/RectMask.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/TextField.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/LevelView.hpp"
#include "game/core/TitleController.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/i18n/I18n.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "game/util/Util.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

using namespace engine::ui;
using engine::Log;
using engine::Node;
using engine::PointerEvent;
using engine::Vec2;

namespace {

// The palette keywords are built from this count as "0001" to "0007", and the pictures as 1 to 7.
constexpr int kPaletteGroups = 7;
// Slot s sits on line s / 2, left or right; lines are farther apart than the two slots of a line,
// so the free slot nearest slot 0 is always the next one in slot order.
constexpr float kSlotX = 230, kLineTop = -330, kLineStep = 480;
constexpr engine::Color kNodeWhite{1, 1, 1, 1};

// The middle of the node's rect in window pixels, wherever its pivot is.
Vec2 worldCentre(const Node& node) {
    const engine::Rect& r = node.rect().rect;
    return node.world().apply({r.x + r.w / 2, r.y + r.h / 2});
}

// Names count from 1, so index 0 gives "01 filter". They follow the filter's index and not the
// position among the remaining entries.
std::string entryName(int index) {
    char name[24];
    std::snprintf(name, sizeof name, "%02d filter", index + 1);
    return name;
}

// A box placed from a point of its parent (anchor and pivot on that point).
void place(Node& node, Vec2 anchor, Vec2 at) {
    node.rect().anchorAt(anchor);
    node.rect().pivot = anchor;
    node.rect().anchoredPosition = at;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Drop: a pool node

Drop::Drop(CodingScreen& screen, int index)
    : PointerHandler(engine::PointerEvents::press() | engine::PointerEvents::drag() | engine::PointerEvents(engine::PointerEventType::Drop)),
      poolIndex(index), screen_(screen) {}

// Sets the type's label and icon from the keyword; "0003" looks up nodes.temp.0003.category and
// nodes.temp.0003.icon. The value label is left alone, so callers hide it or call ShowValue
// afterwards.
void Drop::ShowType(const std::string& keyword) {
    nodeTypeKeyword = keyword;
    if (nodeTypeText) nodeTypeText->TemplateText("t(nodes.temp." + keyword + ".category)");
    if (nodeTypeIcon) nodeTypeIcon->TemplateText("t(nodes.temp." + keyword + ".icon)");
}

// The label's key is made of type and value together, so nodeTypeKeyword and nodeValueIndex have
// to be set before this call.
void Drop::ShowValue() {
    if (!nodeFilteringValueText) return;
    nodeFilteringValueText->TemplateText("t(nodes.temp." + nodeTypeKeyword + "." + valueNumber(nodeValueIndex) + ")");
    nodeFilteringValueText->node().setActive(true);
}

// Decides where a released node goes: into the slot that chooseSnapSlot picks, or back to the
// pool. Three guards come first, for a node that already sits in a slot, for a drop still in
// progress, and for a node that is not in the drag layer.
void Drop::DropFunction(Vec2 pointer, float duration, bool doubleClick) {
    if (isInSlot) {
        Log::info("Node DROP detected, but node is in SLOT = INGNORED!");
        return;
    }
    if (screen_.isDropped) {
        Log::info("Node DROP detected, but drop still in progress = INGNORED!");
        return;
    }
    Node* layer = screen_.activeDragNodeParent.get();
    if (!layer || node().parent() != layer) {
        Log::infof("Node DROP detected, on NOT active node = node already sitting in SLOT = INGNORED! | transform.parent: ",
                   node().parent() ? node().parent()->name() : "none", " | ", layer ? layer->name() : "none");
        return;
    }
    // Locks the screen against further drops and drags. dropAnimation or returnToPool opens the
    // lock again, so each path from here has to end in one of them.
    screen_.isDropped = true;
    // The point is brought into the drag layer's coordinates, the same ones that targetPositions
    // uses. A double click has no useful pointer position, so slot 0 serves as its starting point.
    Vec2 at = doubleClick ? screen_.doubleClickPoint() : layer->worldToLocal(pointer);
    SnapChoice choice = chooseSnapSlot(screen_.targetPositions(), screen_.pool.occupiedSlots(), at,
                                       dropSnapTweenDistance, duration);
    // A negative slot means that none was within reach. The lock stays on until the node is
    // returned in the next frame.
    if (choice.slot < 0) {
        Log::infof("Node DROP detected, TOO FAR = HIDING! | distance = ", choice.distance);
        startRoutine(returnNextFrame());
        return;
    }
    Log::infof("Node DROP detected, SNAPPING! slot: ", choice.slot);
    const int slot = choice.slot;
    // The node is still a child of the drag layer during this flight, so the target is a point of
    // that layer. It becomes the slot's child in OnSnappingDone.
    engine::tween::anchoredPosition(node(), screen_.targetPositions()[static_cast<size_t>(slot)], choice.duration)
        .ease(engine::Ease::OutBack)
        .onComplete([this, slot] { OnSnappingDone(slot); });
}

// Completes a landing: the value is reset, the pool's table updated, a displaced node sent back
// and the node attached to its slot. The order matters because land answers which node was in the
// slot before.
void Drop::OnSnappingDone(int slot) {
    screen_.context.playEffect(7);
    screen_.unsavedChanges = true;
    nodeValueIndex = -1;
    ShowValue();
    int evicted = screen_.pool.land(slot, screen_.introTutorialRuns());
    // The node that held the slot goes back to the pool. The comparison with poolIndex keeps the
    // landing node from sending itself away.
    if (evicted >= 0 && evicted != poolIndex) screen_.returnToPool(screen_.poolNode(evicted));
    Node& slotNode = *screen_.slots[static_cast<size_t>(slot)];
    node().setParent(&slotNode);
    // Zero is the slot's centre now that the parent has changed; the coordinates of the drag layer
    // mean nothing here.
    node().rect().anchoredPosition = {0, 0};
    hostingSlot = slot;
    screen_.currentNode = *this;
    TitleController& c = screen_.controller;
    // At tutorial step 18 the landing completes the task: the halos go out, the node drawer closes
    // and the next instruction is requested. With the node halo off, paletteEntryAllowed refuses
    // further palette nodes.
    if (c.NewSettings["tutorials"] == "true" && c.tutorialStep == 18) {
        screen_.setTutorialHighlight(CodingHighlight::Node, false);
        screen_.setTutorialHighlight(CodingHighlight::Slot, false);
        screen_.showNodeTab(false, false);
        screen_.closePanels();
        if (LevelView* level = c.levelView) {
            level->closeTutorialInstruction();
            level->requestTutorialInstruction(0.5f);
        }
    }
    NodeDropAnim();
}

void Drop::NodeDropAnim() { startRoutine(dropAnimation()); }

engine::Routine Drop::dropAnimation() {
    // A landing is felt: the node pops and its value field pulses, like a piece clicking home.
    node().rect().scale = {1.12f, 1.12f};
    engine::tween::scale(node(), {1, 1}, 0.25f).ease(engine::Ease::OutQuad);
    if (valueButton) valueButton->DoHighlightAnimation(3);
    // A landed node counts as being in its slot from the next frame on. Until then its own click
    // and drag handlers ignore the pointer event that brought it here.
    co_await engine::nextFrame();
    isInSlot = true;
    screen_.isDragged = false;
    screen_.isDropped = false;
}

engine::Routine Drop::returnNextFrame() {
    co_await engine::nextFrame();
    screen_.returnToPool(*this);
}

// Opens the node's values through onNodeClick. A click on the node, its value button and the
// slot's keyboard stop all come here, so the tutorial's restriction to step 19 covers them
// together.
void Drop::NodeClick() {
    if (screen_.introTutorialRuns() && screen_.controller.tutorialStep != 19) {
        Log::infof("Node click() BLOCKED by tutorial (allowed only on step #19) - current tutorial step: ",
                   screen_.controller.tutorialStep);
        return;
    }
    if (screen_.introTutorialRuns()) {
        if (LevelView* level = screen_.controller.levelView) {
            level->closeTutorialInstruction();
            level->requestTutorialInstruction(0.5f);
        }
    }
    // The current node is set before the listeners run, so that they find the clicked one there.
    screen_.currentNode = *this;
    screen_.onNodeClick.invoke(poolIndex);
}

void Drop::onPointerClick(const PointerEvent&) {
    if (isInSlot) NodeClick();
}

void Drop::onBeginDrag(const PointerEvent& e) {
    // A node on its way from the palette is moved by DragAndDropHandler, so this handler serves
    // landed ones. The intro tutorial allows pulling a node out at step 14.
    if (!isInSlot || (screen_.introTutorialRuns() && screen_.controller.tutorialStep != 14)) return;
    screen_.closePanels();
    // Pointer and node are both recorded in the parent's coordinates. onDrag adds their
    // difference, so the node keeps its distance from the pointer instead of jumping to it.
    dragStartPointerPosition_ = node().parent()->worldToLocal(e.position);
    dragStartPosition_ = node().rect().anchoredPosition;
    screen_.isDragged = true;
    if (picture) {
        // The red picture lasts as long as the node is outside: returnToPool puts the normal one
        // back.
        picture->path = "Images/coding/node-red";
        picture->color = kNodeWhite;
    }
}

void Drop::onDrag(const PointerEvent& e) {
    if (!isInSlot || !screen_.isDragged) return;
    // If the pointer started at (30, 10) on a node at (0, 0) and is now at (80, 10), the node
    // moves to (50, 0).
    node().rect().anchoredPosition = dragStartPosition_ + (node().parent()->worldToLocal(e.position) - dragStartPointerPosition_);
}

// Releasing a node that was pulled from its slot removes it wherever the pointer is; there is no
// snapping to another slot.
void Drop::onEndDrag(const PointerEvent&) {
    if (!isInSlot || !screen_.isDragged) return;
    Log::info("Node OUT OF SLOT DRAG END detected = HIDING / RETURNING BACK TO NODE POOL!");
    if (screen_.introTutorialRuns()) {
        // In the tutorial the node has to be placed again, so the halos return and the drawer
        // opens. The node halo also permits the palette entry once more.
        screen_.setTutorialHighlight(CodingHighlight::Node, true);
        screen_.setTutorialHighlight(CodingHighlight::Slot, true);
        screen_.showNodeTab(true, false);
        screen_.closePanels();
    }
    screen_.unsavedChanges = true;
    // The slot is freed here while hostingSlot is still known; returnToPool sets it to -1 one
    // frame later.
    screen_.pool.vacate(hostingSlot);
    isInSlot = false;
    screen_.context.playEffect(6);
    startRoutine(returnNextFrame());
}

// During a palette drag the pool node follows the pointer, so the drop event reaches the node
// itself. DropFunction's guards reject the event for a node that is already in a slot.
void Drop::onDrop(const PointerEvent& e) { DropFunction(e.position, 0, false); }

// ---------------------------------------------------------------------------------------------
// DragAndDropHandler: a palette entry

DragAndDropHandler::DragAndDropHandler(CodingScreen& screen, std::string keyword)
    : PointerHandler(engine::PointerEvents(engine::PointerEventType::Down) | engine::PointerEvents::drag()), nodeTypeKeyword(std::move(keyword)),
      screen_(screen) {}

// Takes the pool's current node, puts it in the drag layer and dresses it as this entry's type
// with no value. It does not show the node: the caller does so once the position is right.
Drop* DragAndDropHandler::SetupDragDummy(bool atEntry) {
    draggingSlot = true;
    Drop& dummy = screen_.poolNode(screen_.pool.current());
    screen_.currentNode = dummy;
    Node& layer = *screen_.activeDragNodeParent;
    // DropFunction accepts a node only as a child of this layer, so the move has to come before
    // any drop.
    dummy.node().setParent(&layer);
    dummy.node().rect().anchorAt(Center);
    // A double click starts the flight at the palette entry. A drag skips this, since its first
    // onDrag places the node under the pointer.
    if (atEntry) dummy.node().rect().anchoredPosition = layer.worldToLocal(worldCentre(node()));
    dummy.ShowType(nodeTypeKeyword);
    dummy.nodeValueIndex = -1;
    dummy.dropSnapTweenDistance = SnapRule::defaultDistance;
    // The label may still show the value of an earlier use; OnSnappingDone shows it again.
    if (dummy.nodeFilteringValueText) dummy.nodeFilteringValueText->node().setActive(false);
    return &dummy;
}

// Sends a node to the next free slot without a drag, for a double click or for the keyboard
// through PlacePaletteEntry.
void DragAndDropHandler::FillSlot() {
    if (!screen_.paletteEntryAllowed(nodeTypeKeyword)) return;
    if (screen_.isDragged || screen_.isDropped) {
        Log::info("Node double click during a drag or a drop = IGNORED!");
        return;
    }
    Drop* dummy = SetupDragDummy(true);
    dummy->node().setActive(true);
    draggingSlot = false;
    // The flight counts as a drag, so that no other one can begin before the node has landed or
    // gone back.
    screen_.isDragged = true;
    // The distance is changed around the call alone. DropFunction reads it at once when it chooses
    // the slot, so setting another value right afterwards does not affect this flight.
    dummy->dropSnapTweenDistance = SnapRule::doubleClickDistance;
    dummy->DropFunction({}, SnapRule::duration, true);
    dummy->dropSnapTweenDistance = SnapRule::afterDoubleClickDistance;
}

void DragAndDropHandler::onPointerDown(const PointerEvent&) {
    if (!screen_.paletteEntryAllowed(nodeTypeKeyword)) return;
    // The detector gets the scene's time on a press and on each update, so both judge the interval
    // by the same clock.
    if (doubleClick.press(node().scene()->time())) FillSlot();
}

void DragAndDropHandler::update(float) { doubleClick.tick(node().scene()->time()); }

void DragAndDropHandler::onBeginDrag(const PointerEvent& e) {
    screen_.context.playEffect(6);
    // State from an earlier drag is cleared before the guards, so a refused drag leaves nothing
    // that onDrag or onEndDrag could pick up.
    draggingSlot = false;
    dragged_ = nullptr;
    if (screen_.isDragged || screen_.isDropped || !screen_.paletteEntryAllowed(nodeTypeKeyword)) return;
    if (screen_.introTutorialRuns() && screen_.controller.tutorialStep == 18) {
        if (LevelView* level = screen_.controller.levelView) level->closeTutorialInstruction();
    }
    // From level 4 on, a drag that is mostly vertical takes no node. If the multiplier were 2, a
    // movement of (30, 10) would pass because 20 < 30, but (30, 20) would not. Below level 4 the
    // direction does not matter.
    bool sideways = std::abs(e.delta.y) * dragVerticalDeltaMultiplier < std::abs(e.delta.x);
    if (sideways || screen_.controller.level < 4) dragged_ = SetupDragDummy(false);
}

void DragAndDropHandler::onDrag(const PointerEvent& e) {
    if (!draggingSlot || !dragged_) return;
    // Once the node is being dropped its tween moves it, so following the pointer has to stop.
    if (screen_.isDropped) {
        draggingSlot = false;
        return;
    }
    screen_.isDragged = true;
    Node& n = dragged_->node();
    // The position is set before the node is made active, which keeps it from appearing for a
    // moment where it was last used.
    n.rect().anchoredPosition = screen_.activeDragNodeParent->worldToLocal(e.position);
    if (!n.activeSelf()) n.setActive(true);
}

void DragAndDropHandler::onEndDrag(const PointerEvent& e) {
    // The handler's own state is cleared before the early returns, so it is ready for another drag
    // whatever happened to this one. If onDrop has already taken over, isDropped is set and
    // nothing remains to do here.
    draggingSlot = false;
    Drop* dummy = dragged_;
    dragged_ = nullptr;
    if (!dummy || screen_.isDropped || dummy->isInSlot) return;
    // Released anywhere but over the node (it left the window, the drag was cut short): the node
    // goes back, never stays behind in the drag layer.
    if (e.cancelled || dummy->node().parent() == screen_.activeDragNodeParent.get()) {
        if (!e.cancelled) {
            // DropFunction may still find a slot in reach of the release point; if not, it returns
            // the node itself.
            dummy->DropFunction(e.position, 0, false);
            return;
        }
        screen_.returnToPool(*dummy);
    }
}

// ---------------------------------------------------------------------------------------------
// DragBG

DragBG::DragBG(CodingScreen& screen) : PointerHandler(engine::PointerEvents::drag() | engine::PointerEvents(engine::PointerEventType::Click)), screen_(screen) {}

// Works out how far up the background may be dragged. If gameStartY were 0 and markerY -1000, the
// value 4 would give 1024 - 1000 + 128 = 152, and 2 allows no scrolling at all.
void DragBG::UpdateYMaxBasedOnSlotCount(int slotCount) {
    float range = slotCount == 2 ? 0 : slotCount == 4 ? 1024 : slotCount == 6 ? 1536 : 2048;
    YMax = slotCount == 2 ? gameStartY : gameStartY + range - std::abs(markerY) + 128;
    // Keeps the upper bound from falling below gameStartY, because std::clamp in onDrag requires
    // its bounds in order.
    YMax = std::max(YMax, gameStartY);
}

void DragBG::onBeginDrag(const PointerEvent& e) {
    // Both start values are heights in the parent's space, which does not move with the
    // background; measuring in the background itself would make the drag chase its own movement.
    dragStartPointerY_ = node().parent()->worldToLocal(e.position).y;
    dragStartBGY_ = node().rect().anchoredPosition.y;
    screen_.context.playEffect(6);
}

void DragBG::onDrag(const PointerEvent& e) {
    float y = dragStartBGY_ + (node().parent()->worldToLocal(e.position).y - dragStartPointerY_);
    // Only the height follows the pointer, and it stays between the resting place and YMax.
    node().rect().anchoredPosition.y = std::clamp(y, gameStartY, YMax);
}

void DragBG::onEndDrag(const PointerEvent&) { screen_.context.playEffect(7); }

// A click on the free area counts as a click outside the panels and closes them.
void DragBG::onPointerClick(const PointerEvent&) { screen_.closePanels(); }

// ---------------------------------------------------------------------------------------------
// CodingScreen: building

CodingScreen::CodingScreen(UiContext ui, TitleController& c, I18n& table, engine::Input& in)
    : SwitchableScreen(std::move(ui)), controller(c), i18n(table), input(in) {}

CodingScreen& CodingScreen::Create(Node& parent, GameContext& game) {
    CodingScreen* screen = nullptr;
    engine::ui::build(parent, "CodingScreen").stretch().with<CodingScreen>(game.ui(), game.controller, game.i18n, game.input()).bind(screen);
    // The children are built after the component exists, because they refer to it and fill its
    // members.
    screen->buildScene();
    engine::Ref<CodingScreen> self(screen);
    game.game.onLevelStart.addListener([self](int level) {
        // A level start of -1 leaves the editor as it is. Other levels rebuild the slots, the
        // palette and the list.
        if (self && level != -1) self->SetupLevel(level);
    });
    return *screen;
}

void CodingScreen::awake() { SwitchableScreen::awake(); }

void CodingScreen::start() {
    SwitchableScreen::start();
    // The shared dialog is built after the screens: it is there by the first frame.
    if (MessageConfirmModal* modal = controller.messageModal.get()) {
        engine::Ref<CodingScreen> self(this);
        engine::Ref<MessageConfirmModal> dialog(modal);
        modal->onAction.addListener([self, dialog](const std::string& answer) {
            if (!self || !dialog) return;
            // Template value 0 is what askOrLog put into the question, a filter's index or name.
            // It is read back here, so the question does not need a store of its own.
            std::string value = dialog->messageText ? dialog->messageText->GetTemplateValue(0) : std::string();
            self->OnConfirmAnswer(answer, dialog->contextKey, value);
        });
    }
}

// Builds the screen from back to front. The drag layer comes after the drawers so that a dragged
// node lies above them. Highlights, tabs and level setup come last, as they use the slots, buttons
// and pool nodes created before.
void CodingScreen::buildScene() {
    Node& screen = node();
    engine::ui::build(screen, "backdrop").stretch().with<engine::Panel>([](engine::Panel& p) { p.color = palette::deepTeal; });
    buildSandbox(screen);
    buildButtons(screen);
    buildDrawers(screen);
    engine::ui::build(screen, "dragLayer").stretch().bind(activeDragNodeParent);
    // The pool's node is inactive, so whatever is put into it vanishes from the screen without a
    // change to its own active flag.
    engine::ui::build(screen, "pool").stretch().active(false).bind(dragNodePoolParent);
    for (int p = 0; p < kPoolNodeCount; ++p) dragAndDropNodesList[static_cast<size_t>(p)] = buildPoolNode(*dragNodePoolParent, p);
    buildTutorialHighlights();
    ResetTabsAndBg();
    SetupLevel(controller.level);
}

// A yellow-green halo that breathes, off until the tutorial asks for it.
static void addTutorialGlow(Node& node) {
    auto& glow = node.addComponent<engine::Glow>();
    glow.color = palette::highlight.withAlpha(0.85f);
    glow.spread = 6;
    glow.softness = 34;
    glow.setEnabled(false);
    auto& pulse = node.addComponent<engine::Pulse>();
    pulse.period = 1.2f;
    pulse.peakScale = {1.05f, 1.05f};
}

// The palette entry's and the slot's halos sit just behind them, as their own nodes.
void CodingScreen::buildTutorialHighlights() {
    // The halo copies the target's rect and takes over its sibling index, which places it in front
    // of the target in the order and so behind it on the screen.
    auto behind = [](Node& target, const char* name) -> Node& {
        Node& parent = *target.parent();
        Node& halo = engine::ui::build(parent, name).active(false).node();
        halo.rect() = target.rect();
        halo.setSiblingIndex(target.siblingIndex());
        addTutorialGlow(halo);
        // For these two halos the node's active flag is the switch, so the glow stays enabled. The
        // buttons' halos work the other way round: the node stays and the glow is switched.
        halo.getComponent<engine::Glow>()->setEnabled(true);
        return halo;
    };
    for (const auto& entry : paletteEntries) {
        if (entry->nodeTypeKeyword == kTutorialNodeType) tutorialNodeHighlightOn = behind(entry->node(), "tutorialNodeHighlightOn");
    }
    tutorialSlotHighlightOn = behind(*slots[0], "tutorialSlotHighlightOn");
    // These three are lit on their own nodes, which have to stay visible, so they get a disabled
    // glow instead of an extra halo node.
    for (CodingHighlight lit : {CodingHighlight::NewFilter, CodingHighlight::Save, CodingHighlight::NameField}) {
        if (Node* n = highlightNode(lit)) addTutorialGlow(*n);
    }
}

void CodingScreen::buildSandbox(Node& screen) {
    // A window 1280 by 1080 masks a background 2048 high; DragBG moves the background within it.
    engine::ui::build(screen, "sandbox").anchor(Center).size(1280, 1080).bind(bgRect).with<engine::RectMask>().children([&](Node& sandbox) {
        engine::ui::build(sandbox, "background").anchor(Top).size(1280, 2048).with<engine::Panel>([](engine::Panel& p) {
                p.color = palette::teal;
                p.cornerRadius = 48;
                p.borderWidth = 3;
                p.borderColor = palette::grey.withAlpha(0.35f);
            })
            .with<DragBG>(*this).bind(sandboxBackground).bind(dragBG).children([&](Node& bg) {
                for (int line = 0; line < 4; ++line) {
                    engine::ui::build(bg, "line" + std::to_string(line)).anchor(Top).at(0, kLineTop - kLineStep * line).size(920, 180)
                        .with<engine::Image>("Images/coding/slot-line").bind(slotLineObjectsList[static_cast<size_t>(line)])
                        .children([&](Node& lineNode) {
                            for (int side = 0; side < 2; ++side) {
                                int s = line * 2 + side;
                                engine::ui::build(lineNode, "slot" + std::to_string(s)).anchor(Center).at(side ? kSlotX : -kSlotX, 0)
                                    .size(380, 140).with<engine::Image>("Images/coding/slot")
                                    .bind(slots[static_cast<size_t>(s)]);
                            }
                        });
                }
            });
    });
    // The arrows move between the slots rather than between the screens.
    sandboxBackground->addComponent<engine::FocusGroup>().arrows = engine::FocusGroup::Arrows::All;
    for (int s = 0; s < kFilterSlotCount; ++s) {
        Node& slot = *slots[static_cast<size_t>(s)];
        auto& click = slot.addComponent<engine::PointerCallbacks>();
        click.click = [this](const PointerEvent&) { SlotClicked(); };
        auto& stop = slot.addComponent<engine::FocusStop>();
        stop.order = 20 + s;
        stop.activate = [this, s] {
            // With the keyboard, a filled slot acts as its node and an empty one opens the node
            // drawer.
            int n = pool.slotNodes()[static_cast<size_t>(s)];
            if (n >= 0) poolNode(n).NodeClick();
            else SlotClicked();
        };
        slot.addComponent<engine::KeyHandler>().onKey = [this, s](const engine::KeyEvent& k) {
            if (k.key != SDLK_DELETE && k.key != SDLK_BACKSPACE) return false;
            // The key counts as handled even when the slot is empty or the removal is refused.
            RemoveNodeInSlot(s);
            return true;
        };
    }
}

// Builds one reusable node with value field, icon and type label. The Drop is bound before the
// children are built, since their callbacks store the labels in it.
Drop& CodingScreen::buildPoolNode(Node& parent, int index) {
    Drop* drop = nullptr;
    engine::Image* picture = nullptr;
    engine::ui::build(parent, "node" + std::to_string(index)).anchor(Center).size(360, 120).with<engine::Image>("Images/coding/node")
        .bind(picture).with<Drop>(*this, index).bind(drop).children([&](Node& n) {
            engine::ui::build(n, "value").anchor(Center).at(44, -24).size(240, 60).with<engine::Image>("Images/coding/node-value")
                .with<TextButton>(context).children([&](Node& value) {
                    auto& text = TeskText::Create("", std::nullopt, value, "valueText");
                    text.node().rect().stretch(10);
                    text.node().rect().sizeDelta.x -= 40;
                    text.node().rect().anchoredPosition.x = -14;
                    text.setFontSize(30);
                    text.color = palette::teal;
                    text.setAlignment(engine::TextAlign::Center);
                    text.verticalAlign = engine::VerticalAlign::Middle;
                    drop->nodeFilteringValueText = text;
                });
            engine::ui::build(n, "icon").anchor(Center).at(-120, 2).size(64, 64).children([&](Node& icon) {
                auto& text = TeskText::Create("", std::nullopt, icon, "iconText");
                text.node().rect().stretch();
                text.setFontSize(40);
                text.setBold(true);
                text.color = palette::teal;
                text.setAlignment(engine::TextAlign::Center);
                text.verticalAlign = engine::VerticalAlign::Middle;
                drop->nodeTypeIcon = text;
            });
            engine::ui::build(n, "type").anchor(Center).at(44, 28).size(250, 44).children([&](Node& type) {
                auto& text = TeskText::Create("", std::nullopt, type, "typeText");
                text.node().rect().stretch();
                text.setFontSize(34);
                text.setBold(true);
                text.color = palette::cyan;
                text.setAlignment(engine::TextAlign::Center);
                text.verticalAlign = engine::VerticalAlign::Middle;
                drop->nodeTypeText = text;
            });
        });
    drop->picture = *picture;
    if (TextButton* value = drop->node().find("value")->getComponent<TextButton>()) {
        drop->valueButton = *value;
        // The slot already offers a keyboard stop for its node, so the value field is left out of
        // the focus order and reacts to clicks.
        value->focusable = false;
        value->onClick.addListener([drop] { drop->NodeClick(); });
    }
    return *drop;
}

void CodingScreen::buildDrawers(Node& screen) {
    // The node drawer on the left: the palette, one entry per group.
    engine::ui::build(screen, "nodeTab").anchors({0, 0}, {0, 1}).size(640, 0).at(-320, 0).bind(nodeTabRect)
        .with<engine::Image>("Images/coding/drawer").children([&](Node& tab) {
            engine::ui::build(tab, "header").anchor(Top).at(0, -40).size(560, 80).children([&](Node& header) {
                auto& t = TeskText::Create("t(critical.coding_screen.nodes)", std::nullopt, header, "headerText");
                t.node().rect().stretch();
                t.setFontSize(48);
                t.setBold(true);
                t.color = palette::cyan;
                t.setAlignment(engine::TextAlign::Center);
            });
            engine::ui::build(tab, "palette").anchors({0, 0}, {1, 1}).size(0, -120).at(0, -60).with<engine::FocusGroup>(
                [](engine::FocusGroup& g) { g.arrows = engine::FocusGroup::Arrows::UpDown; }).children([&](Node& list) {
                for (int g = 0; g < kPaletteGroups; ++g) {
                    char keyword[8];
                    std::snprintf(keyword, sizeof keyword, "%04d", g + 1);
                    DragAndDropHandler* entry = nullptr;
                    // Entries are 120 high at a step of 122, so the first lies at -12 and the
                    // seventh at -12 - 732 = -744.
                    engine::ui::build(list, "entry" + std::to_string(g)).anchor(Top).at(0, -12 - 122.f * g).size(320, 120)
                        .with<engine::Image>("Images/coding/palette/" + std::to_string(g + 1))
                        .with<DragAndDropHandler>(*this, keyword).bind(entry).children([&](Node& e) {
                            auto& t = TeskText::Create(std::string("t(nodes.temp.") + keyword + ".category)",
                                                       std::nullopt, e, "name");
                            t.node().rect().anchorMin = {0, 0};
                            t.node().rect().anchorMax = {1, 1};
                            t.node().rect().sizeDelta = {-150, -16};
                            t.node().rect().anchoredPosition = {42, 0};
                            t.setFontSize(28);
                            t.setBold(true);
                            t.setWrapping(false);
                            t.color = palette::cyan;
                            t.verticalAlign = engine::VerticalAlign::Middle;
                        });
                    auto& stop = entry->node().addComponent<engine::FocusStop>();
                    stop.order = 10 + g;
                    // Enter on an entry has no pointer to drag with, so it takes the path of the
                    // double click.
                    stop.activate = [this, g] { PlacePaletteEntry(g); };
                    paletteEntries.push_back(*entry);
                }
            });
            nodeTabOffButton = TextButton::Create(tab, "nodeTabOff", "$icon:arrowL", context, {110, 110});
            place(nodeTabOffButton->node(), TopRight, {-24, -24});
            nodeTabOffButton->onClick.addListener([this] {
                // In the intro tutorial the drawers are opened and closed by the tutorial's own
                // steps, so the four tab buttons do nothing.
                if (introTutorialRuns()) return;
                showNodeTab(false, false);
                closePanels();
            });
        });

    // The filter drawer on the right: the new-filter button and the saved filters.
    engine::ui::build(screen, "filterTab").anchors({1, 0}, {1, 1}).size(620, 0).at(310, 0).bind(filterTabRect)
        .with<engine::Image>("Images/coding/drawer").children([&](Node& tab) {
            createNewFilterButton = TextButton::Create(tab, "newFilter", "$icon:new t(critical.coding_screen.new_filter)", context, {420, 110});
            place(createNewFilterButton->node(), TopRight, {-24, -24});
            createNewFilterButton->onClick.addListener([this] { newFilterButton(); });
            engine::ui::build(tab, "filters").anchors({0, 0}, {1, 1}).size(-40, -220).at(0, -110).children([&](Node& list) {
                addScrollList(list);
                // addScrollList creates a child named "content", and the filter entries are added
                // to that child.
                filterListContent = *list.find("content");
            });
            filterTabOffButton = TextButton::Create(tab, "filterTabOff", "$icon:arrowR", context, {110, 110});
            place(filterTabOffButton->node(), TopLeft, {24, -24});
            filterTabOffButton->onClick.addListener([this] {
                if (introTutorialRuns()) return;
                showFilterTab(false, false);
                closePanels();
            });
        });

    nodeTabOnButton = TextButton::Create(screen, "nodeTabOn", "t(critical.coding_screen.nodes) $icon:arrowR", context, {280, 110});
    place(nodeTabOnButton->node(), Left, {20, 0});
    nodeTabOnButton->onClick.addListener([this] {
        if (introTutorialRuns()) return;
        showNodeTab(true, false);
        closePanels();
    });
    filterTabOnButton = TextButton::Create(screen, "filterTabOn", "$icon:arrowL t(critical.coding_screen.filters)", context, {280, 110});
    place(filterTabOnButton->node(), Right, {-20, 0});
    filterTabOnButton->onClick.addListener([this] {
        if (introTutorialRuns()) return;
        showFilterTab(true, false);
        closePanels();
    });
}

void CodingScreen::buildButtons(Node& screen) {
    // The row is hidden as a whole; who wants to show the notice has to switch the text's parent.
    engine::ui::build(screen, "notice").anchor(Top).at(0, -44).size(1100, 60).active(false).children([&](Node& n) {
        tutorialText = TeskText::Create("t(critical.coding_screen.tut02)", std::nullopt, n, "noticeText");
        tutorialText->node().rect().stretch();
        tutorialText->setFontSize(36);
        tutorialText->color = palette::highlight;
        tutorialText->setAlignment(engine::TextAlign::Center);
    });
    engine::ui::build(screen, "nameField").anchor(Top).at(0, -150).size(640, 100).with<engine::Panel>([](engine::Panel& p) {
        p.color = palette::teal;
        p.cornerRadius = 50;
        p.borderWidth = 3;
        p.borderColor = palette::grey;
    }).children([&](Node& field) {
        engine::ui::build(field, "input").stretch(16).with<engine::TextField>([&](engine::TextField& f) {
            // The limit applies to what is typed. Whether a name is accepted is decided when
            // editing ends, in UpdateFilterName.
            f.setMaxLength(24);
            f.caretColor = palette::cyan;
            f.onEndEdit = [this](const std::string& text) { UpdateFilterName(text); };
            f.onSelect = [this] { closePanels(); };
        }).bind(filterNameInputField);
        // Lies in the same place as the input field; savingIndicator shows one and hides the
        // other.
        engine::ui::build(field, "saving").stretch(16).active(false).bind(savingRow_).children([&](Node& s) {
            // Two empty values are given from the start, because SetTemplateValue can replace a
            // value but not add one. The first takes the spacing tag, the second the turning sign.
            savingProgressText = TeskText::Create("t(critical.coding_screen.saving)", std::vector<std::string>{"", ""}, s, "savingText");
            savingProgressText->node().rect().stretch();
            savingProgressText->setFontSize(40);
            savingProgressText->color = palette::mint;
            savingProgressText->setAlignment(engine::TextAlign::Center);
            savingProgressText->verticalAlign = engine::VerticalAlign::Middle;
        });
    });
    // The hint is a label of the game's own in the field's placeholder, so that it follows a language switch.
    TeskText& hint = TeskText::Create("<color=#79A3A6>t(critical.coding_screen.name_hint)</color>", std::nullopt,
                                      filterNameInputField->placeholder().node(), "hint");
    hint.node().rect().stretch();
    hint.setCharacterSpacing(0);
    for (engine::Text* t : filterNameInputField->node().getComponentsInDescendants<engine::Text>()) {
        t->setFontSize(44);
        t->color = palette::cyan;
        t->setAlignment(engine::TextAlign::Center);
        t->verticalAlign = engine::VerticalAlign::Middle;
    }
    filterSaveButton = TextButton::Create(screen, "save", "t(critical.coding_screen.save)", context, {300, 110});
    place(filterSaveButton->node(), Top, {-555, -150});
    filterSaveButton->onClick.addListener([this] { SaveButton(); });
    filterDeleteButton = TextButton::Create(screen, "delete", "t(critical.coding_screen.delete)", context, {300, 110});
    place(filterDeleteButton->node(), Top, {555, -150});
    filterDeleteButton->onClick.addListener([this] { DeleteButton(); });

    auto roundButton = [&](const char* name, const char* picture, Vec2 anchor, Vec2 at) -> TextButton& {
        TextButton& b = TextButton::Create(screen, name, "", context, {140, 140}, TextButton::Backdrop::None);
        place(b.node(), anchor, at);
        b.node().addComponent<engine::Image>(std::string("Images/ui/buttons/") + picture);
        return b;
    };
    profileButton = roundButton("profile", "profile", BottomLeft, {40, 40});
    profileButton->onClick.addListener([this] { onProfile.invoke(); });
    tutorialButton = roundButton("tutorial", "tutorial", BottomRight, {-40, 40});
    tutorialButton->onClick.addListener([this] { askOrLog("codingTutorial"); });
    exitButton = roundButton("exit", "exit", TopRight, {-40, -40});
    exitButton->onClick.addListener([this] { ExitButton(); });
}

// ---------------------------------------------------------------------------------------------
// CodingScreen: layout states

void CodingScreen::Activate(bool instant, bool swipeLeft) {
    SwitchableScreen::Activate(instant, swipeLeft);
    // A drawer that was open when the screen was left would still be there, so the layout is reset
    // before the tutorial's restrictions are applied.
    ResetTabsAndBg();
    bool locked = introTutorialRuns();
    tutorialButton->node().setActive(!locked);
    exitButton->node().setActive(!locked);
    nodeTabOnButton->interactable = !locked;
    filterTabOnButton->interactable = !locked;
    if (locked && controller.tutorialStep == 13) {
        if (LevelView* level = controller.levelView) level->closeTutorialInstruction();
    }
    // Entering twice within half a second would leave two sequences waiting; the older one is
    // stopped.
    stopRoutine(entry_);
    entry_ = startRoutine(entrySequence());
}

engine::Routine CodingScreen::entrySequence() {
    co_await engine::wait(0.5f);
    // The step is tested after the wait, since it may have changed. A missing "tutorials" setting
    // reads as empty and counts as off.
    if (controller.NewSettings["tutorials"] != "true" || controller.tutorialStep != 13) co_return;
    controller.tutorialStep = 14;
    if (LevelView* level = controller.levelView) level->showTutorialMessage("14");
}

// The zero-based row of the value that the tutorial asks for. Languages not named here use row 1,
// so a new language whose list has it elsewhere needs its own line.
int CodingScreen::tutorialValueIndex(const std::string& language) {
    if (language == "hu") return 2;
    if (language == "cz" || language == "sk") return 3;
    return 1;
}

// Answers the node that carries the highlight, or null as long as the part has not been built.
// Callers treat null as nothing to light.
engine::Node* CodingScreen::highlightNode(CodingHighlight highlight) const {
    switch (highlight) {
    // A button's own glow answers the pointer: the tutorial's lights the pill behind its label.
    case CodingHighlight::NewFilter: return createNewFilterButton ? createNewFilterButton->node().find("backdrop") : nullptr;
    case CodingHighlight::Save: return filterSaveButton ? filterSaveButton->node().find("backdrop") : nullptr;
    case CodingHighlight::NameField: return filterNameInputField ? filterNameInputField->node().parent() : nullptr;
    case CodingHighlight::Node: return tutorialNodeHighlightOn.get();
    case CodingHighlight::Slot: return tutorialSlotHighlightOn.get();
    }
    return nullptr;
}

void CodingScreen::setTutorialHighlight(CodingHighlight highlight, bool on) {
    Node* n = highlightNode(highlight);
    if (!n) return;
    // Halo nodes are switched as a whole, the other highlights by their glow.
    // tutorialHighlightShown reads the same two flags and has to change along with this.
    if (highlight == CodingHighlight::Node || highlight == CodingHighlight::Slot) n->setActive(on);
    else if (auto* glow = n->getComponent<engine::Glow>()) glow->setEnabled(on);
    if (auto* pulse = n->getComponent<engine::Pulse>()) on ? pulse->play() : pulse->stop();
}

bool CodingScreen::tutorialHighlightShown(CodingHighlight highlight) const {
    const Node* n = highlightNode(highlight);
    if (!n) return false;
    if (highlight == CodingHighlight::Node || highlight == CodingHighlight::Slot) return n->activeSelf();
    const auto* glow = n->getComponent<engine::Glow>();
    return glow && glow->enabled();
}

bool CodingScreen::paletteEntryAllowed(const std::string& keyword) const {
    if (!introTutorialRuns()) return true;
    // The halo doubles as the permission: while the tutorial runs, a palette entry works if it has
    // the tutorial's type and its halo is lit. Switching the halo on or off therefore changes what
    // the player can do.
    return keyword == kTutorialNodeType && tutorialHighlightShown(CodingHighlight::Node);
}

void CodingScreen::ResetTabsAndBg() {
    if (Node* n = filterTabRect.get()) {
        // A slide still running would go on moving the drawer after the reset, so it is stopped
        // before x is set.
        n->scene() ? n->scene()->tweens().kill(n) : void();
        n->rect().anchoredPosition.x = 310;
        n->setActive(false);
    }
    if (Node* n = nodeTabRect.get()) {
        n->scene() ? n->scene()->tweens().kill(n) : void();
        n->rect().anchoredPosition.x = -320;
        n->setActive(false);
    }
    moveDrawerLayout(0, 0);
    nodeTabOnButton->node().setActive(true);
    filterTabOnButton->node().setActive(true);
    exitButton->node().setActive(!introTutorialRuns());
    // Both flags have to agree with the hidden drawers, because showFilterTab and showNodeTab
    // decide by them.
    filterTabShown = nodeTabShown = false;
    tutorialText->node().parent()->setActive(false);
    // The codex may have replaced the text with its unlock notice, so the line's own text is put
    // back.
    tutorialText->TemplateText("t(critical.coding_screen.tut02)");
    // Restores the normal state of the pair in case the saving animation was interrupted between
    // hiding the field and showing it again.
    savingRow_->setActive(false);
    filterNameInputField->node().setActive(true);
}

// The sandbox, the notice and the buttons move aside for an open drawer: `bgX` is the sandbox's x
// (-300 for the filter drawer, 300 for the node drawer, 0 for none).
void CodingScreen::moveDrawerLayout(float bgX, float duration) {
    struct Place {
        Node* node;
        float neutral, filterOpen, nodeOpen;
    };
    // The columns are x values for no drawer, the filter drawer and the node drawer. The corner
    // buttons move by a drawer's width: profile from 40 to 40 + 640 = 680, tutorial from -40 to
    // -40 - 620 = -660.
    const Place places[] = {
        {bgRect.get(), 0, -310, 320},
        {tutorialText->node().parent(), 0, -310, 320},
        {&filterDeleteButton->node(), 555, 175, 800},
        {&filterSaveButton->node(), -555, -795, -160},
        {&profileButton->node(), 40, 40, 680},
        {&tutorialButton->node(), -40, -660, -40},
        {node().find("nameField"), 0, -310, 320},
    };
    for (const Place& p : places) {
        if (!p.node) continue;
        // Only the sign of bgX is read, which is why the callers pass -1, 0 and 1.
        float x = bgX < 0 ? p.filterOpen : bgX > 0 ? p.nodeOpen : p.neutral;
        if (duration <= 0) p.node->rect().anchoredPosition.x = x;
        else engine::tween::anchoredX(*p.node, x, duration).ease(engine::Ease::InOutQuad);
    }
}

// Opens or closes the filter drawer. The flag total says that the node drawer is taking its place:
// then the layout and the exit button are left to that drawer, which would otherwise compete with
// this one for the same nodes.
void CodingScreen::showFilterTab(bool show, bool total) {
    Node& tab = *filterTabRect;
    if (show) {
        filterTabShown = true;
        // The other drawer closes with total set, so it does not move the layout back to neutral
        // just as this drawer moves it aside.
        if (nodeTabShown) showNodeTab(false, true);
        if (filterSlide_.isRunning()) return;
        tab.setActive(true);
        moveDrawerLayout(-1, tabShowHideDuration);
        exitButton->node().setActive(false);
        filterTabOnButton->node().setActive(false);
        filterSlide_ = engine::tween::anchoredX(tab, -310, tabShowHideDuration).ease(engine::Ease::OutQuad);
        return;
    }
    // Closing a closed or sliding drawer does nothing, so callers need not ask for its state
    // first.
    if (filterSlide_.isRunning() || !filterTabShown) return;
    filterTabShown = false;
    if (!total) {
        moveDrawerLayout(0, tabShowHideDuration);
        exitButton->node().setActive(!introTutorialRuns());
    }
    // At 310 the drawer, 620 wide, is just outside the edge; when the other one replaces it, it
    // goes 300 farther. It is hidden and its button comes back once the slide has ended.
    filterSlide_ = engine::tween::anchoredX(tab, total ? 610 : 310, tabShowHideDuration).ease(engine::Ease::InQuad).onComplete([this] {
        filterTabRect->setActive(false);
        filterTabOnButton->node().setActive(true);
    });
}

// The mirror image of showFilterTab: open at 320, closed at -320, and -620 when the filter drawer
// takes over.
void CodingScreen::showNodeTab(bool show, bool total) {
    Node& tab = *nodeTabRect;
    if (show) {
        nodeTabShown = true;
        if (filterTabShown) showFilterTab(false, true);
        if (nodeSlide_.isRunning()) return;
        tab.setActive(true);
        moveDrawerLayout(1, tabShowHideDuration);
        exitButton->node().setActive(false);
        nodeTabOnButton->node().setActive(false);
        nodeSlide_ = engine::tween::anchoredX(tab, 320, tabShowHideDuration).ease(engine::Ease::OutQuad);
        return;
    }
    if (nodeSlide_.isRunning() || !nodeTabShown) return;
    nodeTabShown = false;
    if (!total) {
        moveDrawerLayout(0, tabShowHideDuration);
        exitButton->node().setActive(!introTutorialRuns());
    }
    nodeSlide_ = engine::tween::anchoredX(tab, total ? -620 : -320, tabShowHideDuration).ease(engine::Ease::InQuad).onComplete([this] {
        nodeTabRect->setActive(false);
        nodeTabOnButton->node().setActive(true);
    });
}

void CodingScreen::SwipeToNextScreen(bool swipeLeft) {
    Log::infof("CodingScreen.SwipeToNextScreen | swipeLeft: ", swipeLeft);
    if (swipeLeft) {
        // A swipe to the left leads to the feed, the next screen in the row. A swipe the other way
        // closes the panels and stays here.
        if (SwitchableScreen* feed = screenInRow(1)) feed->Activate(false, true);
    }
    closePanels();
}

// Walks the given number of neighbours in one direction: 1 is the feed and 2 is the room. If the
// chain ends early the result is null, which the callers test.
SwitchableScreen* CodingScreen::screenInRow(int steps) {
    SwitchableScreen* screen = this;
    while (screen && steps-- > 0) screen = screen->Neighbour(true);
    if (!screen) Log::info("CodingScreen: no screen there yet");
    return screen;
}

void CodingScreen::SetupLevel(int level) {
    // Layouts are looked up for levels 1 to 5, so a level of 0 or below gets the first and one
    // above 5 gets the last.
    const LevelEditorLayout& layout = levelEditorLayout(std::clamp(level, 1, 5));
    for (int s = 0; s < kFilterSlotCount; ++s) {
        bool shown = std::find(layout.slotsShown.begin(), layout.slotsShown.end(), s) != layout.slotsShown.end();
        slots[static_cast<size_t>(s)]->setActive(shown);
    }
    for (int l = 0; l < 4; ++l) {
        bool shown = std::find(layout.slotLinesShown.begin(), layout.slotLinesShown.end(), l) != layout.slotLinesShown.end();
        slotLineObjectsList[static_cast<size_t>(l)]->setActive(shown);
    }
    for (int g = 0; g < static_cast<int>(paletteEntries.size()); ++g) {
        bool hidden = std::find(layout.paletteGroupsHidden.begin(), layout.paletteGroupsHidden.end(), g) != layout.paletteGroupsHidden.end();
        paletteEntries[static_cast<size_t>(g)]->node().setActive(!hidden);
    }
    dragBG->UpdateYMaxBasedOnSlotCount(layout.scrollRangeKey);
    ClearSandboxSlots(false);
    filterNameInputField->setText("");
    // ClearSandboxSlots(false) has just marked the name as accepted, so this line has to come
    // after it; otherwise an empty name could be saved.
    filterNameInputDone = false;
    filterNameOld.clear();
    currentFilterSaveExists = false;
    unsavedChanges = false;
    for (auto& entry : filterObjectsListCodeScreen) {
        // Entries of deleted filters are empty references and are skipped. The filters themselves
        // stay in the controller; RestoreSavedFilterAfterLoading can build their entries again.
        if (Node* n = entry.get()) n->destroy();
    }
    filterObjectsListCodeScreen.clear();
    filterButtonShaderSwitchListCodeScreen.clear();
    // An index just past the last filter marks the sandbox as new, and the next save appends.
    currentSandboxFilterIndex = static_cast<int>(controller.filters.size());
}

std::vector<Vec2> CodingScreen::targetPositions() const {
    std::vector<Vec2> points;
    for (const auto& slot : slots) {
        // Stopping at the first hidden slot keeps a point's index equal to its slot number.
        // Layouts therefore have to show slots without a gap from slot 0: with 0 to 3 shown there
        // are four points.
        if (!slot || !slot->activeInHierarchy()) break;
        // The points are worked out for each drop, since scrolling the background moves the slots
        // against the drag layer.
        points.push_back(activeDragNodeParent->worldToLocal(worldCentre(*slot)));
    }
    return points;
}

// Measuring from slot 0 makes the nearest free slot the next one in slot order, which is how a
// double click fills the slots one after another.
Vec2 CodingScreen::doubleClickPoint() const { return activeDragNodeParent->worldToLocal(worldCentre(*slots[0])); }

// Resets the node, hides it in the pool and opens both movement locks. It does not touch the
// pool's table of slots: callers use vacate, land or clear for that, or the slot would still count
// as occupied.
void CodingScreen::returnToPool(Drop& n) {
    n.isInSlot = false;
    n.hostingSlot = -1;
    n.nodeValueIndex = -1;
    n.node().setParent(dragNodePoolParent.get());
    n.node().rect().scale = {1, 1};
    isDragged = false;
    isDropped = false;
    if (n.picture) {
        n.picture->path = "Images/coding/node";
        n.picture->color = kNodeWhite;
    }
}

void CodingScreen::SlotClicked() {
    context.playEffect(0);
    // An open drawer stays open; a second click on a slot does not close it.
    if (!nodeTabShown) showNodeTab(true, false);
}

void CodingScreen::closePanels() { onClosePanels.invoke(); }

bool CodingScreen::introTutorialRuns() const { return controller.IntroTutorialRuns(); }

void CodingScreen::PlacePaletteEntry(int entry) {
    if (entry < 0 || entry >= static_cast<int>(paletteEntries.size())) return;
    paletteEntries[static_cast<size_t>(entry)]->FillSlot();
}

void CodingScreen::RemoveNodeInSlot(int slot) {
    int n = pool.slotNodes()[static_cast<size_t>(slot)];
    // A negative entry means an empty slot. Removal also waits for a running drop to finish and
    // obeys the same tutorial step as dragging a node out.
    if (n < 0 || isDropped || (introTutorialRuns() && controller.tutorialStep != 14)) return;
    Log::info("Node OUT OF SLOT by key = RETURNING BACK TO NODE POOL!");
    unsavedChanges = true;
    pool.vacate(slot);
    context.playEffect(6);
    returnToPool(poolNode(n));
}

void CodingScreen::SetNodeValue(Drop& n, int valueIndex) {
    // Picking the value that is already set does not count as a change, so it raises no question
    // later.
    if (n.nodeValueIndex != valueIndex) unsavedChanges = true;
    n.nodeValueIndex = valueIndex;
    n.ShowValue();
}

// ---------------------------------------------------------------------------------------------
// Filters: new, name, save, load, delete, restore

void CodingScreen::askOrLog(const std::string& key, const std::string& value) {
    // Without a dialog the question is logged and the action simply does not happen, since it
    // would have followed from the answer.
    MessageConfirmModal* modal = controller.messageModal.get();
    if (!modal) {
        Log::infof("CodingScreen: question ", key, " | ", value, " | no dialog to ask it");
        return;
    }
    // The whole list: a message text starts without template values, which SetTemplateValue cannot grow.
    if (modal->messageText) modal->messageText->SetTemplateValues({value});
    modal->SetupMessage(key);
    modal->Activate(false);
}

void CodingScreen::newFilterButton() {
    if (introTutorialRuns()) {
        // The tutorial accepts this button at step 15 and moves on to 16; at its other steps the
        // click is ignored.
        if (controller.tutorialStep != 15) return;
        setTutorialHighlight(CodingHighlight::NewFilter, false);
        controller.tutorialStep = 16;
        if (LevelView* level = controller.levelView) {
            level->closeTutorialInstruction();
            level->requestTutorialInstruction(0.5f);
        }
    }
    // Unsaved work is not cleared here. The question is asked first, and OnConfirmAnswer calls
    // newFilterButtonCore if the player agrees.
    if (unsavedChanges) askOrLog("unsavedChangesNewFilter");
    else newFilterButtonCore(true);
}

// Leaves the sandbox empty and no entry selected. With newName the name field is emptied and
// focused; without it the text stays and counts as accepted.
void CodingScreen::newFilterButtonCore(bool newName) {
    for (auto& sw : filterButtonShaderSwitchListCodeScreen) {
        if (ButtonShaderSwitch* s = sw.get(); s && s->Value()) s->Value(false);
    }
    ClearSandboxSlots(newName);
    currentFilterSaveExists = false;
    // Cleared after the sandbox has been emptied, so that an empty sandbox is not taken for
    // unsaved work.
    unsavedChanges = false;
    currentSandboxFilterIndex = static_cast<int>(controller.filters.size());
}

// Empties the sandbox for a new filter, a load, a deletion or a level start. It leaves
// unsavedChanges and the current index alone, so the callers set those themselves.
void CodingScreen::ClearSandboxSlots(bool newName) {
    closePanels();
    if (Node* bg = sandboxBackground.get(); bg && bg->rect().anchoredPosition.y != 0) {
        float y = bg->rect().anchoredPosition.y;
        // Scrolls back in 0.25 seconds per 250 units but in no more than half a second: 125 takes
        // 0.125 and 1000 takes 0.5.
        engine::tween::anchoredY(*bg, 0, std::min(y / 250 * 0.25f, 0.5f));
    }
    if (newName) {
        filterNameInputDone = false;
        filterNameInputField->setText("");
        filterNameOld.clear();
        filterNameInputField->focus(input);
    } else {
        // A filter being loaded brings its own name. Callers that want the name entered again have
        // to set this to false afterwards, as DeleteFilter does.
        filterNameInputDone = true;
    }
    if (createNewFilterButton) createNewFilterButton->DoHighlightAnimation(1);
    for (int s = 0; s < kFilterSlotCount; ++s) {
        int n = pool.slotNodes()[static_cast<size_t>(s)];
        if (n >= 0) returnToPool(poolNode(n));
    }
    // A node still in flight goes back too: after a clear no node is left outside the pool.
    for (auto& n : dragAndDropNodesList) {
        if (n && n->node().parent() != dragNodePoolParent.get()) returnToPool(*n);
    }
    // The table is cleared last, because the first loop still reads from it which nodes are in the
    // slots.
    pool.clear();
    if (newName) showFilterTab(false, false);
}

// Runs when editing of the name ends. acceptFilterName decides about the text and may answer a
// different name, so the field is filled with its result and not with what was typed.
void CodingScreen::UpdateFilterName(const std::string& text) {
    context.playEffect(8);
    NameCheck check = acceptFilterName(text, controller.filters, currentSandboxFilterIndex, i18n.GetSafe("filters.default_name"));
    const bool tutorialStep17 = introTutorialRuns() && controller.tutorialStep == 17;
    if (check.verdict != NameVerdict::Accepted) {
        // A name in use is explained by a dialog. Other rejections just empty the field, and
        // SaveButton will ask for a name later.
        if (check.verdict == NameVerdict::RejectedExists) askOrLog("saveNameExists");
        filterNameInputField->setText("");
        filterNameInputDone = false;
        if (tutorialStep17) setTutorialHighlight(CodingHighlight::NameField, true);
        return;
    }
    filterNameInputField->setText(check.name);
    filterNameInputDone = true;
    // Leaving the field without a change does not make the filter unsaved; the name is compared
    // with the last accepted one.
    if (check.name != filterNameOld) unsavedChanges = true;
    filterNameOld = check.name;
    if (!tutorialStep17) return;
    setTutorialHighlight(CodingHighlight::NameField, false);
    if (LevelView* level = controller.levelView) {
        level->closeTutorialInstruction();
        level->requestTutorialInstruction(0.5f);
    }
    // Lighting the node halo is what permits the palette entry, so the drawer opens with an entry
    // that works.
    setTutorialHighlight(CodingHighlight::Node, true);
    showNodeTab(true, false);
    closePanels();
    setTutorialHighlight(CodingHighlight::Slot, true);
}

void CodingScreen::SaveButton() {
    closePanels();
    context.playEffect(8);
    // The checks run from the sandbox to the name: no node at all, a node without a value, then no
    // accepted name. The first failure asks its question and nothing is saved.
    nothingToSave = pool.empty();
    if (nothingToSave) return askOrLog("nothingToSave");
    for (int s = 0; s < kFilterSlotCount; ++s) {
        int n = pool.slotNodes()[static_cast<size_t>(s)];
        if (n >= 0 && poolNode(n).nodeValueIndex < 0) return askOrLog("noValueToSave");
    }
    if (!filterNameInputDone) return askOrLog("noSaveName");
    SaveFilter(currentSandboxFilterIndex);
    // SaveFilter does not reset this flag itself, so it is done here once the save has gone
    // through.
    unsavedChanges = false;
    if (controller.NewSettings["tutorials"] != "true" || controller.tutorialStep != 21) return;
    setTutorialHighlight(CodingHighlight::NameField, false);
    setTutorialHighlight(CodingHighlight::Save, false);
    showFilterTab(true, false);
    closePanels();
    // Recorded when the first filter of the tutorial is saved; step 22 then follows with the swipe
    // hint.
    controller.NewSettings["cs_tut_done"] = "true";
    controller.tutorialStep = 22;
    if (LevelView* level = controller.levelView) {
        level->requestTutorialInstruction(0.5f);
        level->playSwipeHint(false);
    }
}

void CodingScreen::SaveFilter(int i) {
    FilterList& filters = controller.filters;
    // A negative index and one past the end both mean a new filter. addFilter answers the index it
    // was given, which then becomes the current one.
    if (i < 0) i = static_cast<int>(filters.size());
    if (i >= static_cast<int>(filters.size())) i = addFilter(filters, std::make_shared<filterData>());
    currentSandboxFilterIndex = i;
    filterData& filter = *filters[static_cast<size_t>(i)];
    const std::string name = filterNameInputField->text();
    // A filter without an entry gets one now. For an existing entry a changed name is written to
    // the filter and to its label instead.
    if (static_cast<int>(filterObjectsListCodeScreen.size()) < i + 1) {
        filter.name = name;
        createEntries(i, name);
        selectEntry(i);
    }
    if (filter.name != name) {
        filter.name = name;
        if (ButtonShaderSwitch* sw = filterButtonShaderSwitchListCodeScreen[static_cast<size_t>(i)].get()) {
            if (TeskText* label = sw->elementMainText.get()) label->ShowLiterally(name);
        }
    }
    // The animation is decoration that runs alongside: the filter is updated at once below,
    // without waiting for it.
    saving_ = startRoutine(savingIndicator());
    // Slots without a node keep the default SandboxNode, so the position in the array still tells
    // the slot.
    Sandbox sandbox{};
    for (int s = 0; s < kFilterSlotCount; ++s) {
        int n = pool.slotNodes()[static_cast<size_t>(s)];
        if (n >= 0) sandbox[static_cast<size_t>(s)] = SandboxNode{poolNode(n).nodeTypeKeyword, poolNode(n).nodeValueIndex};
    }
    deriveSlotsAndTags(filter, sandbox, i18n);
    // The medals are judged by the filter's tags, so this has to follow deriveSlotsAndTags; before
    // it they would be those of the previous save.
    if (CodexModal* codex = controller.codexModal.get()) codex->AwardMedalsFor(filter);
    currentFilterSaveExists = true;
}

engine::Routine CodingScreen::savingIndicator() {
    static const char* const sequence[] = {"-", "\\", "|", "/"};
    Node& field = filterNameInputField->node();
    field.setActive(false);
    savingRow_->setActive(true);
    savingProgressText->SetTemplateValue(context.isOn("big_fonts") ? "<mspace=mspace=25>" : "<mspace=mspace=19>", 0);
    // Steps 0 to 4 each last 0.15 seconds, 0.75 in total. The remainder by 4 repeats the four
    // signs, and step 5 leaves the loop without waiting.
    for (int progress = 0; progress <= 5; ++progress) {
        savingProgressText->SetTemplateValue(std::string("[") + sequence[progress % 4] + "]", 1);
        if (progress == 5) break;
        co_await engine::wait(0.15f);
    }
    savingRow_->setActive(false);
    field.setActive(true);
}

void CodingScreen::createEntries(int i, const std::string& name) {
    // Deleted filters keep their place as empty references, so both lists can be indexed like the
    // filters. With two entries and i = 4, places 2 and 3 are filled with empties and the new
    // entry becomes number 4. The lists must not already be longer than i.
    while (static_cast<int>(filterObjectsListCodeScreen.size()) < i) {
        filterObjectsListCodeScreen.emplace_back();
        filterButtonShaderSwitchListCodeScreen.emplace_back();
    }
    const filterData& filter = *controller.filters[static_cast<size_t>(i)];
    Node& entry = engine::ui::build(*filterListContent, entryName(i))
                      .with<engine::LayoutElement>([](engine::LayoutElement& l) { l.preferredHeight = 130; })
                      .with<engine::Image>("Images/ui/filter-entry");
    entry.setSiblingIndex(static_cast<size_t>(i));
    engine::ui::build(entry, "colour").anchor(Left).at(20, 0).size(64, 64).with<engine::Image>([&](engine::Image& img) {
        img.path = "Images/coding/filter-colour";
        img.color = Util::ColorFromHexString(filter.filterImageColorHexString);
    });
    ButtonShaderSwitch& sw = ButtonShaderSwitch::Create(entry, "switch", "", context, 440);
    place(sw.node(), Right, {-10, 0});
    if (TeskText* label = sw.elementMainText.get()) label->ShowLiterally(name);
    sw.isMsgScreenFilterToggle = false;
    sw.filterIndex = i;
    sw.value = false;
    // A click can switch an entry on but not off, because a filter is left by choosing another one
    // or a new one. In the intro tutorial, clicks count at step 24.
    sw.clickToggles = [this](const ButtonShaderSwitch& s) {
        return !s.Value() && (!introTutorialRuns() || controller.tutorialStep == 24);
    };
    sw.onValueChanged.addListener([this](int index, bool on) {
        // Switching off is the side effect of another choice, so only switching on loads a filter.
        if (!on) return;
        selectEntry(index);
        LoadFilter(index);
    });
    sw.UpdateGraphic();
    filterObjectsListCodeScreen.emplace_back(entry);
    filterButtonShaderSwitchListCodeScreen.emplace_back(sw);
    // Announced after both lists have been extended, since the listeners look the entry up by this
    // index.
    onFilterEntryCreated.invoke(i);
}

void CodingScreen::selectEntry(int i) {
    for (size_t k = 0; k < filterButtonShaderSwitchListCodeScreen.size(); ++k) {
        // The switch at i goes on and the others off. An index outside the list switches them all
        // off, and deleted entries are skipped.
        if (ButtonShaderSwitch* s = filterButtonShaderSwitchListCodeScreen[k].get()) s->Value(static_cast<int>(k) == i);
    }
}

void CodingScreen::LoadFilter(int i) {
    const int n = static_cast<int>(controller.filters.size());
    // A deleted filter leaves a null in the list, so a valid index alone is not enough.
    if (i < 0 || i >= n || !controller.filters[static_cast<size_t>(i)]) {
        Log::errorf("LOADING FILTER with index ", i, " FAILED ! ! ! - THERE ARE ONLY: ", n, " FILTERS...");
        return;
    }
    // The index travels through the dialog as text and comes back in OnConfirmAnswer, which turns
    // it into a number again.
    if (unsavedChanges) return askOrLog("unsavedChangesLoadFilter", std::to_string(i));
    loadFilterCore(i);
}

void CodingScreen::loadFilterCore(int i) {
    currentSandboxFilterIndex = i;
    selectEntry(i);
    // A load places its nodes over several frames. The older one is stopped, or its remaining
    // nodes would land among those of the new filter.
    stopRoutine(loading_);
    loading_ = startRoutine(loadAnimation(i));
}

engine::Routine CodingScreen::loadAnimation(int i) {
    // Holding the shared pointer keeps the record alive across the waits, even if the filter is
    // deleted meanwhile.
    std::shared_ptr<filterData> filter = controller.filters[static_cast<size_t>(i)];
    filterNameInputField->setText(filter->name);
    filterNameOld = filter->name;
    unsavedChanges = false;
    // Clearing comes before the first node is placed, and it also marks the name as accepted,
    // which is right for a saved filter.
    ClearSandboxSlots(false);
    currentFilterSaveExists = true;
    for (size_t p = 0; p < filter->slots.size() && p < slots.size(); ++p) {
        const filterSlotData& record = filter->slots[p];
        if (record.dragNodeType.empty()) continue;
        if (p > 0) co_await engine::wait(0.1f);
        // The filter may have changed while the nodes came in one by one.
        if (currentSandboxFilterIndex != i) co_return;
        // Slot p takes pool node p. After the clear above all nodes are in the pool, so this one
        // is free.
        Drop& n = poolNode(static_cast<int>(p));
        n.ShowType(record.dragNodeType);
        int value = 0;
        bool number = !record.dragNodeValue.empty() &&
                      std::all_of(record.dragNodeValue.begin(), record.dragNodeValue.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (number) value = std::stoi(record.dragNodeValue);
        // Records count values from 1 and the node from 0, so "3" becomes index 2. An empty or
        // non-numeric value becomes -1, a node without a value that SaveButton will refuse.
        n.nodeValueIndex = number ? value - 1 : -1;
        n.ShowValue();
        pool.placeLoaded(static_cast<int>(p));
        n.hostingSlot = static_cast<int>(p);
        // Set at once here, while a dropped node waits a frame for it, because no pointer event is
        // involved in loading.
        n.isInSlot = true;
        n.node().setParent(slots[p].get());
        n.node().rect().anchorAt(Center);
        n.node().rect().anchoredPosition = {0, 0};
        n.NodeDropAnim();
    }
    // The loaded nodes are now in use, so the pool's current node is chosen again for the next
    // drag or double click.
    pool.pickHighestFree();
}

void CodingScreen::DeleteButton() {
    if (introTutorialRuns()) return;
    // A saved filter is deleted after a question that names it. Unsaved work asks whether to
    // discard it, and with neither the button does nothing.
    if (currentFilterSaveExists) {
        closePanels();
        context.playEffect(2);
        const auto& f = controller.filters;
        int i = currentSandboxFilterIndex;
        askOrLog("deleteFilter", i >= 0 && i < static_cast<int>(f.size()) && f[static_cast<size_t>(i)] ? f[static_cast<size_t>(i)]->name : "");
    } else if (unsavedChanges) {
        askOrLog("unsavedChangesDelete");
    }
}

void CodingScreen::DeleteFilter() {
    FilterList& filters = controller.filters;
    if (filters.empty()) return;
    const int i = currentSandboxFilterIndex;
    if (i < 0 || i >= static_cast<int>(filters.size()) || !filters[static_cast<size_t>(i)]) {
        Log::errorf("ERROR ! - Filter ", filterNameInputField->text(), " COULD NOT BE DELETED!");
        return;
    }
    // The name is logged before deleteFilter takes the record out of the list.
    Log::infof("Filter ", filters[static_cast<size_t>(i)]->name, " DELETED!");
    currentFilterSaveExists = false;
    deleteFilter(filters, i);
    if (i < static_cast<int>(filterObjectsListCodeScreen.size())) {
        if (Node* n = filterObjectsListCodeScreen[static_cast<size_t>(i)].get()) n->destroy();
        // The place is emptied and not erased. Erasing would shift the later entries, while their
        // switches and colour buttons still hold their old indices.
        filterObjectsListCodeScreen[static_cast<size_t>(i)] = {};
        filterButtonShaderSwitchListCodeScreen[static_cast<size_t>(i)] = {};
    }
    ClearSandboxSlots(false);
    // Follows the clear on purpose, since ClearSandboxSlots(false) has just marked the name as
    // accepted.
    filterNameInputDone = false;
    filterNameInputField->setText("");
    filterNameOld.clear();
    currentSandboxFilterIndex = static_cast<int>(filters.size());
    unsavedChanges = false;
}

void CodingScreen::ExitButton() {
    // The room is two screens along the row. With unsaved work the step there is taken by
    // OnConfirmAnswer instead.
    if (unsavedChanges) return askOrLog("unsavedChangesExit");
    if (SwitchableScreen* room = screenInRow(2)) room->Activate(false, true);
}

void CodingScreen::RestoreSavedFilterAfterLoading(int i) {
    // Rebuilds the entry of one saved filter. It is meant to be called with rising i, as a deleted
    // filter adds exactly one empty place; an entry that already exists is left alone.
    if (static_cast<int>(filterObjectsListCodeScreen.size()) >= i + 1) return;
    if (i >= static_cast<int>(controller.filters.size()) || !controller.filters[static_cast<size_t>(i)]) {
        filterObjectsListCodeScreen.emplace_back();
        filterButtonShaderSwitchListCodeScreen.emplace_back();
        return;
    }
    createEntries(i, controller.filters[static_cast<size_t>(i)]->name);
    currentSandboxFilterIndex = static_cast<int>(controller.filters.size());
}

void CodingScreen::OnConfirmAnswer(const std::string& answer, const std::string& key, const std::string& value) {
    // For these two questions "cancel" means leaving without saving: the sandbox is cleared and
    // the next screen opens. An "ok" matches no branch below, so the player stays with the work
    // intact.
    if (answer == "cancel" && (key == "unsavedChangesSwipe" || key == "unsavedChangesExit")) {
        newFilterButtonCore(false);
        if (SwitchableScreen* next = screenInRow(key == "unsavedChangesSwipe" ? 1 : 2)) next->Activate(false, true);
        return;
    }
    if (answer != "ok") return;
    context.playEffect(3);
    // The dialog is shared, so answers to questions from elsewhere arrive here too; a key that
    // starts with "GO" sets the message round to 1.
    if (key.rfind("GO", 0) == 0) controller.messageRound = 1;
    else if (key == "unsavedChangesNewFilter") newFilterButtonCore(true);
    else if (key == "unsavedChangesDelete") newFilterButtonCore(false);
    else if (key == "unsavedChangesLoadFilter") {
        // std::stoi throws on text without a number, so the value is checked to be made of digits
        // first.
        bool number = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!number) {
            Log::errorf("CodingScreen: no filter index in the answer | ", value);
            return;
        }
        // Has to be cleared before LoadFilter, which would otherwise ask the same question again.
        unsavedChanges = false;
        int i = std::stoi(value);
        selectEntry(i);
        LoadFilter(i);
    } else if (key == "deleteFilter") DeleteFilter();
}

} // namespace game
