/*
 * Builds the dialog that describes a node and the drop-down list from which its value is picked.
 * Open fills in the texts and the starting value and shows the dialog with the list closed; a
 * click on the value field opens the list. A picked row closes the list and goes to valuePicked,
 * which updates the field, runs the callback given to Open and closes the dialog. The two types
 * depend on each other: the dialog holds the list, and the list reaches back for the header, the
 * field and the input.
 */
#include "game/filters/ValuesPanel.hpp"

#include "engine/effects/Pulse.hpp"
#include "engine/effects/Shine.hpp"
#include "engine/effects/SoftUnderlay.hpp"
#include "engine/input/Focus.hpp"
#include "engine/input/Input.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Panel.hpp"
#include "engine/ui/Build.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/dialogs/DialogFrame.hpp"
#include "game/filters/FilterRules.hpp"
#include "game/i18n/I18n.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/ui/FocusLater.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"

#include <algorithm>

namespace game {
namespace {

using namespace engine::ui;

// kRowHeight also scales the chicken picture, so a change here resizes both.
constexpr float kRowHeight = 76, kRowGap = 6, kPanelPadding = 18;
// As wide as the description it covers.
constexpr float kPanelWidth = 1080;
// One column up to this many values, two beyond.
constexpr int kOneColumnRows = 6;
constexpr float kFieldY = 92, kFieldHeight = 112;
constexpr engine::Color kPointedNormal = engine::Color::rgba(0x6BE9BEFF);
constexpr engine::Color kPointedHighlighted = engine::Color::rgba(0xA2E7CFFF);

std::string nodeKey(const std::string& keyword, const std::string& suffix) { return "nodes.temp." + keyword + "." + suffix; }

// The pointing chicken of the table's language: Czech and Slovak share one.
std::string pointerPicture(const std::string& language) {
    if (language == "hu") return "Images/tutorial/pointer-hu";
    if (language == "cz" || language == "sk") return "Images/tutorial/pointer-sk";
    return "Images/tutorial/pointer-en";
}

// Null for a missing button as well as for one without a FocusStop; callers that set the focus
// test the result first.
engine::FocusStop* stopOf(TextButton* button) {
    return button ? button->node().getComponent<engine::FocusStop>() : nullptr;
}

bool within(const engine::Node& root, const engine::Node* n) {
    for (; n; n = n->parent()) {
        if (n == &root) return true;
    }
    return false;
}

} // namespace

// A negative index reads the entry "0000", which no row uses, since row 0 is already "0001".
// Keyword "0001" with index 2 reads nodes.temp.0001.0003.
std::string nodeValueText(const std::string& keyword, int valueIndex) {
    return Services::i18n().GetSafe(nodeKey(keyword, valueIndex < 0 ? "0000" : valueNumber(valueIndex)));
}

// --- ValuesPanel ---------------------------------------------------------------------------------

void ValuesPanel::build(NodeDescriptionAndValueSelectionModal& dialog) {
    dialog_ = &dialog;
    engine::Node& panel = node();
    panel.rect().anchorAt(Bottom);
    panel.rect().pivot = Bottom;
    // The lower edge lies at 92 + 112 + 10 = 214, ten units above the value field. With the pivot
    // at the bottom, the list grows upwards when arrangeRows sets its height.
    panel.rect().anchoredPosition = {0, kFieldY + kFieldHeight + 10};
    panel.rect().sizeDelta = {kPanelWidth, 0};
    panel.addComponent<engine::Shadow>().offset = {0, -10};
    auto& backdrop = panel.addComponent<engine::Panel>();
    backdrop.color = palette::deepTeal;
    backdrop.cornerRadius = 32;
    backdrop.borderWidth = 3;
    backdrop.borderColor = palette::mint;
    panel.addComponent<engine::Group>();
    panel.addComponent<engine::HitBlocker>();
    panel.addComponent<engine::FocusGroup>().arrows = engine::FocusGroup::Arrows::UpDown;
    engine::Ref<ValuesPanel> self(this);
    panel.addComponent<engine::KeyHandler>().onKey = [self](const engine::KeyEvent& e) {
        if (!self) return false;
        if (e.key == SDLK_LEFT) return self->moveColumn(-1);
        if (e.key == SDLK_RIGHT) return self->moveColumn(1);
        return false;
    };
    // All rows are made once here and reused; Activate fills, hides and arranges them for the type
    // at hand. The three vectors are filled in step, so one value index serves for the text, the
    // button and the switch.
    for (int i = 0; i < kRowCount; ++i) {
        // Five letters, two digits and the terminator fill the buffer exactly, so a three-digit
        // row number would be cut off.
        char name[8];
        std::snprintf(name, sizeof name, "value%02d", i + 1);
        TextButton& row = TextButton::Create(panel, name, "", dialog.context, {kPanelWidth - 2 * kPanelPadding, kRowHeight});
        row.node().rect().anchorAt(TopLeft);
        row.node().rect().pivot = TopLeft;
        row.text->setFontSize(34);
        row.text->setAlignment(engine::TextAlign::Left);
        row.text->node().rect().stretch(0);
        row.text->node().rect().sizeDelta = {-130, 0};
        row.text->node().rect().anchoredPosition = {-25, 0};
        // The chosen value's mark, at the row's right end.
        TeskText& mark = TeskText::Create("", std::nullopt, row.node(), "mark");
        mark.node().rect().anchorAt(Right);
        mark.node().rect().pivot = Right;
        mark.node().rect().anchoredPosition = {-24, 0};
        mark.node().rect().sizeDelta = {70, kRowHeight};
        mark.setAlignment(engine::TextAlign::Center);
        mark.verticalAlign = engine::VerticalAlign::Middle;
        mark.color = palette::mint;
        auto& chosen = row.node().addComponent<ButtonShaderSwitch>();
        chosen.button = row;
        chosen.buttonText = mark;
        chosen.elementMainText = row.text;
        chosen.textButtonPrefix = "<size=120%>";
        chosen.alphaOff = 1;
        chosen.value = false;
        // The row's click picks the value; the mark only shows it.
        chosen.clickToggles = [](const ButtonShaderSwitch&) { return false; };
        // The captured i is the value index, not the row's place on screen, so it still fits when
        // missing values leave gaps.
        row.onClick.addListener([self, i] {
            if (self) self->UpdateDragNodeAndShaderButtons(i);
        });
        valuesTextsList.emplace_back(*row.text);
        rowButtons.emplace_back(row);
        rowSwitches.emplace_back(chosen);
    }
    // The tutorial's chicken, beside the panel's rows (its picture's rows are 100 units high).
    engine::Image* pointer = nullptr;
    engine::ui::build(panel, "chickenPointer").anchor(TopLeft).pivot(TopRight).at(0, -kPanelPadding).size(420, 560)
        .scale(kRowHeight / 100).with<engine::Image>().bind(pointer).with<engine::Pulse>().active(false);
    chickenPointer_ = *pointer;
    pointerPulse_ = *pointer->node().getComponent<engine::Pulse>();
    panel.setActive(false);
}

// During the closing fade the node is still active but deactivationSlotIndex is already -1, so the
// list counts as closed as soon as Deactivate has run, and a click on the field then opens it
// again.
bool ValuesPanel::shown() const { return node().activeSelf() && deactivationSlotIndex >= 0; }

// A second call for the slot that is already open closes the list. The value field passes slot 0
// each time, so its clicks toggle the list. currentValueIndex is not a parameter: it must be set
// before the call, as Open does, for the right row to be marked.
void ValuesPanel::Activate(int activationSlotIndex, int activationDragNodeIndex, const std::string& keyword) {
    if (shown() && activationSlotIndex == deactivationSlotIndex) {
        Deactivate(false);
        return;
    }
    deactivationSlotIndex = activationSlotIndex;
    nodeTypeKeyword = keyword;
    pointedRow_ = tutorialRow ? tutorialRow(keyword) : -1;
    // Collects the value indices that have a text, in ascending order. With texts for 0, 1 and 3
    // it becomes {0, 1, 3}; the layout, the arrow keys and the check of a pick go by this list.
    shown_.clear();
    for (int i = 0; i < kRowCount; ++i) {
        TextButton& row = *rowButtons[static_cast<size_t>(i)];
        const std::string text = nodeValueText(keyword, i);
        // An empty text means the type has no such value.
        row.node().setActive(!text.empty());
        rowSwitches[static_cast<size_t>(i)]->Value(!text.empty() && i == currentValueIndex);
        if (text.empty()) continue;
        shown_.push_back(i);
        row.text->SetAll(text, std::nullopt);
        // Rows are reused between types, so each shown row starts again from the palette colours;
        // otherwise an earlier tutorial highlight would stay on it. The transition below applies
        // the colours to the row's present state.
        row.colors = TextButton::PaletteColors();
        if (i == pointedRow_) {
            row.colors.normalColor = kPointedNormal;
            row.colors.highlightedColor = kPointedHighlighted;
        }
        row.DoStateTransition(row.currentSelectionState(), true);
    }
    arrangeRows();
    showTutorialPointer(pointedRow_);

    engine::Node& panel = node();
    // The list covers the header: no half-hidden title behind it.
    if (dialog_) dialog_->headerText->node().setActive(false);
    engine::Group& group = *panel.getComponent<engine::Group>();
    // If the closing fade is still visible, the list goes on from its present alpha and scale;
    // only a hidden one starts from alpha 0 and scale 0.96.
    const bool wasShown = panel.activeSelf() && group.alpha > 0;
    panel.setActive(true);
    if (!wasShown) {
        group.alpha = 0;
        panel.rect().scale = {0.96f, 0.96f};
    }
    engine::tween::fade(group, 1, dropDownFadeDuration);
    engine::tween::scale(panel, {1, 1}, dropDownFadeDuration).ease(engine::Ease::OutQuad);
    slotIndex = activationSlotIndex;
    dragNodeIndex = activationDragNodeIndex;
    // The keyboard starts on the row the tutorial points at, the node's value, or the first row.
    const int focusRow = rowShown(pointedRow_)         ? pointedRow_
                         : rowShown(currentValueIndex) ? currentValueIndex
                                                       : (shown_.empty() ? -1 : shown_.front());
    if (focusRow >= 0) startRoutine(FocusWhenAble(dialog_->context.input, rowButtons[static_cast<size_t>(focusRow)]->node()));
}

bool ValuesPanel::rowShown(int row) const { return std::find(shown_.begin(), shown_.end(), row) != shown_.end(); }

// Fills the first column before the second. Seven values make columns of four and three rows, each
// (1080 - 36 - 6) / 2 = 519 wide; the second column starts at 18 + 519 + 6 = 543, and the panel
// becomes 36 + 4 * 76 + 3 * 6 = 358 high.
void ValuesPanel::arrangeRows() {
    const int count = shownRowCount();
    const int columns = count > kOneColumnRows ? 2 : 1;
    // Rounded up, and at least 1, so that the division below works and an empty list keeps the
    // height of one row, 36 + 76 = 112.
    const int perColumn = std::max((count + columns - 1) / columns, 1);
    const float width = (kPanelWidth - 2 * kPanelPadding - (columns - 1) * kRowGap) / columns;
    for (int k = 0; k < count; ++k) {
        engine::RectTransform& r = rowButtons[static_cast<size_t>(shown_[static_cast<size_t>(k)])]->node().rect();
        const int column = k / perColumn, line = k % perColumn;
        r.sizeDelta = {width, kRowHeight};
        r.anchoredPosition = {kPanelPadding + column * (width + kRowGap), -kPanelPadding - line * (kRowHeight + kRowGap)};
    }
    node().rect().sizeDelta = {kPanelWidth, 2 * kPanelPadding + perColumn * kRowHeight + std::max(perColumn - 1, 0) * kRowGap};
}

// The row only decides whether the chicken shows; its place was fixed in build. rowShown is false
// for -1, so without a tutorial row it is hidden.
void ValuesPanel::showTutorialPointer(int row) {
    engine::Image& pointer = *chickenPointer_;
    const bool show = rowShown(row);
    if (!show) {
        pointerPulse_->stop();
        pointer.node().setActive(false);
        return;
    }
    pointer.path = pointerPicture(Services::i18n().Language);
    pointer.node().setActive(true);
    // Nine tenths of the scale at which the picture's rows match the list's: 0.9 * 76 / 100 =
    // 0.684.
    pointer.node().rect().scale = {0.9f * kRowHeight / 100, 0.9f * kRowHeight / 100};
    pointerPulse_->period = 1;
    pointerPulse_->peakScale = {0.87f, 0.87f};
    pointerPulse_->play();
}

// Finds the focused row's position in shown_ and jumps by one column's length. With seven values
// the step is 4: right from position 1 goes to 5, while right from position 3 would be 7 and is
// clamped to 6, the last row.
bool ValuesPanel::moveColumn(int direction) {
    const int count = shownRowCount();
    engine::Input* input = dialog_ ? dialog_->context.input : nullptr;
    // One column: the arrow stays in the list all the same.
    if (count <= kOneColumnRows || !input) return true;
    // Must agree with perColumn in arrangeRows, which comes to the same (count + 1) / 2 for two
    // columns.
    const int perColumn = (count + 1) / 2;
    for (int k = 0; k < count; ++k) {
        if (stopOf(rowButtons[static_cast<size_t>(shown_[static_cast<size_t>(k)])].get()) != input->focusedStop()) continue;
        const int target = shown_[static_cast<size_t>(std::clamp(k + direction * perColumn, 0, count - 1))];
        if (engine::FocusStop* stop = stopOf(rowButtons[static_cast<size_t>(target)].get())) input->setFocusedStop(stop);
        return true;
    }
    return true;
}

void ValuesPanel::Deactivate(bool instant) {
    engine::Log::info("Values Panel DEACTIVATE() START");
    engine::Node& panel = node();
    engine::Input* input = dialog_ ? dialog_->context.input : nullptr;
    // Asked before the panel is hidden, while the focus is still where the user left it. A true
    // result also means that dialog_ is set, because the input comes from it; the focus step at
    // the end relies on this.
    const bool hadFocus = input && input->focusedStop() && within(panel, &input->focusedStop()->node());
    if (instant) {
        panel.setActive(false);
    } else if (panel.activeSelf()) {
        // Tested again when the fade ends, because the panel may be gone by then.
        engine::Ref<engine::Node> hide(panel);
        engine::tween::fade(*panel.getComponent<engine::Group>(), 0, dropDownFadeDuration).onComplete([hide] {
            if (hide) hide->setActive(false);
        });
    }
    pointerPulse_->stop();
    if (dialog_) dialog_->headerText->node().setActive(true);
    slotIndex = dragNodeIndex = deactivationSlotIndex = -1;
    // The keyboard goes back to the field that opened the list.
    if (hadFocus && dialog_->dropDownButton) {
        if (engine::FocusStop* stop = stopOf(dialog_->dropDownButton.get())) input->setFocusedStop(stop);
    }
}

// Handles a click on a row. The list closes first, then valuePicked runs the dialog's callback,
// and only after that does onTutorialPick learn whether the pointed row was chosen. When the
// tutorial points at a row, a pick closes the dialog instantly, even if it is another row.
void ValuesPanel::UpdateDragNodeAndShaderButtons(int listIndex) {
    if (!rowShown(listIndex)) {
        engine::Log::errorf("Values Panel - no value row ", listIndex, " | rows shown: ", shownRowCount());
        return;
    }
    const std::string text = nodeValueText(nodeTypeKeyword, listIndex);
    engine::Log::infof("Values Panel - value selected - node type keyword: ", nodeTypeKeyword, " | value index: ", listIndex,
                       " | value string: ", text);
    currentValueIndex = listIndex;
    for (int i : shown_) rowSwitches[static_cast<size_t>(i)]->Value(i == listIndex);
    const int pointed = pointedRow_;
    Deactivate(false);
    if (dialog_) dialog_->valuePicked(listIndex, text, pointed >= 0);
    if (pointed >= 0 && onTutorialPick) onTutorialPick(listIndex, listIndex == pointed);
}

// --- NodeDescriptionAndValueSelectionModal -----------------------------------------------------

NodeDescriptionAndValueSelectionModal& NodeDescriptionAndValueSelectionModal::Create(engine::Node& parent, std::string name,
                                                                                     UiContext ui) {
    engine::Node& node = parent.addChild(std::move(name));
    node.rect().stretch();
    return node.addComponent<NodeDescriptionAndValueSelectionModal>(std::move(ui));
}

void NodeDescriptionAndValueSelectionModal::awake() {
    Modal::awake();
    DialogFrame frame = DialogFrame::Build(*this, DialogFrame::Style::Dark, {});
    headerText = *frame.header;
    messageText = *frame.message;
    exitButton = *frame.exitButton;
    scroll_ = *frame.scroll;
    // The description sits between the header and the value field.
    frame.scroll->node().rect().anchoredPosition = {0, 60};
    frame.scroll->node().rect().sizeDelta = {-160, -440};

    engine::Ref<NodeDescriptionAndValueSelectionModal> self(this);
    TextButton& field = TextButton::Create(*frame.window, "valueField", "", context, {760, kFieldHeight});
    field.node().rect().anchorAt(Bottom);
    field.node().rect().pivot = Bottom;
    field.node().rect().anchoredPosition = {0, kFieldY};
    if (auto* p = field.node().find("backdrop")) p->getComponent<engine::Panel>()->borderColor = palette::mint;
    field.text->node().rect().sizeDelta = {-140, 0};
    field.text->node().rect().anchoredPosition = {-30, 0};
    // A chevron says that the field opens a list.
    engine::ui::build(field.node(), "chevron").anchor(Right).pivot(Center).at(-66, 0).size(52, 52).rotation(-90)
        .with<engine::Image>([](engine::Image& img) {
            img.path = "Images/icons/arrowR";
            img.color = palette::mint;
        });
    auto& shine = field.node().addComponent<engine::Shine>();
    shine.duration = shinyDuration;
    // Off until a value is picked; shineOnce switches it on and off again.
    shine.setEnabled(false);
    dropDownSelectedTextShiny = shine;
    dropDownButton = field;
    selectedValueText = *field.text;
    field.onClick.addListener([self] {
        if (self) self->dropdownValuesPanel->Activate(0, self->dragNodeIndex, self->dragNodeTypeKeyword);
    });

    ValuesPanel* panel = nullptr;
    engine::ui::build(*frame.window, "valuesPanel").with<ValuesPanel>().bind(panel);
    dropdownValuesPanel = *panel;
    // The list uses headerText and dropDownButton through this reference, so both are set before
    // the call.
    panel->build(*this);

    exitButton->onClick.addListener([self] {
        if (!self) return;
        // The list goes first: if it holds the focus, it hands it back to the field before the
        // dialog's own Deactivate releases it.
        self->dropdownValuesPanel->Deactivate(false);
        self->Deactivate(false);
    });
    // Enter with nothing focused opens the list, as the field would.
    DialogFrame::BindEnter(*this, [self] {
        // An Activated without a value counts as closed. With the list open Enter is declined,
        // since another click on the field would toggle the list shut.
        if (!self || !self->Activated.value_or(false) || self->dropdownValuesPanel->shown()) return false;
        self->dropDownButton->Click();
        return true;
    });
}

// Everything is filled in before Activate shows the dialog. The list reads currentValueIndex when
// it opens, to mark the value's row; -1 marks none. The callback of an earlier Open is replaced.
void NodeDescriptionAndValueSelectionModal::Open(int nodeIndex, const std::string& typeKeyword, int valueIndex,
                                                 std::function<void(int)> chosen) {
    const I18n& table = Services::i18n();
    dragNodeIndex = nodeIndex;
    dragNodeTypeKeyword = typeKeyword;
    chosen_ = std::move(chosen);
    headerText->SetAll(table.GetSafe(nodeKey(typeKeyword, "header")), std::nullopt);
    messageText->SetAll(table.GetSafe(nodeKey(typeKeyword, "description")), std::nullopt);
    selectedValueText->SetAll(nodeValueText(typeKeyword, valueIndex), std::nullopt);
    dropdownValuesPanel->currentValueIndex = valueIndex;
    Activate(false);
}

void NodeDescriptionAndValueSelectionModal::Activate(bool instant) {
    // The view is reused for each node, so the scroll position left by the previous description is
    // reset.
    scroll_->setNormalizedPosition(1);
    Modal::Activate(instant);
    // Closing the list also brings back the header, which an open list hides.
    dropdownValuesPanel->Deactivate(true);
}

void NodeDescriptionAndValueSelectionModal::Deactivate(bool instant) {
    DialogFrame::ReleaseFocus(*this);
    Modal::Deactivate(instant);
}

// Steps back one level at a time: an open list closes and the dialog stays, and the next call
// reaches Modal::Cancel.
void NodeDescriptionAndValueSelectionModal::Cancel() {
    if (dropdownValuesPanel->shown()) {
        dropdownValuesPanel->Deactivate(false);
        return;
    }
    Modal::Cancel();
}

void NodeDescriptionAndValueSelectionModal::valuePicked(int valueIndex, const std::string& text, bool closeAtOnce) {
    selectedValueText->SetAll(text, std::nullopt);
    // A shine that is still playing is left to finish. Otherwise the old routine is stopped before
    // a new one starts, so that it cannot switch off the new shine.
    if (!shine_.valid() || !dropDownSelectedTextShiny->playing()) {
        stopRoutine(shine_);
        shine_ = startRoutine(shineOnce());
    }
    // The callback runs before the dialog starts to close, and it may be empty.
    if (chosen_) chosen_(valueIndex);
    Deactivate(closeAtOnce);
}

// Waits across frames until the effect has stopped playing and then disables it, ready for the
// next pick.
engine::Routine NodeDescriptionAndValueSelectionModal::shineOnce() {
    engine::Shine& shine = *dropDownSelectedTextShiny;
    shine.duration = shinyDuration;
    shine.setEnabled(true);
    co_await engine::waitWhile([&shine] { return shine.playing(); });
    shine.setEnabled(false);
}

} // namespace game
