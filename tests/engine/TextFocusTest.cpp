/*
 * Checks how text, editing keys and clipboard shortcuts travel from the input object to the field
 * that holds text focus. Form puts two Fields in one scene, and both append "node name:event"
 * lines to the log of its InputFixture base. The tests feed raw input, run a frame and compare the
 * whole log, so a missing, extra or misplaced call fails as well as a wrong one. The last test
 * needs no field and follows the state of a single key from frame to frame.
 */
#include "InputFixture.hpp"

#include <gtest/gtest.h>

using namespace testing_input;
using Log = std::vector<std::string>;

namespace {

const char* keyName(TextKey k) {
    switch (k) {
    case TextKey::Backspace: return "backspace";
    case TextKey::Delete: return "delete";
    case TextKey::Left: return "left";
    case TextKey::Right: return "right";
    case TextKey::Up: return "up";
    case TextKey::Down: return "down";
    case TextKey::Home: return "home";
    case TextKey::End: return "end";
    case TextKey::Enter: return "enter";
    case TextKey::Escape: return "escape";
    case TextKey::SelectAll: return "select-all";
    }
    return "?";
}

// A field that takes focus when clicked and logs what it receives.
struct Field : PointerHandler, TextInputTarget {
    Log* log;
    std::string selection;
    explicit Field(Log* l) : PointerHandler(PointerEventType::Click), log(l) {}
    void onPointerClick(const PointerEvent& e) override { e.input->setTextFocus(this); }
    void onTextInput(std::string_view utf8) override { log->push_back(node().name() + ":text " + std::string(utf8)); }
    bool onTextKey(const TextKeyPress& p) override {
        // The suffixes keep this order, select before word, and the expected strings below rely on
        // it: Right with Shift and Ctrl gives "name:right+select+word".
        log->push_back(node().name() + ":" + keyName(p.key) + (p.select ? "+select" : "") + (p.word ? "+word" : ""));
        return true;
    }
    std::string selectedText() const override { return selection; }
    void deleteSelection() override { log->push_back(node().name() + ":delete-selection"); }
    void onFocusGained(Input&) override { log->push_back(node().name() + ":focus"); }
    void onFocusLost() override { log->push_back(node().name() + ":blur"); }
};

// Members are initialised in the order they are declared, so the two nodes must come before the
// fields that are added to them. The log lives in the base class and is ready before either.
struct Form : InputFixture {
    Node& name = box(scene.root(), "name", {-300, 0}, {400, 80});
    Node& mail = box(scene.root(), "mail", {300, 0}, {400, 80});
    Field& nameField = name.addComponent<Field>(&log);
    Field& mailField = mail.addComponent<Field>(&log);
    Form() { scene.layout(); }
    void tap(Vec2 at) {
        input.pointerDown(0, at);
        input.pointerUp(0, at);
        frame();
    }
};

} // namespace

TEST(TextFocus, ClickFocusesTextArrivesAndAClickOutsideEndsFocus) {
    Form t;
    t.input.text("lost");
    t.frame();
    t.tap(px(-300, 0));
    t.input.text("Příliš žluťoučký kůň, ő ű");
    t.frame();
    EXPECT_EQ(t.input.textFocus(), &t.nameField);
    t.tap(px(300, 0)); // the other field takes over
    t.tap(px(0, 400)); // nothing there: focus ends
    t.input.text("nowhere");
    t.frame();
    // The old field hears its blur before the new one hears its focus, and the accented text
    // arrives in one piece with its UTF-8 bytes unchanged.
    EXPECT_EQ(t.takeLog(), (Log{"name:focus", "name:text Příliš žluťoučký kůň, ő ű", "name:blur", "mail:focus",
                                "mail:blur"}));
    EXPECT_EQ(t.input.textFocus(), nullptr);
}

TEST(TextFocus, FocusEndsQuietlyWhenTheFieldGoes) {
    Form t;
    t.input.setTextFocus(&t.mailField);
    t.mail.setActive(false);
    t.frame();
    EXPECT_EQ(t.input.textFocus(), nullptr);
    t.input.setTextFocus(&t.nameField);
    t.name.destroy();
    t.frame();
    t.input.text("x");
    t.frame();
    // Switched off: told; destroyed: gone without a call.
    EXPECT_EQ(t.takeLog(), (Log{"mail:focus", "mail:blur", "name:focus"}));
}

