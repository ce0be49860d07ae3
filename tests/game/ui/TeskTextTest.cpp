/*
 * Checks text labels end to end: template and translation compile into the shown text, which is
 * then measured, sized, tweened or animated. Fake fonts with fixed character widths make the
 * expected sizes plain arithmetic. Each stage installs its own translation table as the global one
 * and puts the earlier table back when it goes, so tables must nest. Most template calls take
 * effect at once, while layout, counting and looping animations need a layout call or frames.
 */
#include "game/ui/TeskText.hpp"

#include "engine/scene/Scene.hpp"
#include "engine/text/FakeFonts.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/TextAnimations.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace game;
using engine::Node;
using AutoSizing = TeskText::AutoSizing;

namespace {

// A translation table of its own, in place while it lives.
struct Table {
    // Declared before the table, which reads its translations from this folder.
    test::TempFolder folder;
    I18n table;
    I18n& previous;
    // The comma expression writes en.json before the I18n object is built from the folder.
    // setI18n() hands back the table that was in place, which the destructor needs.
    explicit Table(const std::string& json)
        : table((folder.write("I18n/en.json", json), engine::Resources({folder.path()}))), previous(Services::setI18n(table)) {}
    // Tables have to be destroyed in the reverse order of their creation, otherwise this would put
    // back one that no longer exists. Scopes see to that.
    ~Table() { Services::setI18n(previous); }
};

// One unit is one pixel; at font size 20 the fake fonts make a character 10 wide and a line 20 high.
struct Stage {
    // First member, so it is installed before the scene exists and removed after the scene is
    // gone.
    Table table;
    engine::Scene scene;
    engine::testing::FakeFonts fonts;
    Node& panel = scene.root().addChild("panel");

    explicit Stage(const std::string& translations = "{}") : table(translations) {
        scene.setViewport({1920, 1080});
        panel.rect().sizeDelta = {400, 300};
        scene.layout();
    }
    // Adds one more label to the panel on each call. The scene owns it, so the reference is good
    // until the node is destroyed.
    TeskText& text(float width = 200, float height = 40) {
        Node& n = panel.addChild("label");
        n.rect().sizeDelta = {width, height};
        auto& t = n.addComponent<TeskText>();
        t.setFonts(fonts);
        t.setFontSize(20);
        return t;
    }
    void frame() { scene.step(1.f / 60); }
};

} // namespace

TEST(TeskText, AutoSizeFollowsItsModeAcrossChangesOfText) {
    const std::string word = "abc";                          // 30 wide
    // 440 unwrapped; at 200 wide three lines of 190, 190 and 40.
    const std::string paragraph = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii";
    // One change of text and the sizes expected after it, for the label and for the panel around
    // it.
    struct Step {
        std::string text;
        float width, height, parentHeight;
    };
    struct Case {
        const char* name;
        AutoSizing mode;
        bool expandParentHeight;
        std::vector<Step> steps;
    };
    // The sizes follow from the fonts: the paragraph takes three lines of 20, so it is 60 high.
    // "aaaa bbbb cccc dddd" is 190 wide, and a fifth word would need 240 of the 200 available. In
    // the first case the paragraph comes after a word that narrowed the box to 30, so it must wrap
    // at the remembered 200 and not at the current width.
    const Case cases[] = {
        {"up to the original width: a word narrows the box, a paragraph wraps at the first width",
         AutoSizing::upToOriginalWidth, false, {{word, 30, 40, 300}, {paragraph, 190, 60, 300}, {word, 30, 40, 300}}},
        {"any width: the unwrapped width, the height and the parent untouched", AutoSizing::anyWidth, true,
         {{word, 30, 40, 300}, {paragraph, 440, 40, 300}}},
        {"none with the parent's height: the width stays, the heights follow the text", AutoSizing::none, true,
         {{word, 200, 40, 40}, {paragraph, 200, 60, 60}}},
    };
    for (const Case& c : cases) {
        Stage s;
        TeskText& t = s.text();
        t.expandParentHeight = c.expandParentHeight;
        t.AutoSize(c.mode);
        for (const Step& step : c.steps) {
            t.TemplateText(step.text);
            // The rectangles read below are results of layout, so it has to run after every change
            // of text.
            s.scene.layout();
            EXPECT_FLOAT_EQ(t.node().rect().rect.w, step.width) << c.name << ": " << step.text;
            EXPECT_FLOAT_EQ(t.node().rect().rect.h, step.height) << c.name << ": " << step.text;
            EXPECT_FLOAT_EQ(s.panel.rect().rect.h, step.parentHeight) << c.name << ": " << step.text;
        }
        // The remembered size must still be the first one after all steps; the any-width mode is
        // left out of this check.
        if (c.mode != AutoSizing::anyWidth) {
            EXPECT_FLOAT_EQ(t.origWidth, 200) << c.name;
            EXPECT_FLOAT_EQ(t.origHeight, 40) << c.name;
        }
    }
}

