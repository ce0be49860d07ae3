/*
 * Checks Util's conversions against tables of values, then its opacity fades by stepping a scene,
 * and last its node and text helpers. The fade tests share a panel, its Group and a listener that
 * records each answer, so the number and order of answers are compared as one list. Fades advance
 * through scene.step in steps of 1/120 s, so 30 frames make 0.25 s.
 */
#include "game/util/Util.hpp"

#include "game/ui/Palette.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

using game::Util;

// The highest byte is red and the lowest alpha: 0x79A3A688 ends in 0x88, which is 136.
TEST(Util, ColorFromHexReadsRRGGBBAA) {
    auto c = Util::ColorFromHex(0x79A3A688);
    EXPECT_FLOAT_EQ(c.r, 0x79 / 255.f);
    EXPECT_FLOAT_EQ(c.g, 0xA3 / 255.f);
    EXPECT_FLOAT_EQ(c.b, 0xA6 / 255.f);
    EXPECT_FLOAT_EQ(c.a, 136 / 255.f);
    EXPECT_EQ(Util::ColorFromHex(0), (engine::Color{0, 0, 0, 0}));
}

TEST(Util, ColorFromHexStringReadsAFiltersColourOrFallsBackToFilterGreen) {
    struct Case {
        const char* hex;
        engine::Color expected;
        bool logged;
    };
    // Six digits give an opaque colour and eight carry their own alpha, in either letter case. A
    // missing "#", five digits, a letter beyond F and an empty string each log an error and give
    // the fallback.
    const Case cases[] = {
        {"#E9564B", engine::Color::rgb(0xE9564B), false},   {"#e9564b80", engine::Color::rgba(0xE9564B80), false},
        {"#5EA585", engine::Color::rgb(0x5EA585), false},   {"E9564B", game::palette::filterGreen, true},
        {"#E9564", game::palette::filterGreen, true},       {"#E9564G", game::palette::filterGreen, true},
        {"", game::palette::filterGreen, true},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_EQ(Util::ColorFromHexString(c.hex), c.expected) << c.hex;
        EXPECT_EQ(!log.errors.empty(), c.logged) << c.hex;
    }
}

TEST(Util, ColorToHexStringWritesTheEightDigitFormThatReadsBack) {
    const struct {
        const char* saved;
        const char* written;
    } cases[] = {{"#5EA585", "#5EA585FF"}, {"#5ea58580", "#5EA58580"}, {"#000000", "#000000FF"}, {"nonsense", "#5EA585FF"}};
    // Six digits come back with FF added and lower case comes back as upper. "nonsense" is read as
    // the fallback green, so it is written as that colour.
    for (const auto& c : cases) EXPECT_EQ(Util::ColorToHexString(Util::ColorFromHexString(c.saved)), c.written) << c.saved;
    // The channel 2 is clamped to FF and -1 to 00, while 0.5 * 255 = 127.5 is rounded up to 128,
    // which is 80 in hex.
    EXPECT_EQ(Util::ColorToHexString(engine::Color{2, -1, 0.5f, 1}), "#FF0080FF") << "channels outside 0..1 are clamped";
}

TEST(Util, NumbersAndRemainders) {
    EXPECT_EQ(Util::FormatNumPlus(5, "%"), "+5%");
    EXPECT_EQ(Util::FormatNumPlus(-3, ""), "-3");
    EXPECT_EQ(Util::FormatNumPlus(0, " pts"), "+0 pts");
    // The % operator gives -5 % 3 = -2 in C++. Modulo moves that into 0..2 by adding 3, which
    // makes 1.
    EXPECT_EQ(Util::Modulo(-5, 3), 1);
    EXPECT_EQ(Util::Modulo(5, 3), 2);
    EXPECT_EQ(Util::Modulo(-1, 4), 3);
    EXPECT_EQ(Util::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Util::Clamp(-0.5f, 0.f, 1.f), 0.f);
}

TEST(Util, FixFloatSnapsNoiseBelowIntegers) {
    struct Case { float value, fixed; };
    // 52.9999962 is the float just below 53, about 0.000004 away, and snaps; 2.99999 is 0.00001
    // away and stays. A value just above an integer stays too, and negative values mirror the
    // positive ones.
    const Case cases[] = {
        {52.9999962f, 53}, {-52.9999962f, -53}, {2.99999f, 2.99999f}, {3.0000038f, 3.0000038f},
        {2.5f, 2.5f},      {0, 0},              {-4, -4},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::FixFloat(c.value), c.fixed) << c.value;
}

