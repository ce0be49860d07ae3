#pragma once
// A node's description and the choice of its value. The coding screen opens the dialog on a node
// in a slot; the dialog shows the node type's header and description and the current value in a
// field; the field opens `ValuesPanel`, a drop-down with one row per value of the type (a row for
// every value text of the table that is not empty). Picking a row tells the opener, marks the row,
// closes the list and then the dialog.
//
//   auto& dialog = *controller.nodeDescriptionAndValueSelectionModal;
//   dialog.Open(node.poolIndex, node.nodeTypeKeyword, node.nodeValueIndex,
//               [&node, this](int valueIndex) { SetNodeValue(node, valueIndex); });
//
// Keys: Enter or Space on the field opens the list, the arrows move through its rows (Left and
// Right between its two columns), Enter picks, Escape closes the list and then the dialog.
#include "engine/scene/Ref.hpp"
#include "game/ui/Modal.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Pulse;
class ScrollView;
class Shine;
} // namespace engine

namespace game {

class ButtonShaderSwitch;
class TeskText;
class TextButton;

// The drop-down list of values inside the dialog.
class ValuesPanel : public engine::Component {
public:
    // A type offers at most this many values (the tables' "0001" to "0012").
    static constexpr int kRowCount = 12;
    static constexpr float dropDownFadeDuration = 0.2f;

    // The row texts, their buttons and their chosen-marks, in row order (row i: value index i).
    std::vector<engine::Ref<TeskText>> valuesTextsList;
    std::vector<engine::Ref<TextButton>> rowButtons;
    std::vector<engine::Ref<ButtonShaderSwitch>> rowSwitches;
    int slotIndex = -1, dragNodeIndex = -1, deactivationSlotIndex = -1;
    std::string nodeTypeKeyword;
    // The value index the node has now (-1: none), marked when the list opens.
    int currentValueIndex = -1;

    // The tutorial's pointer. Asked when the list opens: the row it points at for this type, or -1.
    // That row is tinted mint and the language's pointing chicken breathes beside it.
    std::function<int(const std::string& nodeTypeKeyword)> tutorialRow;
    // A row picked while the tutorial pointed at one: the row and whether it was the pointed one.
    // The dialog then closes at once; what follows is the tutorial's.
    std::function<void(int row, bool pointed)> onTutorialPick;

    // Opens the list for the node (a second call while it is open for the same slot closes it).
    void Activate(int activationSlotIndex, int activationDragNodeIndex, const std::string& activationNodeTypeKeyword);
    void Deactivate(bool instant);
    bool shown() const;
    // The rows shown now.
    int shownRowCount() const { return static_cast<int>(shown_.size()); }
    bool rowShown(int row) const;
    // Row `listIndex` chosen (its click, or Enter on it).
    void UpdateDragNodeAndShaderButtons(int listIndex);

private:
    friend class NodeDescriptionAndValueSelectionModal;
    void build(class NodeDescriptionAndValueSelectionModal& dialog);
    void arrangeRows();
    void showTutorialPointer(int row);
    bool moveColumn(int direction);

    NodeDescriptionAndValueSelectionModal* dialog_ = nullptr;
    engine::Ref<engine::Image> chickenPointer_;
    engine::Ref<engine::Pulse> pointerPulse_;
    // The rows shown, in row order.
    std::vector<int> shown_;
    int pointedRow_ = -1;
};

class NodeDescriptionAndValueSelectionModal : public Modal {
public:
    // A closed dialog under `parent`.
    static NodeDescriptionAndValueSelectionModal& Create(engine::Node& parent, std::string name, UiContext ui);
    explicit NodeDescriptionAndValueSelectionModal(UiContext ui) : Modal(std::move(ui)) {}

    engine::Ref<TeskText> headerText, messageText, selectedValueText;
    engine::Ref<TextButton> exitButton, dropDownButton;
    engine::Ref<ValuesPanel> dropdownValuesPanel;
    engine::Ref<engine::Shine> dropDownSelectedTextShiny;
    static constexpr float shinyDuration = 1;
    // The node being edited: its pool number and type keyword.
    int dragNodeIndex = -1;
    std::string dragNodeTypeKeyword;

    // Fills the texts from the table ("nodes.temp.K.header", ".description" and the value's text)
    // and opens; `chosen` hears the value index the player picks.
    void Open(int nodeIndex, const std::string& typeKeyword, int valueIndex, std::function<void(int)> chosen);
    void Activate(bool instant) override;
    void Deactivate(bool instant) override;
    // Escape: the open list first, then the dialog.
    void Cancel() override;

protected:
    void awake() override;

private:
    friend class ValuesPanel;
    // The value picked in the list.
    void valuePicked(int valueIndex, const std::string& text, bool closeAtOnce);
    engine::Routine shineOnce();

    std::function<void(int)> chosen_;
    engine::RoutineHandle shine_;
    engine::Ref<engine::ScrollView> scroll_;
};

// The table's text of value `valueIndex` (-1: the "no value yet" text) of node type `keyword`.
std::string nodeValueText(const std::string& keyword, int valueIndex);

} // namespace game