TEST(TeskText, AutoSizeMeasuresATypewriterThatShowsNothingYetAsIfItShowedAll) {
    Stage s;
    TeskText& t = s.text();
    // Nothing is visible yet, but the box must already fit the whole text, or it would change size
    // while the characters appear. Measuring must also leave this value at 0.
    t.maxVisibleCharacters = 0;
    t.AutoSize(AutoSizing::upToOriginalWidth);
    t.TemplateText("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii");
    EXPECT_FLOAT_EQ(t.node().rect().rect.w, 190);
    EXPECT_EQ(t.maxVisibleCharacters, 0);
}

TEST(TeskText, TemplateValuesCompileOnEveryChangeAndOutOfRangeIndicesChangeNothing) {
    Stage s(R"({"k": "one"})");
    TeskText& t = s.text();
    t.SetAll("t(k) $0/$1", std::vector<std::string>{"a", "b"});
    EXPECT_EQ(t.text(), "one a/b");
    {
        // With another table in place a compile would show "two": these calls must not compile.
        Table second(R"({"k": "two"})");
        // With two values, 2 is the first index past the end. Reads there give an empty string.
        for (int index : {-1, 2, 100}) {
            t.SetTemplateValue("x", index);
            EXPECT_EQ(t.text(), "one a/b") << index;
            EXPECT_EQ(t.GetTemplateValues(), (std::vector<std::string>{"a", "b"})) << index;
            EXPECT_EQ(t.GetTemplateValue(index), "") << index;
        }
        // A valid index compiles the whole template again, so the translation changes to "two"
        // along with the value.
        t.SetTemplateValue(7, 1);
        EXPECT_EQ(t.text(), "two a/7");
        // An absent argument leaves that part as it was: the template stays, and $1, which no
        // longer has a value, becomes empty.
        t.SetAll(std::nullopt, std::vector<std::string>{"c"});
        EXPECT_EQ(t.text(), "two c/");
        t.SetAll("$0!", std::nullopt);
        EXPECT_EQ(t.text(), "c!");
        // A fraction is written in its short form, not padded with zeros.
        t.SetTemplateValue(2.5, 0);
        EXPECT_EQ(t.text(), "2.5!");
    }
}

