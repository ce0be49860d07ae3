#pragma once
// The filter editor: the sandbox of slots on a background that scrolls, the node drawer with the
// palette on the left, the filter drawer with the saved filters on the right, the name field, save
// and delete, and the questions the screen asks. Nodes come from a pool of nine (NodePool): a drag
// or a double click on a palette entry takes the current pool node, a drop snaps it into the nearest
// free slot, a drag out of a slot returns it. `isDragged` and `isDropped` keep drags, drops and
// swipes apart; `unsavedChanges` makes leaving ask first.
//
//   coding (CodingScreen)
//     sandbox (mask) / background (DragBG) / line0..line3 / slot0..slot7 / node0..node8 in slots
//     nodeTab (drawer: palette entry0..entry6), filterTab (drawer: newFilter, list of "NN filter")
//     nameField, save, delete, tutorial, profile, exit, nodeTabOn/Off, filterTabOn/Off
//     dragLayer (the node in flight), pool (free nodes, hidden)
#include "engine/input/PointerHandler.hpp"
#include "engine/motion/Tween.hpp"
#include "engine/scene/Event.hpp"
#include "game/filters/NodePool.hpp"
#include "game/ui/SwitchableScreen.hpp"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Input;
class TextField;
} // namespace engine

namespace game {

class ButtonShaderSwitch;
class CodingScreen;
class I18n;
class TeskText;
class TextButton;
class TitleController;
struct GameContext;

// A pool node: its type, value and place, and the drag that takes it out of its slot.
class Drop : public engine::PointerHandler {
public:
    Drop(CodingScreen& screen, int poolIndex);

    const int poolIndex;
    std::string nodeTypeKeyword;
    int nodeValueIndex = -1;
    bool isInSlot = false;
    int hostingSlot = -1;
    float dropSnapTweenDistance = SnapRule::defaultDistance;
    engine::Ref<TeskText> nodeTypeText, nodeTypeIcon, nodeFilteringValueText;
    engine::Ref<engine::Image> picture;
    engine::Ref<TextButton> valueButton;

    // Shows the type (name and icon) and the value text of the current value index.
    void ShowType(const std::string& keyword);
    void ShowValue();
    // A drop of the node in flight at window pixel `pointer` (or, for the double click, at the
    // keyboard point), snapping into the nearest free slot or going back to the pool.
    void DropFunction(engine::Vec2 pointer, float duration, bool doubleClick);
    void NodeClick();
    void NodeDropAnim();

    void onPointerClick(const engine::PointerEvent& e) override;
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;
    void onDrop(const engine::PointerEvent& e) override;

private:
    void OnSnappingDone(int slot);
    engine::Routine returnNextFrame();
    engine::Routine dropAnimation();
    CodingScreen& screen_;
    engine::Vec2 dragStartPointerPosition_{}, dragStartPosition_{};
};

// A palette entry: a drag picks up a node (or, from level 4 on, a mainly vertical drag scrolls the
// palette); two presses within half a second send a node to the next free slot.
class DragAndDropHandler : public engine::PointerHandler {
public:
    DragAndDropHandler(CodingScreen& screen, std::string keyword);

    const std::string nodeTypeKeyword;
    float dragVerticalDeltaMultiplier = 0.5f;
    bool draggingSlot = false;
    DoubleClick doubleClick;

    // The current pool node under the drag layer, wearing this entry's type; at the entry when
    // `atEntry` (the double click).
    Drop* SetupDragDummy(bool atEntry);
    // The double click's and the keyboard's path: a node flies to the free slot nearest slot 0.
    void FillSlot();

    void onPointerDown(const engine::PointerEvent& e) override;
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;

protected:
    void update(float dt) override;

private:
    CodingScreen& screen_;
    Drop* dragged_ = nullptr;
};

// The sandbox background: dragged up and down between `gameStartY` and `YMax`; a click closes the panels.
class DragBG : public engine::PointerHandler {
public:
    explicit DragBG(CodingScreen& screen);
    float gameStartY = 0, YMax = 0;
    // The marker's depth below the background's top (scene data).
    float markerY = -1000;
    void UpdateYMaxBasedOnSlotCount(int slotCount);
    void onBeginDrag(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onEndDrag(const engine::PointerEvent& e) override;
    void onPointerClick(const engine::PointerEvent& e) override;

private:
    CodingScreen& screen_;
    float dragStartPointerY_ = 0, dragStartBGY_ = 0;
};

// What the intro tutorial lights up on the coding screen, one step at a time.
enum class CodingHighlight { NewFilter, NameField, Save, Node, Slot };

class CodingScreen : public SwitchableScreen {
public:
    static CodingScreen& Create(engine::Node& parent, GameContext& game);
    CodingScreen(UiContext ui, TitleController& controller, I18n& i18n, engine::Input& input);

    TitleController& controller;
    I18n& i18n;
    engine::Input& input;

    // --- Sandbox (NodePool keeps which node sits where)
    NodePool pool;
    std::array<engine::Ref<Drop>, kPoolNodeCount> dragAndDropNodesList;
    std::array<engine::Ref<engine::Node>, kFilterSlotCount> slots;
    std::array<engine::Ref<engine::Node>, 4> slotLineObjectsList;
    std::vector<engine::Ref<DragAndDropHandler>> paletteEntries;
    engine::Ref<engine::Node> activeDragNodeParent, dragNodePoolParent, bgRect, sandboxBackground;
    engine::Ref<DragBG> dragBG;
    bool isDragged = false, isDropped = false;
    // The node the panels act on.
    engine::Ref<Drop> currentNode;

