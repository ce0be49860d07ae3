/*
 * Checks input scripts from their text to their effect: parsing and its error messages, commands
 * played against a scene, the line reported per frame, coordinate mapping and loading.
 * ScriptedScene builds a few nodes whose callbacks write down what reached them, and its run
 * alternates a script step with an input frame. ErrorLines takes over the log sink for its
 * lifetime, so messages can be compared word for word. Bad syntax is refused by parse, which then
 * gives no script, while a missing or unusable node fails only when its command is played.
 */
#include "InputFixture.hpp"

#include "engine/input/InputScript.hpp"
#include "engine/platform/Log.hpp"

#include <gtest/gtest.h>

using namespace testing_input;

namespace {

// Collects error lines while alive.
struct ErrorLines {
    std::vector<std::string> lines;
    Log::Sink previous;
    ErrorLines() {
        // The sink captures this object's address, so the object must stay where it is until its
        // destructor puts the earlier sink back.
        previous = Log::setSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { Log::setSink(previous); }
};

struct ParseErrorCase {
    const char* script;
    const char* expected;
};

class ScriptErrors : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(ScriptErrors, NameTheLineAndStopTheScript) {
    ErrorLines errors;
    EXPECT_FALSE(InputScript::parse(GetParam().script, "t.txt"));
    // Parsing ends at the first error, so a second line would be wrong too. The ASSERT also keeps
    // the read of lines[0] below in range.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(
        ParseErrorCase{"# fine\n\nclick a\njump 3\n", "Input script t.txt line 4: unknown command 'jump'"},
        ParseErrorCase{"click\n", "Input script t.txt line 1: a node or X Y is missing"},
        ParseErrorCase{"click 10\n", "Input script t.txt line 1: X Y needs two numbers"},
        ParseErrorCase{"click 10 20 30\n", "Input script t.txt line 1: unexpected '30'"},
        ParseErrorCase{"down menu\n", "Input script t.txt line 1: down takes X Y"},
        ParseErrorCase{"wait\n", "Input script t.txt line 1: wait needs seconds"},
        ParseErrorCase{"wait 1\r\nwait -1\r\n", "Input script t.txt line 2: seconds must be a number of at least 0"},
        ParseErrorCase{"wait 1,5\n", "Input script t.txt line 1: seconds must be a number of at least 0"},
        ParseErrorCase{"drag a\n", "Input script t.txt line 1: a node or X Y is missing"},
        ParseErrorCase{"drag a b soon\n", "Input script t.txt line 1: seconds must be a number of at least 0"},
        ParseErrorCase{"swipe sideways\n", "Input script t.txt line 1: swipe needs left, right, up or down, not 'sideways'"},
        ParseErrorCase{"swipe left -5\n", "Input script t.txt line 1: swipe distance must be a positive number"},
        ParseErrorCase{"pinch 0\n", "Input script t.txt line 1: pinch needs a scale above 0"},
        ParseErrorCase{"key Nokey\n", "Input script t.txt line 1: unknown key 'Nokey'"},
        ParseErrorCase{"key hyper+a\n", "Input script t.txt line 1: unknown key 'hyper+a'"},
        ParseErrorCase{"type\n", "Input script t.txt line 1: type needs text"},
        ParseErrorCase{"screenshot\n", "Input script t.txt line 1: screenshot needs a name"}));

struct Field : PointerHandler, TextInputTarget {
    std::string text;
    std::vector<TextKey> keys;
    Field() : PointerHandler(PointerEventType::Click) {}
    // Typed text and keys go to the target in focus, so a script has to click the field before it
    // types.
    void onPointerClick(const PointerEvent& e) override { e.input->setTextFocus(this); }
    void onTextInput(std::string_view utf8) override { text += utf8; }
    bool onTextKey(const TextKeyPress& p) override {
        // Keys are only written down: SelectAll selects nothing here and Enter leaves the text as
        // it is.
        keys.push_back(p.key);
        return true;
    }
    std::string selectedText() const override { return {}; }
    void deleteSelection() override {}
};

struct Owner : Component {};

// Members are initialised in the order they stand, after the InputFixture base. Keep menu above
// start and quit, and field above fieldInput, as the later ones are built from the earlier.
struct ScriptedScene : InputFixture {
    Node& menu = scene.root().addChild("menu");
    Node& start = box(menu, "start", {-400, 300}, {200, 100});
    Node& quit = box(menu, "quit", {400, 300}, {200, 100});
    Node& field = box(scene.root(), "field", {0, 0}, {300, 60});
    Node& bin = box(scene.root(), "bin", {0, -400}, {200, 200});
    std::vector<std::string> events;
    Field& fieldInput = field.addComponent<Field>();
    std::vector<Swipe> swipes;
    float widestPinch = 1;

