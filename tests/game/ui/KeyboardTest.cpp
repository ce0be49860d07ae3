/*
 * Checks that the controls can be worked from the keyboard and that keyboard focus and pointer
 * agree with each other. Key presses go through the fixture's input, a frame lets them take
 * effect, and the focused node is then compared with the expected control. Activation by key runs
 * through the same delayed click as a tap, so the value is read only after further time has
 * passed.
 */
#include "UiFixture.hpp"

#include "engine/input/HitTest.hpp"
#include "game/ui/CheckBox.hpp"
#include "game/ui/RadioButton.hpp"

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {

struct KeyboardScene : UiFixture {
    // Down and up arrive before the same frame, as a short key press would.
    void press(SDL_Keycode key) {
        input.keyDown(key);
        input.keyUp(key);
        frame();
    }
    // Gives null when nothing has focus, so a failed move shows up as a mismatch instead of a
    // crash.
    Node* focused() {
        FocusStop* stop = input.focusedStop();
        return stop ? &stop->node() : nullptr;
    }
};

} // namespace

TEST(KeyboardReach, TabSkipsWhatCannotBePressedAndEnterRunsTheScriptedClick) {
    KeyboardScene t;
    TextButton& play = TextButton::Create(t.scene.root(), "play", "Play", t.ui());
    play.node().rect().anchoredPosition = {0, 200};
    TextButton& locked = TextButton::Create(t.scene.root(), "locked", "Locked", t.ui());
    // Created between the other two and placed between them on screen, so Tab would land here if
    // it did not skip disabled buttons.
    locked.interactable = false;
    CheckBox& sound = CheckBox::Create(t.scene.root(), "sound", "Sound", t.ui());
    sound.node().rect().anchoredPosition = {0, -200};
    t.fakeFonts(t.scene.root());
    t.frame();

    t.press(SDLK_TAB);
    EXPECT_EQ(t.focused(), &play.node());
    EXPECT_EQ(play.currentSelectionState(), SelectionState::Selected);
    t.press(SDLK_TAB);
    // Focus sits on the inner button of the check box, not on the node of the box itself.
    EXPECT_EQ(t.focused(), &sound.button->node());
    t.press(SDLK_RETURN);
    EXPECT_EQ(sound.button->currentSelectionState(), SelectionState::Selected);
    // The box starts on and is still on right after Enter; the value flips during the 0.3 seconds
    // that follow.
    EXPECT_TRUE(sound.Value()) << "the press shows before it counts";
    t.run(0.3f);
    EXPECT_FALSE(sound.Value());
    ASSERT_NE(t.effectPlaying(), nullptr);
    EXPECT_EQ(t.effectPlaying()->name(), "click");
    // Small or not, every control is reachable by a finger.
    EXPECT_GE(sound.button->node().getComponent<HitArea>()->area().h, kMinHitSide);
}

TEST(KeyboardReach, ArrowsMoveWithinRadioButtonsAndAPointerPressLeavesTheHoverLook) {
    KeyboardScene t;
    Node& row = t.scene.root().addChild("difficulty");
    row.rect().sizeDelta = {1200, 200};
    std::vector<RadioButton*> radios;
    for (const char* id : {"easy", "normal", "hard"}) {
        RadioButton& r = RadioButton::Create(row, id, id, id, t.ui());
        r.node().rect().anchoredPosition = {float(radios.size()) * 400 - 400, 0};
        radios.push_back(&r);
    }
    t.fakeFonts(row);
    t.frame();
    t.press(SDLK_TAB);
    // Tab enters the row and the arrow moves on by one, so the middle button is the one focused.
    t.press(SDLK_RIGHT);
    EXPECT_EQ(t.focused(), &radios[1]->node());
    // The arrow only moved the focus; it takes Space to activate the button.
    t.press(SDLK_SPACE);
    t.run(0.3f);
    EXPECT_TRUE(radios[1]->Activated());

    t.tap(radios[2]->node());
    t.frame();
    EXPECT_EQ(t.focused(), &radios[2]->node());
    // The tap moves the focus as well, but the pointer is still over the button, so the hover look
    // wins over the selected one.
    EXPECT_EQ(radios[2]->button->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_TRUE(radios[2]->Activated());
    EXPECT_FALSE(radios[1]->Activated());
}