TEST(Util, VolumeCurves) {
    struct Case { float (*curve)(float); float percent; float dB; };
    // The master values lie on two straight lines: -60 + 0.8 * percent up to 50, and -40 + 0.4 *
    // percent from there. So 25 gives -40 and 75 gives -10. Zero is a case of its own at -80, far
    // below the -59.2 of 1 percent.
    const Case cases[] = {
        {Util::MasterVolumeSettingTodB, 0, -80},    {Util::MasterVolumeSettingTodB, 1, -59.2f},
        {Util::MasterVolumeSettingTodB, 25, -40},   {Util::MasterVolumeSettingTodB, 49, -20.8f},
        {Util::MasterVolumeSettingTodB, 50, -20},   {Util::MasterVolumeSettingTodB, 75, -10},
        {Util::MasterVolumeSettingTodB, 100, 0},    {Util::SpeechVolumeSettingTodB, 50, -30},
        {Util::SpeechVolumeSettingTodB, 0, -80},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve(c.percent), c.dB, 1e-4) << c.percent;
    EXPECT_FLOAT_EQ(Util::MusicVolumeSettingTodB(100, 0), 0);
    // At 0 percent the result is -80 whatever the second argument adds elsewhere.
    EXPECT_FLOAT_EQ(Util::MusicVolumeSettingTodB(0, 10), -80);
    EXPECT_FLOAT_EQ(Util::EffectVolumeSettingTodB(75, 30), -5);
    EXPECT_FLOAT_EQ(Util::EffectVolumeSettingTodB(0, 30), -80);
}

#include "engine/scene/Scene.hpp"

#include <map>

namespace {
constexpr float kStep = 1.f / 120.f;
struct SmoothFixture : ::testing::Test {
    engine::Scene scene;
    engine::Node& panel = scene.root().addChild("panel");
    engine::Group& group = panel.addComponent<engine::Group>();
    std::vector<bool> heard;
    std::function<void(bool)> listener = [this](bool shown) { heard.push_back(shown); };
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.step(kStep);
    }
};
} // namespace

TEST_F(SmoothFixture, FadeOutDeactivatesOnlyWhenOpacityReachesZero) {
    Util::ShowSmooth(group, false, 0.25f, listener);
    // 15 frames are half of the 0.25 s fade, so the node must still be active and the listener
    // silent.
    frames(15);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_GT(group.alpha, 0.f);
    EXPECT_TRUE(heard.empty());
    frames(15);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(SmoothFixture, InstantAndAlphaCap) {
    // A duration of 0 finishes inside the call, so no frame is needed before the checks.
    Util::ShowSmooth(group, false, 0, listener);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    // With the last argument true the listener hears true twice: inside this call and again when
    // the 30 frames of the fade are over.
    Util::ShowSmooth(group, true, 0.25f, listener, true);
    EXPECT_TRUE(panel.activeSelf()) << "made active for the fade in";
    EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "the alpha cap tells the caller at once";
    frames(30);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
}

TEST_F(SmoothFixture, RunningFadeIsRedirectedFromItsCurrentOpacity) {
    Util::ShowSmooth(group, false, 0.2f, listener);
    // The fade takes 24 frames, so 12 leave the opacity between its ends.
    frames(12);
    float midway = group.alpha;
    ASSERT_GT(midway, 0.f);
    ASSERT_LT(midway, 1.f);
    Util::ShowSmooth(group, true, 0.2f, listener);
    EXPECT_EQ(scene.tweens().runningCount(), 1u) << "one fade, redirected";
    frames(1);
    // One frame later the opacity must have risen from midway. A fade restarted from 0 would be
    // below it.
    EXPECT_GT(group.alpha, midway);
    frames(30);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(panel.activeSelf());
    // The interrupted fade out never answers; just the fade in does.
    EXPECT_EQ(heard, (std::vector<bool>{true}));

    Util::ShowSmooth(group, false, 0.2f, listener);
    frames(5);
    Util::ShowSmooth(group, false, 0, listener);
    EXPECT_FALSE(panel.activeSelf()) << "an instant request ends the running fade";
    EXPECT_EQ(scene.tweens().runningCount(), 0u);
}

TEST_F(SmoothFixture, AlreadyAtTheTargetStillSettlesTheNodeAndAnswers) {
    // An opaque group switched off elsewhere, a transparent one left on (it would catch clicks).
    struct Case { float alpha; bool active, show; float duration; };
    // The opacity already equals the target, so there is nothing to fade. The active flag must
    // still be brought in line and the listener answered once, for a timed and an instant request
    // alike.
    const Case cases[] = {
        {1, false, true, 0.25f}, {0, true, false, 0.25f}, {1, true, true, 0.25f},
        {0, false, false, 0.25f}, {1, false, true, 0},      {0, true, false, 0},
    };
    for (const auto& c : cases) {
        group.alpha = c.alpha;
        panel.setActive(c.active);
        heard.clear();
        Util::ShowSmooth(group, c.show, c.duration, listener);
        // 40 frames outlast the 0.25 s, so a late second answer would show up in heard.
        frames(40);
        SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << " active " << c.active << " show " << c.show
                                          << " duration " << c.duration);
        EXPECT_EQ(panel.activeSelf(), c.show);
        EXPECT_FLOAT_EQ(group.alpha, c.alpha);
        EXPECT_EQ(heard, (std::vector<bool>{c.show}));
        EXPECT_EQ(scene.tweens().runningCount(), 0u);
    }
}