    ScriptedScene() {
        for (Node* n : {&start, &quit}) {
            // n is captured by value, since the loop variable is gone by the time a click arrives.
            n->addComponent<PointerCallbacks>().click = [this, n](const PointerEvent& e) {
                events.push_back((e.button == PointerButton::Right ? "rightclick " : "click ") + n->name());
            };
        }
        auto& drag = start.addComponent<PointerCallbacks>();
        drag.beginDrag = [this](const PointerEvent&) { events.push_back("drag start"); };
        bin.addComponent<PointerCallbacks>().drop = [this](const PointerEvent& e) {
            events.push_back("drop " + e.dragged->name());
        };
        input.swipes().addListener(scene.root().addComponent<Owner>(), [this](const Swipe& s) { swipes.push_back(s); });
        scene.layout();
    }
    // Frames until the script ends (at most `limit`), as the game loop runs them.
    int run(InputScript& script, float dt = 0.1f, int limit = 1000) {
        int frames = 0;
        while (frames < limit && script.step(scene, input, dt) == InputScript::Status::Running) {
            frame(dt);
            widestPinch = std::max(widestPinch, input.pinch().scale);
            ++frames;
        }
        frame(dt);
        return frames;
    }
};

} // namespace

// A # after "click quit" starts a comment, but type takes the rest of its line, # included. The
// point 960 540 is the middle of the 1920 by 1080 reference, where the field sits, so that click
// gives it the focus needed by type and key.
TEST(InputScript, PlaysClicksDragsTextKeysGesturesAndScreenshots) {
    ScriptedScene t;
    auto script = InputScript::parse(R"(# a whole session
click menu/start
click quit   # by its unique name
rightclick menu/start
click 960 540
type Žluťoučký kůň # all of it
key ctrl+a
key Return
drag start bin 0.3
swipe left
swipe up 300
pinch 2
move quit
screenshot after
)");
    ASSERT_TRUE(script);
    std::vector<std::string> shots;
    script->screenshot = [&](const std::string& name) {
        shots.push_back(name);
        return true;
    };
    t.run(*script);
    EXPECT_EQ(script->status(), InputScript::Status::Finished);
    // The click on the field is missing here because only start and quit log clicks. The drag adds
    // no click for start and ends as a drop on bin, which logs the name of the dragged node.
    EXPECT_EQ(t.events, (std::vector<std::string>{"click start", "click quit", "rightclick start", "drag start", "drop start"}));
    EXPECT_EQ(t.fieldInput.text, "Žluťoučký kůň # all of it");
    EXPECT_EQ(t.input.hovered(0), &t.quit);
    EXPECT_EQ(t.fieldInput.keys, (std::vector<TextKey>{TextKey::SelectAll, TextKey::Enter}));
    // The mouse drag was quick and long enough to count as a swipe too.
    ASSERT_EQ(t.swipes.size(), 3u);
    // The mouse drag is swipes[0], so the scripted ones begin at 1. Without a distance a swipe
    // covers 600, and up is negative y.
    EXPECT_EQ(t.swipes[1].delta, (Vec2{-600, 0}));
    EXPECT_EQ(t.swipes[2].delta, (Vec2{0, -300}));
    EXPECT_NEAR(t.widestPinch, 2, 1e-4);
    EXPECT_EQ(shots, std::vector<std::string>{"after"});
}

