#include "TextFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/text/TextField.hpp"

using namespace engine;
using namespace engine::testing;

namespace {

// A field 600 x 60 pixels at (100, 100) of a 1920 x 1080 window, and what its events reported.
struct FieldStage : TextStage {
    FieldStage() : TextStage(1920, 1080) {
        Node& n = scene.root().addChild("name");
        n.rect().anchorAt({0, 1});
        n.rect().pivot = {0, 1};
        n.rect().anchoredPosition = {100, -100};
        n.rect().sizeDelta = {600, 60};
        field = &n.addComponent<TextField>();
        field->textComponent().setFontSize(30);
        field->setPlaceholder("Name the filter");
        field->onSelect = [this] { ++selects; };
        field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
        field->onValueChanged = [this](const std::string& t) { changes.push_back(t); };
        Node& other = scene.root().addChild("elsewhere");
        other.rect().anchorAt({0, 1});
        other.rect().pivot = {0, 1};
        other.rect().anchoredPosition = {100, -500};
        other.rect().sizeDelta = {100, 100};
        other.addComponent<PointerCallbacks>().click = [](const PointerEvent&) {};
        scene.step(0);
    }
    void click(Vec2 p) {
        input.pointerDown(0, p);
        input.pointerUp(0, p);
        frame();
    }
    void key(SDL_Keycode k, uint16_t mods = KMOD_NONE) {
        input.keyDown(k, mods);
        input.keyUp(k);
        frame();
    }
    void type(const std::string& s) {
        input.text(s);
        frame();
    }
    void frame(float dt = 0) {
        input.dispatch(scene);
        scene.step(dt);
    }

    Input input;
    TextField* field = nullptr;
    int selects = 0;
    std::vector<std::string> ended, changes;
};

} // namespace

TEST(TextField, EditsThroughTheInputWithSelectionClipboardAndEvents) {
    FieldStage s;
    s.click({400, 130});
    EXPECT_TRUE(s.field->focused());
    EXPECT_EQ(s.selects, 1);
    s.type("Hugo ");
    s.type("\u0159\u00EDk\u00E1");
    EXPECT_EQ(s.field->text(), "Hugo \u0159\u00EDk\u00E1");
    EXPECT_EQ(s.field->textComponent().text(), s.field->text());
    EXPECT_FALSE(s.field->placeholder().node().activeSelf());

    // shift+left twice selects the last two letters; cut, then paste them at the start.
    s.key(SDLK_LEFT, KMOD_SHIFT);
    s.key(SDLK_LEFT, KMOD_SHIFT);
    EXPECT_EQ(s.field->selectedText(), "k\u00E1");
    s.key(SDLK_x, KMOD_CTRL);
    EXPECT_EQ(s.field->text(), "Hugo \u0159\u00ED");
    s.key(SDLK_HOME);
    s.key(SDLK_v, KMOD_CTRL);
    EXPECT_EQ(s.field->text(), "k\u00E1Hugo \u0159\u00ED");
    s.key(SDLK_a, KMOD_CTRL);
    s.key(SDLK_c, KMOD_CTRL);
    EXPECT_EQ(s.input.clipboardText(), s.field->text());
    s.key(SDLK_BACKSPACE);
    EXPECT_EQ(s.field->text(), "");
    EXPECT_TRUE(s.field->placeholder().node().activeSelf());
    EXPECT_EQ(s.changes.size(), 5u); // two typings, cut, paste, backspace
    EXPECT_TRUE(s.ended.empty());

    // Enter ends editing once and gives up the focus.
    s.type("Spam");
    s.key(SDLK_RETURN);
    EXPECT_EQ(s.ended, std::vector<std::string>{"Spam"});
    EXPECT_FALSE(s.field->focused());
    EXPECT_EQ(s.input.textFocus(), nullptr);

    // Focus again, then a click elsewhere ends editing too.
    s.click({400, 130});
    EXPECT_EQ(s.selects, 2);
    s.click({150, 550});
    EXPECT_FALSE(s.field->focused());
    EXPECT_EQ(s.ended.size(), 2u);
}

