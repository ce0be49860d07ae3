/*
 * Builds the box-and-caption row and the two controls that use it, CheckBox and CheckBoxGroup. In
 * both, start connects the button's click to a method that changes the value, redraws and raises
 * onValueChanged, in that order. Setting the value through Value(bool) redraws without the event,
 * so an owner can adjust a control from inside a listener without setting off another event.
 * BuildRow and ApplyOnOffColors are static so that other row controls can share the layout and the
 * dimming.
 */
#include "game/ui/CheckBox.hpp"

#include "engine/platform/Log.hpp"
#include "engine/ui/Build.hpp"

namespace game {
namespace {

constexpr float kRowHeight = 110;

void setIcon(TeskText* text, bool on, const char* prefix) {
    if (text) text->TemplateText(std::string(prefix) + (on ? "$icon:checkbox_on" : "$icon:checkbox_off"));
}

} // namespace

CheckBox::Row CheckBox::BuildRow(engine::Node& parent, std::string name, std::string caption, UiContext ui,
                                 float width) {
    using namespace engine::ui;
    engine::Node& row = build(parent, std::move(name)).size(width, kRowHeight);
    TextButton& box =
        TextButton::Create(row, "box", "", std::move(ui), {kRowHeight, kRowHeight}, TextButton::Backdrop::None);
    box.node().rect().anchorAt(Left);
    box.node().rect().pivot = Left;
    box.text->setFontSize(30);
    TeskText* text = nullptr;
    // The caption stretches with the row and leaves out the box and a gap of 20 on the left. In a
    // row 560 wide it starts at x 130 and is 560 - 130 = 430 wide. The offset and the negative
    // size have to match, and they rely on the left pivot.
    build(row, "caption").anchors({0, 0}, {1, 1}).pivot(Left).at(kRowHeight + 20, 0).size(-(kRowHeight + 20), 0)
        .with<TeskText>([&](TeskText& t) {
            t.color = palette::cyan;
            t.setFontSize(36);
            t.setCharacterSpacing(2);
            t.verticalAlign = engine::VerticalAlign::Middle;
            t.TemplateText(std::move(caption));
        })
        .bind(text);
    // Plain pointers that own nothing; the Create methods copy them into Ref fields.
    return {&row, &box, text};
}

// Changes only the alpha of the button's state colours and keeps their hues, so it can be applied
// again at every redraw.
void CheckBox::ApplyOnOffColors(TeskButton& button, float alpha) {
    ColorBlock& c = button.colors;
    c.normalColor = c.normalColor.withAlpha(alpha);
    c.highlightedColor = c.highlightedColor.withAlpha(alpha);
    c.pressedColor = c.pressedColor.withAlpha(alpha);
    c.disabledColor = c.disabledColor.withAlpha(alpha);
    // A focused box keeps its normal look (the focus ring marks it) instead of vanishing.
    c.selectedColor = c.normalColor;
    c.colorMultiplier = 1;
    c.fadeDuration = 0.2f;
    // Enters the current state again so that the button takes up the new colours now and not at
    // its next state change.
    button.DoStateTransition(button.currentSelectionState(), true);
}

// --- CheckBox -------------------------------------------------------------------------------------

void CheckBox::start() {
    if (!button) {
        engine::Log::errorf("CheckBox: no button | ", node().path());
    } else {
        engine::Ref<CheckBox> self(this);
        button->onClick.addListener([self] {
            if (self) self->Toggle();
        });
    }
    UpdateGraphic();
}

void CheckBox::Value(bool on) {
    value = on;
    UpdateGraphic();
}

void CheckBox::Toggle() {
    value = !value;
    UpdateGraphic();
    onValueChanged.invoke(value);
}

void CheckBox::UpdateGraphic() {
    setIcon(buttonText.get(), value, "<size=200%>");
    // The icon is swapped and the whole button is dimmed as well, to a quarter of full alpha while
    // off by default.
    if (TeskButton* b = button.get()) ApplyOnOffColors(*b, value ? alphaOn : alphaOff);
}

CheckBox& CheckBox::Create(engine::Node& parent, std::string name, std::string caption, UiContext ui, float width) {
    Row row = BuildRow(parent, std::move(name), std::move(caption), std::move(ui), width);
    auto& box = row.node->addComponent<CheckBox>();
    box.button = row.box;
    box.buttonText = row.box->text;
    // Draws the default value, on, at once; start draws again with whatever the owner has set by
    // then.
    box.UpdateGraphic();
    return box;
}

// --- CheckBoxGroup --------------------------------------------------------------------------------

void CheckBoxGroup::start() {
    if (!button) {
        engine::Log::errorf("CheckBoxGroup: no button | ", node().path());
    } else {
        engine::Ref<CheckBoxGroup> self(this);
        button->onClick.addListener([self] {
            if (self) self->SwitchOn();
        });
    }
    UpdateGraphic();
}

void CheckBoxGroup::Value(bool on) {
    value = on;
    UpdateGraphic();
}

void CheckBoxGroup::SwitchOn() {
    // A click on a member that is already on must not raise the event again, since it cannot
    // switch itself off this way.
    if (value) return;
    value = true;
    UpdateGraphic();
    onValueChanged.invoke(true);
}

// Only the icon changes here; unlike CheckBox, the button's colours are not dimmed while off.
void CheckBoxGroup::UpdateGraphic() { setIcon(buttonText.get(), value, ""); }

// A new member starts on, so the owner has to call Value(false) on those that should begin off.
CheckBoxGroup& CheckBoxGroup::Create(engine::Node& parent, std::string name, std::string caption, UiContext ui,
                                     float width) {
    CheckBox::Row row = CheckBox::BuildRow(parent, std::move(name), std::move(caption), std::move(ui), width);
    auto& group = row.node->addComponent<CheckBoxGroup>();
    group.button = row.box;
    group.buttonText = row.box->text;
    // BuildRow sets the font size to 30, and this control passes no size prefix to setIcon, so the
    // doubling to 60 is done here.
    row.box->text->setFontSize(60); // the size the check box's "200%" gives
    group.UpdateGraphic();
    return group;
}

} // namespace game