TEST(InputScript, WaitsInGameTimeAndAZeroWaitIsOneFrame) {
    struct Case {
        const char* script;
        int frames;
    };
    // At 0.1 s a frame, 0.25 s needs 3 frames, and the 0.05 s left over is not credited to the
    // next wait: two such waits take 6 frames, not 5. An empty script is valid and ends before any
    // frame.
    for (Case c : {Case{"wait 1\n", 10}, Case{"wait 0\n", 1}, Case{"wait 0.25\nwait 0.25\n", 6}, Case{"", 0}}) {
        ScriptedScene t;
        auto script = InputScript::parse(c.script);
        ASSERT_TRUE(script);
        EXPECT_EQ(t.run(*script), c.frames) << c.script;
    }
}

// A run tells the parts of one script apart by the line each frame played (timed commands hold it).
TEST(InputScript, TellsTheLineEachFramePlayed) {
    ScriptedScene t;
    auto script = InputScript::parse("# part one\nmove 10 10\nwait 0.25\n\nclick quit\nwait 0\n");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->line(), 0);
    std::vector<int> lines;
    // Stepped by hand instead of through run, to read the line between a step and its frame.
    while (script->step(t.scene, t.input, 0.1f) == InputScript::Status::Running) {
        lines.push_back(script->line());
        t.frame(0.1f);
    }
    EXPECT_EQ(lines, (std::vector<int>{3, 3, 3, 5, 6}));
    EXPECT_EQ(script->line(), 6) << "the last line once played out";
}

TEST(InputScript, CommandsThatCannotBeCarriedOutFailWithTheirLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // parse gets no name here, so the messages call the script "script". The leading wait 0 shows
    // that the failing command's own line is reported, not the first.
    for (Case c : {Case{"wait 0\nclick menu/none\n", "Input script script line 2: no node at path 'menu/none'"},
                   Case{"click ghost\n", "Input script script line 1: no node named 'ghost'"},
                   Case{"click twin\n", "Input script script line 1: the name 'twin' is not unique (2 nodes)"},
                   Case{"click hidden\n", "Input script script line 1: node 'root/hidden' is not active"},
                   Case{"screenshot x\n", "Input script script line 1: screenshots are not available in this run"}}) {
        ScriptedScene t;
        // Two nodes of one name under different parents make the bare name ambiguous.
        t.menu.addChild("twin");
        t.field.addChild("twin");
        t.scene.root().addChild("hidden").setActive(false);
        // Names are not looked up yet: parsing succeeds even for nodes that do not exist.
        auto script = InputScript::parse(c.script);
        ASSERT_TRUE(script);
        ErrorLines errors;
        t.run(*script);
        EXPECT_EQ(script->status(), InputScript::Status::Failed);
        EXPECT_EQ(errors.lines, std::vector<std::string>{c.expected});
        EXPECT_EQ(t.events, std::vector<std::string>{});
    }
}

TEST(InputScript, ReferenceCoordinatesFollowTheWindow) {
    struct Case {
        Vec2 window, reference, pixel;
    };
    // The 1920 by 1080 reference is scaled evenly to fit the window and centred. A 2400 wide
    // window keeps scale 1 and leaves (2400 - 1920) / 2 = 240 on the left; a 1440 high one leaves
    // (1440 - 1080) / 2 = 180 at the top.
    for (Case c : {Case{{1920, 1080}, {0, 0}, {0, 0}}, Case{{960, 540}, {1920, 1080}, {960, 540}},
                   Case{{2400, 1080}, {0, 0}, {240, 0}}, Case{{1920, 1440}, {960, 0}, {960, 180}}}) {
        Scene scene;
        scene.setViewport(c.window);
        Vec2 got = InputScript::referenceToPixels(scene, c.reference);
        EXPECT_NEAR(got.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(got.y, c.pixel.y, 1e-3);
    }
}

TEST(InputScript, LoadReportsAMissingFile) {
    ErrorLines errors;
    EXPECT_FALSE(InputScript::load("/nonexistent/script.txt"));
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Input script /nonexistent/script.txt: cannot be read"});
}
