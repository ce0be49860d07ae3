/*
 * Drives a check box, its group variant, radio buttons and a spinner with simulated taps, then
 * compares what the listeners heard with what each control shows. Each test builds its own
 * fixture, creates the controls, gives them fake fonts and runs a frame before the first tap. A
 * tap does not count at once, so a quarter of a second is run after it before anything is
 * expected. Values set from code go the other way: they change the look but must leave the list of
 * heard events as it was.
 */
#include "UiFixture.hpp"

#include "game/ui/CheckBox.hpp"
#include "game/ui/HorizontalSpinner.hpp"
#include "game/ui/RadioButton.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace testing_ui;

TEST(CheckBox, EveryClickTogglesAndSettingTheValueOnlyRedraws) {
    UiFixture t;
    CheckBox& box = CheckBox::Create(t.scene.root(), "sound", "Sound", t.ui());
    t.fakeFonts(box.node());
    std::vector<bool> heard;
    box.onValueChanged.addListener([&](bool v) { heard.push_back(v); });
    t.frame();
    EXPECT_EQ(box.buttonText->TemplateText(), "<size=200%>$icon:checkbox_on");

    Node& hit = box.button->node();
    for (int i = 0; i < 2; ++i) {
        t.tap(hit);
        t.run(0.25f);
    }
    // The box starts on, so the first tap reports false and the second true, which brings it back
    // to where it began.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // Set from code, the value needs a frame before the new icon and opacity are there, and the
    // listener count stays at two.
    box.Value(false);
    t.frame();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(box.buttonText->TemplateText(), "<size=200%>$icon:checkbox_off");
    EXPECT_FLOAT_EQ(box.buttonText->color.a, box.alphaOff);
    box.Value(true);
    t.frame();
    EXPECT_FLOAT_EQ(box.buttonText->color.a, box.alphaOn);
}

TEST(CheckBoxGroup, AClickSwitchesOnButNeverOff) {
    UiFixture t;
    CheckBoxGroup& box = CheckBoxGroup::Create(t.scene.root(), "easy", "Easy", t.ui());
    t.fakeFonts(box.node());
    std::vector<bool> heard;
    box.onValueChanged.addListener([&](bool v) { heard.push_back(v); });
    t.frame();
    // The box is already on, so this tap has nothing to change: the value stays true and no
    // listener is called.
    t.tap(box.button->node());
    t.run(0.25f);
    EXPECT_TRUE(box.Value());
    EXPECT_TRUE(heard.empty());

    box.Value(false);
    // No frame runs between setting the value and this check, so here the text has to change
    // within the setter itself.
    EXPECT_EQ(box.buttonText->TemplateText(), "$icon:checkbox_off");
    // Starting from off, the first tap switches on and reports true; the second finds the box on
    // and reports nothing, hence one entry for two taps.
    for (int i = 0; i < 2; ++i) {
        t.tap(box.button->node());
        t.run(0.25f);
    }
    EXPECT_TRUE(box.Value());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_EQ(box.buttonText->TemplateText(), "$icon:checkbox_on");
}

TEST(RadioButton, PressingOneSwitchesTheOthersOffAndOnlyADeactivatableOneSwitchesItselfOff) {
    for (bool deactivatable : {true, false}) {
        UiFixture t;
        Node& row = t.scene.root().addChild("row");
        row.rect().sizeDelta = {1200, 200};
        std::vector<RadioButton*> radios;
        std::vector<std::string> events;
        for (const char* id : {"a", "b", "c"}) {
            RadioButton& r = RadioButton::Create(row, id, id, id, t.ui());
            // The size of the list is 0, 1, 2 in turn, which gives x = -400, 0, 400: one 400-wide
            // slot for each button in the 1200-wide row.
            r.node().rect().anchoredPosition = {float(radios.size()) * 400 - 400, 0};
            r.deactivatable = deactivatable;
            // The id is captured by value because the loop variable is gone by the time a tap
            // calls the listener.
            r.onActivate.addListener([&events, id] { events.push_back(std::string("+") + id); });
            r.onDeactivate.addListener([&events, id] { events.push_back(std::string("-") + id); });
            radios.push_back(&r);
        }
        t.fakeFonts(row);
        t.frame();
        auto press = [&](int i) {
            t.tap(radios[size_t(i)]->node());
            t.run(0.25f);
            // Taking the pointer away leaves the button without a hover, so what follows depends
            // on its latched state alone.
            t.leave();
            t.frame();
        };
        press(0);
        press(1);
        // The order counts: the old button reports its switching off before the new one reports
        // coming on.
        EXPECT_EQ(events, (std::vector<std::string>{"+a", "-a", "+b"})) << deactivatable;
        events.clear();
        // A second press on the active button: a deactivatable one goes off and reports it,
        // otherwise it stays on in silence.
        press(1);
        EXPECT_EQ(events, deactivatable ? std::vector<std::string>{"-b"} : std::vector<std::string>{}) << deactivatable;
        EXPECT_EQ(radios[1]->Activated(), !deactivatable);
        EXPECT_EQ(radios[1]->button->Activated(), !deactivatable); // the latched look follows
        EXPECT_FALSE(radios[0]->Activated() || radios[2]->Activated());
    }
}

TEST(HorizontalSpinner, WrapsBothWaysAndSelectsByKey) {
    UiFixture t;
    HorizontalSpinner& spinner =
        HorizontalSpinner::Create(t.scene.root(), "language", {{"en", "English"}, {"cz", "Čeština"}, {"hu", "Magyar"}}, t.ui());
    t.fakeFonts(spinner.node());
    std::vector<std::string> heard;
    spinner.onValueChanged.addListener([&](const std::string& key) { heard.push_back(key); });
    t.frame();
    EXPECT_EQ(spinner.valueText->TemplateText(), "English");

    // Selecting by key moves the index to 2 but tells no listener, so the first key heard below is
    // the one from the button.
    spinner.SelectedValue("hu");
    EXPECT_EQ(spinner.selectedIndex, 2);
    t.tap(spinner.nextButton->node()); // past the last to the first
    t.run(0.25f);
    t.tap(spinner.prevButton->node()); // and back before the first
    t.run(0.25f);
    spinner.SelectPrevValue();
    // From index 2, next wraps to 0 (en), previous wraps back to 2 (hu), and the direct call steps
    // to 1 (cz). The direct call reports its key just as the buttons do.
    EXPECT_EQ(heard, (std::vector<std::string>{"en", "hu", "cz"}));
    EXPECT_EQ(spinner.valueText->TemplateText(), "Čeština");

    // A key that is missing: no index, the text stays; new values find the key again.
    spinner.SelectedValue("sk");
    EXPECT_EQ(spinner.selectedIndex, -1);
    EXPECT_EQ(spinner.valueText->TemplateText(), "Čeština");
    // The spinner still holds the key sk from the failed selection, so the new list puts it at
    // index 0 without a report.
    spinner.Values({{"sk", "Slovenčina"}, {"en", "English"}});
    EXPECT_EQ(spinner.selectedIndex, 0);
    EXPECT_EQ(spinner.valueText->TemplateText(), "Slovenčina");
    EXPECT_EQ(heard.size(), 3u);

    // With an empty list there is no index to wrap to; a step must neither fail nor report a key.
    spinner.Values({});
    spinner.SelectNextValue();
    EXPECT_EQ(heard.size(), 3u);
}