namespace {
struct KeyCase {
    SDL_Keycode key;
    uint16_t modifiers;
    const char* expected; // null: the field hears nothing
};
class EditingKeys : public ::testing::TestWithParam<KeyCase> {};
} // namespace

TEST_P(EditingKeys, ReachTheFocusedFieldAsEditingCommands) {
    const KeyCase& c = GetParam();
    Form t;
    t.input.setTextFocus(&t.nameField);
    // Drops the "name:focus" line written by setTextFocus, so that only the effect of the key is
    // compared.
    t.takeLog();
    t.input.keyDown(c.key, c.modifiers);
    t.input.keyUp(c.key);
    t.frame();
    EXPECT_EQ(t.takeLog(), c.expected ? Log{c.expected} : Log{});
}

// Shift adds select, and Ctrl together with it adds word as well. Return and keypad Enter arrive
// as the same command, and A selects everything with either Ctrl or the GUI key held.
INSTANTIATE_TEST_SUITE_P(Cases, EditingKeys,
                         ::testing::Values(KeyCase{SDLK_BACKSPACE, KMOD_NONE, "name:backspace"},
                                           KeyCase{SDLK_DELETE, KMOD_NONE, "name:delete"},
                                           KeyCase{SDLK_LEFT, KMOD_LSHIFT, "name:left+select"},
                                           KeyCase{SDLK_RIGHT, KMOD_RCTRL | KMOD_LSHIFT, "name:right+select+word"},
                                           KeyCase{SDLK_UP, KMOD_NONE, "name:up"},
                                           KeyCase{SDLK_DOWN, KMOD_NONE, "name:down"},
                                           KeyCase{SDLK_HOME, KMOD_LSHIFT, "name:home+select"},
                                           KeyCase{SDLK_END, KMOD_NONE, "name:end"},
                                           KeyCase{SDLK_RETURN, KMOD_NONE, "name:enter"},
                                           KeyCase{SDLK_KP_ENTER, KMOD_NONE, "name:enter"},
                                           KeyCase{SDLK_ESCAPE, KMOD_NONE, "name:escape"},
                                           KeyCase{SDLK_a, KMOD_LCTRL, "name:select-all"},
                                           KeyCase{SDLK_a, KMOD_LGUI, "name:select-all"},
                                           // Letters come as text events, not keys.
                                           KeyCase{SDLK_a, KMOD_NONE, nullptr},
                                           KeyCase{SDLK_F5, KMOD_NONE, nullptr}));

TEST(TextFocus, CopyCutAndPasteGoThroughTheClipboard) {
    Form t;
    t.input.setTextFocus(&t.nameField);
    t.takeLog();
    t.nameField.selection = "";
    t.input.setClipboardText("before");
    t.input.keyDown(SDLK_c, KMOD_LCTRL); // nothing selected: the clipboard keeps its text
    t.frame();
    EXPECT_EQ(t.input.clipboardText(), "before");

    t.nameField.selection = "Ďábel";
    // Cut shows up as two effects, the selection on the clipboard and one deleteSelection call;
    // onTextKey is not called, or the log would hold a line for it.
    t.input.keyDown(SDLK_x, KMOD_LCTRL);
    t.frame();
    EXPECT_EQ(t.input.clipboardText(), "Ďábel");
    // The clipboard belongs to the input, not to a field, so text cut from one can be pasted into
    // the other, where it arrives through onTextInput like typed text.
    t.input.setTextFocus(&t.mailField);
    t.input.keyDown(SDLK_v, KMOD_RCTRL);
    t.frame();
    EXPECT_EQ(t.takeLog(), (Log{"name:delete-selection", "name:blur", "mail:focus", "mail:text Ďábel"}));
}

TEST(Keys, HeldAndPressedThisFrame) {
    InputFixture t;
    t.input.keyDown(SDLK_ESCAPE);
    t.frame();
    EXPECT_TRUE(t.input.keyPressed(SDLK_ESCAPE));
    EXPECT_TRUE(t.input.keyHeld(SDLK_ESCAPE));
    // The key has not been released, so keyPressed turning false here shows that a press lasts for
    // one frame and that a repeat does not renew it.
    t.input.keyDown(SDLK_ESCAPE, KMOD_NONE, true); // auto-repeat is no new press
    t.frame();
    EXPECT_FALSE(t.input.keyPressed(SDLK_ESCAPE));
    t.input.keyUp(SDLK_ESCAPE);
    t.frame();
    EXPECT_FALSE(t.input.keyHeld(SDLK_ESCAPE));
}
