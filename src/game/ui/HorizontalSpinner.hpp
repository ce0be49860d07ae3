#pragma once
// A value chosen by stepping through a list with two arrow buttons, wrapping at both ends: its
// children 0 to 2 are the previous button, the value's text and the next button.
#include "engine/scene/Event.hpp"
#include "game/ui/Palette.hpp"
#include "game/ui/TextButton.hpp"

#include <string>
#include <utility>
#include <vector>

namespace game {

class HorizontalSpinner : public engine::Component {
public:
    // Key and shown text.
    using Entry = std::pair<std::string, std::string>;

    engine::Ref<TeskButton> prevButton, nextButton;
    engine::Ref<TeskText> valueText;
    std::vector<Entry> values;
    std::string selectedValue;
    int selectedIndex = -1;
    engine::Event<const std::string&> onValueChanged;

    const std::string& SelectedValue() const { return selectedValue; }
    // Selects by key (index -1 and the text unchanged when no entry has it); raises nothing.
    void SelectedValue(std::string key);
    const std::vector<Entry>& Values() const { return values; }
    void Values(std::vector<Entry> entries);

    // One step on, wrapping; the text follows and onValueChanged is raised. Nothing without values.
    void SelectNextValue();
    void SelectPrevValue();
    void UpdateValueText();

    // A finished spinner `width` wide and 110 high, centred in its parent: round arrows either side
    // of the value.
    static HorizontalSpinner& Create(engine::Node& parent, std::string name, std::vector<Entry> entries, UiContext ui,
                                     float width = 560);

protected:
    void start() override;

private:
    void step(int by);
    void findSelected();
};

} // namespace game
