#pragma once
// Small helpers shared across the game: colours, signed numbers, remainders, volume curves, smooth
// show and hide, size animations, scene-tree operations and the short translation lookups.
#include "engine/math/Math.hpp"
#include "engine/motion/Tweens.hpp"
#include "engine/scene/Group.hpp"
#include "engine/text/Text.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Util {
    // RRGGBBAA, one byte per channel from the most significant byte down.
    static engine::Color ColorFromHex(uint32_t color);
    // A filter's colour as saved ("#RRGGBB" or "#RRGGBBAA"); anything else logs one line and gives
    // the filter green.
    static engine::Color ColorFromHexString(std::string_view hex);
    // How a chosen colour is saved: "#" and eight upper-case hexadecimal digits, RRGGBBAA.
    static std::string ColorToHexString(engine::Color color);
    // "+5", "-3", "+0", then the suffix.
    static std::string FormatNumPlus(int value, std::string_view suffix = {});
    // The non-negative remainder: Modulo(-1, 4) is 3.
    static int Modulo(int dividend, int divisor);
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static double Clamp(double value, double min, double max);
    // Snaps float noise away: a value within 0.00001 below an integer (above it for negatives) becomes it.
    static float FixFloat(float value);

    // Settings in percent (0..100) to mixer levels in dB; 0 % is always -80 dB (silence).
    static float MasterVolumeSettingTodB(float percent);
    static float MusicVolumeSettingTodB(float percent, float offset);
    static float SpeechVolumeSettingTodB(float percent);
    static float EffectVolumeSettingTodB(float percent, float offset);

    // Width or height animated along the current anchors; the tween belongs to the node.
    static engine::TweenHandle DOWidth(engine::Node& rect, float endValue, float duration);
    static engine::TweenHandle DOHeight(engine::Node& rect, float endValue, float duration);

    // Fades a group in (opacity 1) or out (0). The node is active while it shows or fades and
    // inactive once faded out; `callback` hears whether it ended up shown, also when the opacity
    // already was the target. A fade already running is redirected from its current opacity and
    // answers the newest callback only. With `useAlphaCap`, the callback also hears `show` at once.
    static void ShowSmooth(engine::Group& group, bool show, float duration,
                           std::function<void(bool)> callback = nullptr, bool useAlphaCap = false);

    static engine::Node* Parent(const engine::Node& node) { return node.parent(); }
    static engine::Node* Parent(const engine::Component& component) { return component.node().parent(); }
    static void DestroyChildren(engine::Node& node) { node.destroyChildren(); }
    static engine::Node& TranslateAnchored(engine::Node& rect, float x, float y) {
        rect.rect().anchoredPosition += {x, y};
        return rect;
    }
    static engine::Vec2 Add(engine::Vec2 v, float x, float y) { return {v.x + x, v.y + y}; }
    static engine::Vec3 Add(engine::Vec3 v, float x, float y, float z = 0) { return {v.x + x, v.y + y, v.z + z}; }
    // The width of the widest laid-out line of a text (laid out first when it has not been yet).
    static float GetPreferredWidthWrapped(engine::Text& text);
    template <typename T> static T* GetComponentInAncestors(const engine::Node& node) {
        return node.getComponentInAncestors<T>();
    }
    template <typename T> static std::vector<T*> GetComponentsInImmediateChildren(const engine::Node& node) {
        return node.getComponentsInImmediateChildren<T>();
    }

    // A signed decimal integer with optional surrounding white space; none when the text is not
    // one or does not fit in 32 bits.
    static std::optional<int> ParseInt(std::string_view text);

    // The loaded table's text for a key, or "INVALID KEY " and the key (Services::i18n()).
    static std::string T(std::string_view key);
    static std::string T(const std::vector<std::string>& args);
    // The key itself for a count of 1, else the key with "s" appended.
    static std::string TSingularVsPlural(std::string_view key, int num);
};

struct CollectionExtensions {
    // The value under `key`, or the value type's default when the key is missing.
    template <typename Map> static typename Map::mapped_type GetSafe(const Map& map, const typename Map::key_type& key) {
        auto it = map.find(key);
        return it == map.end() ? typename Map::mapped_type{} : it->second;
    }
};

} // namespace game
