#pragma once
// Small conversions shared across the game: colours, signed numbers, remainders, volume curves.
#include "engine/math/Math.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct Util {
    // RRGGBBAA, one byte per channel from the most significant byte down.
    static engine::Color ColorFromHex(uint32_t color);
    // "+5", "-3", "+0", then the suffix.
    static std::string FormatNumPlus(int value, std::string_view suffix = {});
    // The non-negative remainder: Modulo(-1, 4) is 3.
    static int Modulo(int dividend, int divisor);
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static double Clamp(double value, double min, double max);

    // Settings in percent (0..100) to mixer levels in dB; 0 % is always -80 dB (silence).
    static float MasterVolumeSettingTodB(float percent);
    static float MusicVolumeSettingTodB(float percent, float offset);
    static float SpeechVolumeSettingTodB(float percent);
    static float EffectVolumeSettingTodB(float percent, float offset);
};

} // namespace game