TEST(TeskText, TweenTemplateValueCountsToTheValueAndRefusesWhatIsNotAnInteger) {
    Stage s;
    TeskText& t = s.text();
    t.SetAll("$0 $1", std::vector<std::string>{"10", "abc"});
    // Counts the value at index 0 from 10 to 20 in one second.
    ASSERT_TRUE(t.TweenTemplateValue(20, 0, 1));
    std::vector<int> shown;
    // 70 frames are about 1.17 seconds, enough to go past the end of the count.
    for (int i = 0; i < 70; ++i) {
        s.frame();
        int now = std::stoi(t.GetTemplateValue(0));
        // Keeps a number only when it differs from the last one, so the list holds the steps of
        // the count.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    EXPECT_EQ(shown.back(), 20);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(t.text(), "20 abc");

    // A running count is left running by a refused request.
    ASSERT_TRUE(t.TweenTemplateValue(0, 0, 1));
    s.frame();
    const std::string before = t.text();
    struct Case {
        std::vector<std::string> values;
        int index;
        const char* logged;
    };
    // Only whole numbers can be counted from: text, a fraction and an empty value are refused.
    // Index 5 has no value at all and is logged like an empty one.
    const Case cases[] = {
        {{"10", "abc"}, 1, "Trying to tween invalid number: abc"},
        {{"10", "1.5"}, 1, "Trying to tween invalid number: 1.5"},
        {{"10", ""}, 1, "Trying to tween invalid number: "},
        {{"10", "abc"}, 5, "Trying to tween invalid number: "},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        // No frame runs inside this loop, so the running count cannot change the text between the
        // two comparisons.
        t.SetAll(std::nullopt, c.values);
        const std::string shownBefore = t.text();
        EXPECT_FALSE(t.TweenTemplateValue(3, c.index, 1)) << c.logged;
        EXPECT_TRUE(log.has(c.logged)) << c.logged;
        EXPECT_EQ(t.text(), shownBefore) << c.logged;
        EXPECT_TRUE(t.textValueTween.isRunning()) << c.logged;
    }
    EXPECT_NE(before, "");
}

TEST(TeskText, CreateMakesACompiledLabelInTheKitsLook) {
    Stage s;
    TeskText& t = TeskText::Create("$0 hens", std::vector<std::string>{"3"}, s.panel, "count");
    EXPECT_EQ(s.panel.find("count"), &t.node());
    // The label is compiled on creation; no frame or layout is needed first.
    EXPECT_EQ(t.text(), "3 hens");
    EXPECT_EQ(t.color, TeskText::COLOR1);
    EXPECT_FLOAT_EQ(t.fontSize(), 30);
    EXPECT_FLOAT_EQ(t.characterSpacing(), 4);
    EXPECT_EQ(TeskText::COLOR1, engine::Color::rgb(0xBAFBFF));
    EXPECT_EQ(TeskText::COLOR1HI, engine::Color::rgb(0xFFFFFF));
}

TEST(TeskText, RebuildFontSizesResizesEveryLiveTextThatFollowsTheSetting) {
    Stage s;
    TeskText& follows = s.text();
    follows.followsBigFonts = TeskText::FontSizes{};
    follows.TemplateText("$0");
    TeskText& own = s.text();
    TeskText& link = s.text();
    link.followsBigFonts = TeskText::FontSizes{};
    // This text has the same setting as the first one and differs in its template, an underlined
    // link, which must keep its size of 20.
    link.TemplateText("<u>privacy</u>");
    TeskText& gone = s.text();
    gone.followsBigFonts = TeskText::FontSizes{};
    gone.node().destroy();
    // The destroyed label is looked for in the live list only after a frame has passed.
    s.frame();
    EXPECT_EQ(std::count(TeskText::Live().begin(), TeskText::Live().end(), &gone), 0);

    struct Case {
        bool big;
        float follows;
    };
    // Goes to big, back to small and to big again, so each size must be set outright and not
    // scaled from the previous one.
    for (Case c : {Case{true, 48}, Case{false, 36}, Case{true, 48}}) {
        TeskText::RebuildFontSizes(c.big);
        EXPECT_FLOAT_EQ(follows.fontSize(), c.follows) << c.big;
        EXPECT_FLOAT_EQ(own.fontSize(), 20) << c.big;
        EXPECT_FLOAT_EQ(link.fontSize(), 20) << c.big;
    }
}

TEST(TextAnimations, ProgressStringsKeepTenCellsFromStartToRestart) {
    const std::array<std::string_view, 4> spinner{"-", "\\", "|", "/"};
    struct Case {
        int progress;
        std::string bar;
    };
    // 40 steps at 4 per cell make ten cells. Progress 21 gives 21 / 4 = 5 full cells and remainder
    // 1, the second spinner character, followed by 4 dots.
    const Case cases[] = {
        {0, "[-.........]"},  {1, "[\\.........]"}, {2, "[|.........]"}, {3, "[/.........]"},
        {4, "[#-........]"},  {21, "[#####\\....]"}, {39, "[#########/]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textProgressAnimation::ProgressString(c.progress, 40, 4, spinner), c.bar) << c.progress;
        EXPECT_EQ(c.bar.size(), 12u) << c.progress;
    }
}

TEST(TextAnimations, RunWhileTheirScreenDrawsAndFollowTheBigFontSetting) {
    struct Case {
        const char* name;
        bool progressBar;
        const char* bigFonts;
        const char* monospace;
        std::vector<std::string> shown; // value 1 at the first frame and after each delay
    };
    // The spinner with big fonts runs for five steps to show that it wraps from "/" back to "-".
    const Case cases[] = {
        {"progress bar, big fonts", true, "true", "<mspace=mspace=25>", {"[-.........]", "[\\.........]", "[|.........]"}},
        {"progress bar, small fonts", true, "false", "<mspace=mspace=19>", {"[-.........]", "[\\.........]"}},
        {"spinner, big fonts", false, "true", "<mspace=mspace=22>", {"[-]", "[\\]", "[|]", "[/]", "[-]"}},
        {"spinner, small fonts", false, "false", "<mspace=mspace=17>", {"[-]", "[\\]"}},
    };
    for (const Case& c : cases) {
        Stage s;
        SettingsMap settings{{"big_fonts", c.bigFonts}};
        UiContext context{nullptr, &settings};
        auto& screen = s.panel.addComponent<engine::Canvas>();
        TeskText& t = s.text();
        t.TemplateText("$0$1</mspace>");
        TextLoopAnimation* animation = nullptr;
        if (c.progressBar) {
            animation = &t.node().addComponent<textProgressAnimation>(context);
        } else {
            // The spinner is started by hand, while the progress bar starts by itself in the first
            // frame.
            auto& spinner = t.node().addComponent<textIndexAnimation>(context);
            spinner.TextAnimatedIndex();
            animation = &spinner;
        }
        animation->delay = 0.25f;
        s.frame(); // starts
        s.frame(); // the first frame's wait is over
        ASSERT_TRUE(animation->running()) << c.name;
        EXPECT_EQ(t.GetTemplateValue(0), c.monospace) << c.name;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(t.GetTemplateValue(1), c.shown[i]) << c.name << " step " << i;
            EXPECT_EQ(t.text(), c.monospace + c.shown[i] + "</mspace>") << c.name << " step " << i;
            // 15 frames at 60 per second are 0.25 seconds, exactly one delay, so each pass sees
            // the next picture.
            for (int f = 0; f < 15; ++f) s.frame();
        }
        // Hidden, it ends within one delay; it can start again.
        screen.setEnabled(false);
        // Two delays' worth of frames, because the loop notices the hidden screen only when its
        // current wait ends.
        for (int f = 0; f < 30; ++f) s.frame();
        EXPECT_FALSE(animation->running()) << c.name;
        screen.setEnabled(true);
        // The cast tells the two kinds apart. The static cast is valid because the spinner is the
        // only other type created above.
        if (auto* bar = dynamic_cast<textProgressAnimation*>(animation)) bar->TextProgressBar();
        else static_cast<textIndexAnimation*>(animation)->TextAnimatedIndex();
        EXPECT_TRUE(animation->running()) << c.name;
    }
}

TEST(TeskText, ShowLiterallyShowsWhatWasTypedWithoutMarkup) {
    Stage s(R"({"k": "one"})");
    TeskText& t = s.text();
    // The first string holds a known translation key, markup and a placeholder, all of which must
    // come through untouched. The empty string must replace the text before it.
    for (const char* typed : {"t(k) <b>bold</b> $0", "Scary $1 views", ""}) {
        t.ShowLiterally(typed);
        EXPECT_EQ(t.text(), typed);
        EXPECT_FALSE(t.richText()) << typed;
    }
}