TEST_F(SmoothFixture, RedirectedFadeAnswersTheNewestCaller) {
    std::vector<bool> first;
    Util::ShowSmooth(group, false, 0.2f, [&](bool shown) { first.push_back(shown); });
    frames(12);
    Util::ShowSmooth(group, true, 0.2f, listener);
    frames(40);
    EXPECT_TRUE(first.empty()) << "the first caller's completion is replaced";
    EXPECT_EQ(heard, (std::vector<bool>{true}));

    Util::ShowSmooth(group, false, 0.2f, listener);
    frames(12);
    // The null callback replaces the listener too, so heard keeps its single entry from the first
    // half of the test.
    Util::ShowSmooth(group, false, 0.2f, nullptr);
    frames(40);
    EXPECT_FALSE(panel.activeSelf()) << "a redirect without a callback still deactivates at the end";
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST(SceneTreeHelpers, DestroyChildrenDetachesAtOnceAndGetSafeDefaults) {
    engine::Scene scene;
    auto& list = scene.root().addChild("list");
    engine::Ref<engine::Node> first(list.addChild("a"));
    list.addChild("b");
    Util::DestroyChildren(list);
    EXPECT_EQ(list.childCount(), 0u);
    // The reference is empty before any scene step, so callers can refill the list in the same
    // frame.
    EXPECT_FALSE(first);
    scene.step(kStep);
    EXPECT_EQ(Util::TranslateAnchored(list, 3, -4).rect().anchoredPosition, (engine::Vec2{3, -4}));

    std::map<std::string, int> counts{{"a", 2}};
    EXPECT_EQ(game::CollectionExtensions::GetSafe(counts, std::string("a")), 2);
    // A missing key gives the value type's default, 0 for int.
    EXPECT_EQ(game::CollectionExtensions::GetSafe(counts, std::string("zz")), 0);
}

#include "engine/text/FontLibrary.hpp"

TEST(SceneTreeHelpers, PreferredWidthWrappedIsTheWidestLaidOutLine) {
    engine::FontLibrary fonts(engine::Resources({HF_BUILD_DIR "/assets"}));
    engine::Scene scene;
    auto& label = scene.root().addChild("label");
    label.rect().sizeDelta = {400, 300};
    scene.layout();
    auto& text = label.addComponent<engine::Text>();
    text.setFonts(fonts);
    text.setFontSize(36);
    text.setText("Hugo reads every single message twice before he believes it");
    float wrapped = Util::GetPreferredWidthWrapped(text);
    EXPECT_GT(text.lineWidths().size(), 1u);
    // The label is 400 wide, so no wrapped line may exceed that, and the whole sentence on one
    // line would be wider.
    EXPECT_LE(wrapped, 400.f);
    EXPECT_GT(wrapped, 200.f);
    EXPECT_LT(wrapped, text.preferredWidth()) << "narrower than the unwrapped line";
}