TEST(TextField, ClicksPlaceTheCaretAndItBlinks) {
    FieldStage s;
    s.field->setText("abc def");
    s.click({102, 130}); // left edge
    EXPECT_EQ(s.field->buffer().caret(), 0u);
    s.click({690, 130}); // right of the text
    EXPECT_EQ(s.field->buffer().caret(), 7u);
    const TextLayout& l = s.field->textComponent().layout();
    Vec2 between = s.field->textComponent().layoutToWindow().apply({l.glyphs[4].x + 1, l.lines[0].baseline});
    s.click(between); // just inside "d": before it
    EXPECT_EQ(s.field->buffer().caret(), 4u);

    EXPECT_TRUE(s.field->caretVisible());
    s.frame(0.6f);
    EXPECT_FALSE(s.field->caretVisible());
    s.frame(0.5f);
    EXPECT_TRUE(s.field->caretVisible());

    // The caret is drawn in the caret colour at its place.
    s.field->caretColor = Color::rgb(0xFF00FF);
    s.renderer.draw(s.scene);
    SDL_RenderFlush(s.sdl.get());
    SDL_Color c = s.at(int(between.x - 1), int(between.y - 5));
    EXPECT_GT(c.r, 0xC0);
    EXPECT_LT(c.g, 0x40);
}

TEST(TextField, MultiLineBreaksMovesByLinesAndKeepsItsMaximum) {
    FieldStage s;
    s.field->setMultiLine(true);
    s.field->setMaxLength(12);
    s.click({400, 130});
    s.type("one");
    s.key(SDLK_RETURN);
    s.type("two three four");
    EXPECT_EQ(s.field->text(), "one\ntwo thre"); // cut at twelve code points
    EXPECT_TRUE(s.ended.empty());              // Enter made a line, it did not end editing
    s.key(SDLK_UP);
    EXPECT_EQ(s.field->buffer().caret(), 3u); // end of "one", the nearest place above
    s.key(SDLK_DOWN, KMOD_SHIFT); // back into the second line, selecting the break and its start
    EXPECT_EQ(s.field->buffer().selection().first, 3u);
    EXPECT_GT(s.field->buffer().caret(), 4u);
    EXPECT_LT(s.field->buffer().caret(), 10u);

    FieldStage single;
    single.field->setText("line\nbreaks become spaces");
    EXPECT_EQ(single.field->text(), "line breaks become spaces");
    // Markup typed into a field is shown as typed.
    single.field->setText("<b>x</b>");
    EXPECT_EQ(single.field->textComponent().characterCount(), 8u);
}

TEST(TextField, IsAFocusStopThatKeepsTheKeysItUsesAndPassesTheRestOn) {
    FieldStage s;
    s.scene.root().find("elsewhere")->addComponent<FocusStop>();
    int cancels = 0;
    s.scene.root().addComponent<FocusScope>().cancel = [&cancels] { ++cancels; };
    std::vector<std::string> game;
    s.input.unhandledKey = [&game](const KeyEvent& e) { game.push_back(SDL_GetKeyName(e.key)); };

    s.key(SDLK_TAB); // Tab reaches the field and starts editing
    EXPECT_EQ(s.input.textFocus(), s.field);
    s.input.keyDown(SDLK_h);
    s.input.text("h");
    s.key(SDLK_SPACE);
    s.key(SDLK_LEFT);
    s.key(SDLK_F5); // not the field's: on to the game
    EXPECT_EQ(s.field->text(), "h");
    EXPECT_EQ(game, std::vector<std::string>{"F5"});

    s.key(SDLK_TAB); // on to the next stop: editing ends
    EXPECT_EQ(s.input.focusedStop()->node().name(), "elsewhere");
    EXPECT_FALSE(s.field->focused());
    EXPECT_EQ(s.ended, std::vector<std::string>{"h"});

    s.key(SDLK_TAB, KMOD_SHIFT);
    EXPECT_TRUE(s.field->focused());
    s.key(SDLK_ESCAPE); // ends editing and reaches the scope; the field keeps the focus
    EXPECT_FALSE(s.field->focused());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(s.input.focusedStop(), s.field->node().getComponent<FocusStop>());
    s.key(SDLK_RETURN); // edits again
    EXPECT_TRUE(s.field->focused());
    EXPECT_EQ(s.ended.size(), 2u);
}
