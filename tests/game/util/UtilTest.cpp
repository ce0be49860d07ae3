#include "game/util/Util.hpp"

#include <gtest/gtest.h>

using game::Util;

TEST(Util, ColorFromHexReadsRRGGBBAA) {
    auto c = Util::ColorFromHex(0x79A3A688);
    EXPECT_FLOAT_EQ(c.r, 0x79 / 255.f);
    EXPECT_FLOAT_EQ(c.g, 0xA3 / 255.f);
    EXPECT_FLOAT_EQ(c.b, 0xA6 / 255.f);
    EXPECT_FLOAT_EQ(c.a, 136 / 255.f);
    EXPECT_EQ(Util::ColorFromHex(0), (engine::Color{0, 0, 0, 0}));
}

TEST(Util, NumbersAndRemainders) {
    EXPECT_EQ(Util::FormatNumPlus(5, "%"), "+5%");
    EXPECT_EQ(Util::FormatNumPlus(-3, ""), "-3");
    EXPECT_EQ(Util::FormatNumPlus(0, " pts"), "+0 pts");
    EXPECT_EQ(Util::Modulo(-5, 3), 1);
    EXPECT_EQ(Util::Modulo(5, 3), 2);
    EXPECT_EQ(Util::Modulo(-1, 4), 3);
    EXPECT_EQ(Util::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Util::Clamp(-0.5f, 0.f, 1.f), 0.f);
}

TEST(Util, VolumeCurves) {
    struct Case { float (*curve)(float); float percent; float dB; };
    const Case cases[] = {
        {Util::MasterVolumeSettingTodB, 0, -80},    {Util::MasterVolumeSettingTodB, 1, -59.2f},
        {Util::MasterVolumeSettingTodB, 25, -40},   {Util::MasterVolumeSettingTodB, 49, -20.8f},
        {Util::MasterVolumeSettingTodB, 50, -20},   {Util::MasterVolumeSettingTodB, 75, -10},
        {Util::MasterVolumeSettingTodB, 100, 0},    {Util::SpeechVolumeSettingTodB, 50, -30},
        {Util::SpeechVolumeSettingTodB, 0, -80},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve(c.percent), c.dB, 1e-4) << c.percent;
    EXPECT_FLOAT_EQ(Util::MusicVolumeSettingTodB(100, 0), 0);
    EXPECT_FLOAT_EQ(Util::MusicVolumeSettingTodB(0, 10), -80);
    EXPECT_FLOAT_EQ(Util::EffectVolumeSettingTodB(75, 30), -5);
    EXPECT_FLOAT_EQ(Util::EffectVolumeSettingTodB(0, 30), -80);
}