    // --- Filter being edited
    int currentSandboxFilterIndex = -1;
    bool currentFilterSaveExists = false;
    bool unsavedChanges = false;
    bool filterNameInputDone = false;
    bool nothingToSave = true;
    std::string filterNameOld;
    engine::Ref<engine::TextField> filterNameInputField;
    engine::Ref<TeskText> savingProgressText, tutorialText;
    // The coding screen's list, one element per filter index (empty at a hole).
    std::vector<engine::Ref<engine::Node>> filterObjectsListCodeScreen;
    std::vector<engine::Ref<ButtonShaderSwitch>> filterButtonShaderSwitchListCodeScreen;

    // --- Drawers and buttons
    engine::Ref<engine::Node> filterTabRect, nodeTabRect, filterListContent;
    engine::Ref<TextButton> filterTabOnButton, filterTabOffButton, nodeTabOnButton, nodeTabOffButton;
    engine::Ref<TextButton> createNewFilterButton, filterSaveButton, filterDeleteButton, tutorialButton, profileButton,
        exitButton;
    bool filterTabShown = true, nodeTabShown = true;
    float tabShowHideDuration = 0.5f;

    // A node in a slot was clicked (or chosen by keyboard): its pool number; the values panel opens on it.
    engine::Event<int> onNodeClick;
    // The profile button.
    engine::Event<> onProfile;
    // Raised whenever the values and colours panels must close.
    engine::Event<> onClosePanels;
    // A filter's entry was added to the list: its index (its "colour" image takes the colour button).
    engine::Event<int> onFilterEntryCreated;

    // --- Operations
    void Activate(bool instant, bool swipeLeft) override;
    void ResetTabsAndBg();
    void showFilterTab(bool show, bool total);
    void showNodeTab(bool show, bool total);
    void SwipeToNextScreen(bool swipeLeft);
    // A level starts: the slots, lines and palette groups of the level, the lists emptied.
    void SetupLevel(int level);

    void newFilterButton();
    void newFilterButtonCore(bool newName);
    void ClearSandboxSlots(bool newName);
    void UpdateFilterName(const std::string& text);
    void SaveButton();
    void SaveFilter(int filterIndex);
    void LoadFilter(int filterIndex);
    void loadFilterCore(int filterIndex);
    void DeleteButton();
    void DeleteFilter();
    void ExitButton();
    // Entries of every filter of a restored game, holes kept.
    void RestoreSavedFilterAfterLoading(int filterIndex);
    // The answer of the shared confirmation dialog to the message `contextKey`.
    void OnConfirmAnswer(const std::string& answer, const std::string& contextKey, const std::string& templateValue);
    // The node's value chosen (by the values panel): a change marks the filter unsaved.
    void SetNodeValue(Drop& node, int valueIndex);
    // Points of the shown slots in the drag layer's coordinates (list position = slot position).
    std::vector<engine::Vec2> targetPositions() const;
    // Where the keyboard and the double click aim: slot 0.
    engine::Vec2 doubleClickPoint() const;
    Drop& poolNode(int index) const { return *dragAndDropNodesList[static_cast<size_t>(index)]; }
    // A node goes back to the pool: hidden, no value, not in a slot.
    void returnToPool(Drop& node);
    // Opens the node drawer if closed (a click on a slot).
    void SlotClicked();
    void closePanels();
    bool introTutorialRuns() const;

    // --- The intro tutorial
    // The palette entry the tutorial asks for (the first node type) and the slot it goes to.
    static constexpr const char* kTutorialNodeType = "0001";
    // The value the tutorial asks for ("fear"): its index in the language's table order.
    static int tutorialValueIndex(const std::string& language);
    // Breathing halos: `tutorialNodeHighlightOn` (the palette entry), `tutorialSlotHighlightOn`
    // (slot 0), and those of the new-filter button, the name field and the save button.
    engine::Ref<engine::Node> tutorialNodeHighlightOn, tutorialSlotHighlightOn;
    void setTutorialHighlight(CodingHighlight highlight, bool on);
    bool tutorialHighlightShown(CodingHighlight highlight) const;
    // Whether the intro tutorial lets the palette entry of `keyword` give a node now.
    bool paletteEntryAllowed(const std::string& keyword) const;
    // Keyboard: the palette entry under focus places a node in the next free slot.
    void PlacePaletteEntry(int entry);
    // Keyboard: the node in `slot` leaves it as if dragged out.
    void RemoveNodeInSlot(int slot);

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine entrySequence();
    void buildTutorialHighlights();
    engine::Node* highlightNode(CodingHighlight highlight) const;
    // The screen `steps` places to the right in the game's row (1 the feed, 2 the room).
    SwitchableScreen* screenInRow(int steps);
    void buildScene();
    void buildSandbox(engine::Node& screen);
    void buildDrawers(engine::Node& screen);
    void buildButtons(engine::Node& screen);
    Drop& buildPoolNode(engine::Node& parent, int index);
    void createEntries(int filterIndex, const std::string& name);
    void selectEntry(int filterIndex);
    engine::Routine savingIndicator();
    engine::Routine loadAnimation(int filterIndex);
    // A question through the shared confirmation dialog, `value` its first template value.
    void askOrLog(const std::string& key, const std::string& value = {});
    void moveDrawerLayout(float bgX, float duration);

    engine::Ref<engine::Node> savingRow_;
    engine::RoutineHandle saving_, loading_, entry_;
    engine::TweenHandle filterSlide_, nodeSlide_;
};

} // namespace game
