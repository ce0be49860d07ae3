/*
 * Steps through a list of keyed entries and shows the chosen one's text. Setting a key or a list
 * searches for the matching index, while the arrows move the index and take the key from it. Only
 * the arrows' path raises `onValueChanged`, so code can set a value without hearing its own
 * change.
 */
#include "game/ui/HorizontalSpinner.hpp"

#include "engine/input/Focus.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "game/util/Util.hpp"

#include <algorithm>

namespace game {
namespace {
constexpr float kHeight = 110;
}

void HorizontalSpinner::start() {
    // Children 0 to 2 unless the builder said otherwise.
    engine::Node* children[3] = {node().child(0), node().child(1), node().child(2)};
    if (!prevButton && children[0]) prevButton = children[0]->getComponent<TeskButton>();
    if (!valueText && children[1]) valueText = children[1]->getComponent<TeskText>();
    if (!nextButton && children[2]) nextButton = children[2]->getComponent<TeskButton>();
    // Missing parts are logged, and the setup goes on with those that exist.
    if (!prevButton || !valueText || !nextButton) {
        engine::Log::errorf("HorizontalSpinner: children 0 to 2 must be two buttons around a text | ", node().path());
    }
    // Left and Right move between the two arrows.
    if (!node().getComponent<engine::FocusGroup>()) node().addComponent<engine::FocusGroup>();
    engine::Ref<HorizontalSpinner> self(this);
    if (prevButton) prevButton->onClick.addListener([self] {
        if (self) self->SelectPrevValue();
    });
    if (nextButton) nextButton->onClick.addListener([self] {
        if (self) self->SelectNextValue();
    });
    UpdateValueText();
}

void HorizontalSpinner::findSelected() {
    // The first of several equal keys wins. When none matches, `selectedValue` is kept, so a later
    // list that holds the key selects it.
    auto it = std::find_if(values.begin(), values.end(), [this](const Entry& e) { return e.first == selectedValue; });
    selectedIndex = it == values.end() ? -1 : int(it - values.begin());
    UpdateValueText();
}

void HorizontalSpinner::SelectedValue(std::string key) {
    selectedValue = std::move(key);
    findSelected();
}

void HorizontalSpinner::Values(std::vector<Entry> entries) {
    values = std::move(entries);
    findSelected();
}

void HorizontalSpinner::SelectNextValue() { step(1); }
void HorizontalSpinner::SelectPrevValue() { step(-1); }

void HorizontalSpinner::step(int by) {
    if (values.empty()) return;
    // With three entries, index 2 steps on to 0, and 0 steps back to 2. From -1, a step forward
    // picks entry 0.
    selectedIndex = Util::Modulo(selectedIndex + by, int(values.size()));
    selectedValue = values[size_t(selectedIndex)].first;
    UpdateValueText();
    // Raised last, so listeners see the new key, index and text. A list with a single entry raises
    // it as well.
    onValueChanged.invoke(selectedValue);
}

void HorizontalSpinner::UpdateValueText() {
    if (valueText && selectedIndex >= 0 && size_t(selectedIndex) < values.size()) {
        valueText->TemplateText(values[size_t(selectedIndex)].second);
    }
}

HorizontalSpinner& HorizontalSpinner::Create(engine::Node& parent, std::string name, std::vector<Entry> entries,
                                             UiContext ui, float width) {
    using namespace engine::ui;
    engine::Node& row = build(parent, std::move(name)).size(width, kHeight);
    auto arrow = [&](const char* nodeName, const char* picture, engine::Vec2 side) {
        TextButton& b = TextButton::Create(row, nodeName, "", ui, {kHeight, kHeight}, TextButton::Backdrop::None);
        // Anchor and pivot on the same side keep the arrow flush with that edge of the row.
        b.node().rect().anchorAt(side);
        b.node().rect().pivot = side;
        build(b.node(), "arrow").stretch(10).with<engine::Image>(picture);
        return &b;
    };
    // The parts are created in the child order that `start()` expects: previous, value, next.
    TextButton* prev = arrow("previous", "Images/ui/spinner-previous", Left);
    TeskText* text = nullptr;
    // On a stretched rect the size is a difference from the parent's: a row 560 wide leaves 340
    // between the two arrows of 110.
    build(row, "value").stretch().size(-2 * kHeight, 0).with<TeskText>().bind(text);
    text->color = palette::cyan;
    text->setFontSize(40);
    text->setCharacterSpacing(2);
    text->setAlignment(engine::TextAlign::Center);
    text->verticalAlign = engine::VerticalAlign::Middle;
    TextButton* next = arrow("next", "Images/ui/spinner-next", Right);
    auto& spinner = row.addComponent<HorizontalSpinner>();
    spinner.prevButton = prev;
    spinner.valueText = text;
    spinner.nextButton = next;
    spinner.values = std::move(entries);
    // Gives the label its text already here, before `start()` runs.
    if (!spinner.values.empty()) spinner.SelectedValue(spinner.values.front().first);
    return spinner;
}

} // namespace game
