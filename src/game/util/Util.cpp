/*
 * Stateless helpers: most turn one value into another, such as colours to and from text,
 * percentages to decibels and strings to integers. ShowSmooth is the one with a course over time:
 * it starts, redirects or cuts short the fade of a group, and switches the group's node on or off
 * to match. The translation lookups pass through to the shared i18n service.
 */
#include "game/util/Util.hpp"

#include "engine/platform/Log.hpp"
#include "engine/scene/Scene.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/Palette.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {
namespace {
constexpr float kSilencedB = -80.f;
}

engine::Color Util::ColorFromHex(uint32_t color) { return engine::Color::rgba(color); }

engine::Color Util::ColorFromHexString(std::string_view hex) {
    // The lengths count the '#': 7 is six digits, 9 is eight.
    const bool opaque = hex.size() == 7, withAlpha = hex.size() == 9;
    uint32_t value = 0;
    if ((opaque || withAlpha) && hex.front() == '#') {
        const char* end = hex.data() + hex.size();
        auto [stop, error] = std::from_chars(hex.data() + 1, end, value, 16);
        // Parsing must reach the end, so "#12G456", which stops at the G, is refused. Six digits
        // get a full alpha byte: "#1A2B3C" becomes 0x1A2B3CFF.
        if (error == std::errc() && stop == end) return engine::Color::rgba(opaque ? (value << 8) | 0xFF : value);
    }
    engine::Log::errorf("Not a colour: '", hex, "' - the filter green instead");
    return palette::filterGreen;
}

std::string Util::ColorToHexString(engine::Color color) {
    // Clamping first keeps each channel within two digits; 0.5 gives 127.5, which rounds to 128
    // and prints as 80.
    auto byte = [](float channel) { return static_cast<unsigned>(std::lround(std::clamp(channel, 0.f, 1.f) * 255)); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return text;
}

std::string Util::FormatNumPlus(int value, std::string_view suffix) {
    // Built by appending: g++ 12 at -O3 warns (-Wrestrict) on "+" + std::to_string(...).
    std::string text = value < 0 ? "" : "+";
    text += std::to_string(value);
    text += suffix;
    return text;
}

// The divisor must be positive. For -1 and 4, the remainder -1 plus 4 is 3; for 5 and 4, 1 plus 4
// is 5, and the second remainder brings it back to 1.
int Util::Modulo(int dividend, int divisor) { return ((dividend % divisor) + divisor) % divisor; }

// When the bounds cross, `min` wins: Clamp(5, 10, 0) is 10.
float Util::Clamp(float value, float min, float max) { return std::max(min, std::min(max, value)); }
int Util::Clamp(int value, int min, int max) { return std::max(min, std::min(max, value)); }
double Util::Clamp(double value, double min, double max) { return std::max(min, std::min(max, value)); }

// Works on the magnitude and restores the sign, so 2.999995 becomes 3 and -2.999995 becomes -3,
// while 3.000005 is compared with 4 and stays as it is.
float Util::FixFloat(float value) {
    const float magnitude = std::fabs(value);
    const float next = std::ceil(magnitude);
    return next - magnitude < 0.00001f ? std::copysign(next, value) : value;
}

// Two straight pieces that meet at 50 %, where both give -20 dB: the steep one starts near -60 dB,
// the flatter one ends at 0 dB for 100 %. Zero is a case of its own, since the curve alone would
// stop at -60 dB.
float Util::MasterVolumeSettingTodB(float p) {
    if (p == 0) return kSilencedB;
    return p < 50 ? 0.8f * p - 60.f : 0.4f * (p - 50.f) - 20.f;
}

// Half volume gives -30 dB plus the offset; at 0 the offset is left out, so it can't lift silence.
float Util::MusicVolumeSettingTodB(float p, float offset) {
    return p == 0 ? kSilencedB : p / 100.f * 60.f - 60.f + offset;
}

float Util::SpeechVolumeSettingTodB(float p) { return p == 0 ? kSilencedB : p / 100.f * 60.f - 60.f; }

// Runs 20 dB below the music curve: 100 % gives -20 dB plus the offset.
float Util::EffectVolumeSettingTodB(float p, float offset) {
    return p == 0 ? kSilencedB : p / 100.f * 60.f - 80.f + offset;
}

engine::TweenHandle Util::DOWidth(engine::Node& rect, float endValue, float duration) {
    return engine::tween::width(rect, endValue, duration);
}

engine::TweenHandle Util::DOHeight(engine::Node& rect, float endValue, float duration) {
    return engine::tween::height(rect, endValue, duration);
}

float Util::GetPreferredWidthWrapped(engine::Text& text) {
    float widest = 0;
    for (float width : text.lineWidths()) widest = std::max(widest, width);
    return widest;
}

void Util::ShowSmooth(engine::Group& group, bool show, float duration, std::function<void(bool)> callback,
                      bool useAlphaCap) {
    if (useAlphaCap && callback) callback(show);
    float target = show ? 1.f : 0.f;
    engine::Node& node = group.node();
    auto* scene = node.scene();
    engine::TweenHandle running = scene ? scene->tweens().running(&group) : engine::TweenHandle{};
    // Already at the target still settles the node: an opaque group switched off elsewhere must
    // show, a transparent one must stop catching clicks, and the caller must hear the outcome.
    if (duration == 0 || !scene || group.alpha == target) {
        // A fade still running has to go first, or it would overwrite the opacity set next.
        running.kill();
        group.alpha = target;
        node.setActive(show);
        if (callback) callback(show);
        return;
    }
    // Fading in needs the node active from the start; fading out switches it off only in
    // `finished`.
    node.setActive(true);
    engine::Ref<engine::Group> ref(group);
    // The outcome is read from the opacity reached, not from `show`, and the reference covers a
    // group destroyed during the fade.
    auto finished = [ref, callback = std::move(callback)] {
        if (!ref) return;
        if (ref->alpha == 0) ref->node().setActive(false);
        if (callback) callback(ref->alpha == 1);
    };
    // A redirected fade answers its newest caller.
    if (running.isRunning()) {
        // The running tween is reused, so `duration` plays no part in a redirect.
        running.changeEndValue(target);
        running.onComplete(std::move(finished));
        return;
    }
    engine::tween::fade(group, target, duration).onComplete(std::move(finished));
}

std::optional<int> Util::ParseInt(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed by hand; without the check
    // after it, "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Besides parse errors and overflow, this refuses leftovers: "12a" stops at the a.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string Util::T(std::string_view key) { return Services::i18n().GetSafe(key); }
std::string Util::T(const std::vector<std::string>& args) { return Services::i18n().GetSafe(args); }

// Only exactly 1 is singular, so 0 and -1 look up the key with the "s".
std::string Util::TSingularVsPlural(std::string_view key, int num) {
    if (num == 1) return T(key);
    return T(std::string(key) + "s");
}

} // namespace game
