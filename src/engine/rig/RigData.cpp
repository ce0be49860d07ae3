/*
 * Reads a rig's JSON into parts, slots and animations, and samples keyed values at a time. `load`
 * fetches the text and passes it to `parse`, where exceptions from the JSON library and from the
 * checks here become one log line and an empty result. Slots are read first, then parts, then
 * animations, because each step turns names into indices of what was read before. Those indices
 * are positions in the vectors, so neither vector may be reordered afterwards.
 */
#include "engine/rig/RigData.hpp"

#include "engine/platform/Log.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
using nlohmann::json;

// Derives from a standard exception so that the single handler in `parse` catches it together with
// the JSON library's own errors.
struct RigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Ease easeNamed(const std::string& name, bool& stepped) {
    static const std::map<std::string, Ease, std::less<>> names{
        {"linear", Ease::Linear},     {"inQuad", Ease::InQuad},         {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic},     {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"outBack", Ease::OutBack}, {"inOutSine", Ease::InOutSine}};
    // Stepping is a flag rather than a curve; the Linear returned with it is a filler, as `sample`
    // tests the flag before it eases.
    stepped = name == "stepped";
    if (stepped) return Ease::Linear;
    auto it = names.find(name);
    if (it == names.end()) throw RigError("unknown easing \"" + name + "\"");
    return it->second;
}

Color parseColor(const json& value) {
    if (!value.is_string()) throw RigError("a colour is not a string");
    std::string text = value.get<std::string>();
    if (text.size() != 9 || text[0] != '#') throw RigError("colour \"" + text + "\" is not #RRGGBBAA");
    size_t used = 0;
    unsigned long hex = 0;
    try {
        hex = std::stoul(text.substr(1), &used, 16);
    } catch (const std::exception&) {
        // Text without leading hex digits makes `stoul` throw, while "#12G45678" stops it after 2
        // characters. Both end in the same error below, because only 8 digits used will pass.
        used = 0;
    }
    if (used != 8) throw RigError("colour \"" + text + "\" is not #RRGGBBAA");
    return Color::rgba(static_cast<uint32_t>(hex));
}

Vec2 pair(const json& value, Vec2 fallback) {
    // Callers pass a null value for a missing key, so absence gives the fallback while a wrong
    // shape is an error.
    if (value.is_null()) return fallback;
    if (!value.is_array() || value.size() != 2) throw RigError("expected a pair of numbers");
    return {value[0].get<float>(), value[1].get<float>()};
}

// Keys are arrays: [time, value…, easing?].
template <typename V, typename Read>
RigTimeline<V> timeline(const json& keys, size_t valueCount, Read read) {
    if (!keys.is_array()) throw RigError("a timeline is not an array of keys");
    RigTimeline<V> out;
    for (const auto& key : keys) {
        // One time, the values and at most one easing: a position key has 3 or 4 items, a rotation
        // or colour key 2 or 3.
        if (!key.is_array() || key.size() < 1 + valueCount || key.size() > 2 + valueCount) {
            throw RigError("a key has the wrong number of values");
        }
        RigKey<V> k{key[0].get<float>(), read(key), Ease::Linear, false};
        if (key.size() == 2 + valueCount) k.ease = easeNamed(key.back().get<std::string>(), k.stepped);
        out.keys.push_back(k);
    }
    // `sample` searches by time and needs this order. Keys of equal time keep their file order, so
    // two keys at time 1 make a jump: the first ends the stretch before it, the second holds from
    // 1 on.
    std::stable_sort(out.keys.begin(), out.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

RigData parseRig(const json& root) {
    RigData rig;
    // value() returns copies: keep them alive for the loops over their items.
    const json slots = root.value("slots", json::array());
    const json animations = root.value("animations", json::object());
    for (const auto& s : slots) {
        rig.slots.push_back({s.at("name").get<std::string>(), s.contains("color") ? parseColor(s["color"]) : Color{}});
    }
    for (const auto& p : root.at("parts")) {
        RigPart part;
        part.name = p.at("name").get<std::string>();
        // Parents and animations refer to parts by name, so a second part of that name could never
        // be reached.
        if (rig.partIndex(part.name) >= 0) throw RigError("part \"" + part.name + "\" appears twice");
        std::string parent = p.value("parent", "");
        if (!parent.empty()) {
            // The part itself is not in the list yet, so only earlier parts can be found. A
            // parent's index is therefore lower than its child's, and cycles cannot occur.
            part.parent = rig.partIndex(parent);
            if (part.parent < 0) throw RigError("part \"" + part.name + "\" comes before its parent \"" + parent + "\"");
        }
        part.image = p.value("image", "");
        std::string slot = p.value("slot", "");
        if (!slot.empty()) {
            part.slot = rig.slotIndex(slot);
            if (part.slot < 0) throw RigError("part \"" + part.name + "\" names the unknown slot \"" + slot + "\"");
        }
        part.position = {p.value("x", 0.f), p.value("y", 0.f)};
        part.size = {p.value("w", 100.f), p.value("h", 100.f)};
        part.pivot = pair(p.value("pivot", json()), {0.5f, 0.5f});
        part.rotation = p.value("rotation", 0.f);
        part.scale = pair(p.value("scale", json()), {1, 1});
        rig.parts.push_back(std::move(part));
    }
    for (const auto& [name, a] : animations.items()) {
        RigAnimation anim;
        anim.name = name;
        anim.duration = a.at("duration").get<float>();
        if (anim.duration < 0) throw RigError("animation \"" + name + "\" has a negative duration");
        const json partTimelines = a.value("parts", json::object());
        const json slotTimelines = a.value("slots", json::object());
        for (const auto& [partName, t] : partTimelines.items()) {
            int index = rig.partIndex(partName);
            if (index < 0) throw RigError("animation \"" + name + "\" keys the unknown part \"" + partName + "\"");
            RigPartTimelines& timelines = anim.parts[index];
            // Item 0 is the time, so the values start at 1: the key [1, 0, 6] reads as (0, 6).
            auto vec = [](const json& k) { return Vec2{k[1].get<float>(), k[2].get<float>()}; };
            // Timelines that are not given stay empty, so a part may key its rotation alone.
            if (t.contains("position")) timelines.position = timeline<Vec2>(t["position"], 2, vec);
            if (t.contains("scale")) timelines.scale = timeline<Vec2>(t["scale"], 2, vec);
            if (t.contains("rotation")) {
                timelines.rotation = timeline<float>(t["rotation"], 1, [](const json& k) { return k[1].get<float>(); });
            }
        }
        for (const auto& [slotName, t] : slotTimelines.items()) {
            int index = rig.slotIndex(slotName);
            if (index < 0) throw RigError("animation \"" + name + "\" keys the unknown slot \"" + slotName + "\"");
            // Colour is the one thing a slot can key, so leaving it out is an error, unlike the
            // optional timelines of a part.
            anim.slots[index] = timeline<Color>(t.at("color"), 1, [](const json& k) { return parseColor(k[1]); });
        }
        rig.animations.emplace(name, std::move(anim));
    }
    return rig;
}
} // namespace

template <typename V> V RigTimeline<V>::sample(float time) const {
    // An empty timeline yields a default value that knows nothing of the setup pose; empty `keys`
    // tell a caller that nothing is keyed.
    if (keys.empty()) return V{};
    // Outside the keys the nearest end value holds; looping is left to the caller. These two
    // returns also ensure that the search below finds a key with another one before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
    auto prev = next - 1;
    // The flag belongs to the key being approached, so the previous value holds right up to that
    // key's time.
    if (next->stepped) return prev->value;
    float span = next->time - prev->time;
    // The time lies at or after `prev` and before `next`, so the fraction runs from 0 to just
    // under 1. Between (0, 0) at time 0 and (0, 6) at time 1, a linear key gives (0, 1.5) at 0.25.
    float k = span > 0 ? applyEase(next->ease, (time - prev->time) / span) : 1;
    return prev->value + (next->value - prev->value) * k;
}

// The body of `sample` is in this source file, so other sources link to these instances. A
// timeline of another value type needs its own line here.
template struct RigTimeline<Vec2>;
template struct RigTimeline<float>;
template struct RigTimeline<Color>;

std::shared_ptr<const RigData> RigData::load(const Resources& resources, std::string_view name) {
    std::string path = "Rigs/" + std::string(name);
    auto text = resources.readText(path, {".json"});
    if (!text) {
        Log::errorf("Rig ", path, " is missing");
        return nullptr;
    }
    auto rig = parse(*text, path);
    // `parse` has logged the fault already, so a null result needs no second message.
    return rig ? std::make_shared<const RigData>(std::move(*rig)) : nullptr;
}

std::optional<RigData> RigData::parse(std::string_view text, std::string_view source) {
    // Nothing half built gets out: the rig is returned only once everything in it has been read.
    try {
        return parseRig(json::parse(text));
    } catch (const std::exception& e) {
        Log::errorf("Rig ", source, " is invalid: ", e.what());
        return std::nullopt;
    }
}

const RigAnimation* RigData::animation(std::string_view name) const {
    // The map's transparent comparison takes the string_view directly. The pointer returned leads
    // into the map and lives no longer than the rig.
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

// `parseRig` calls this while the list is still growing and relies on it seeing only the parts
// added so far. The -1 for an unknown name equals the `parent` of a root part, so callers must
// test for it before storing it.
int RigData::partIndex(std::string_view name) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The -1 is also what a part without a slot carries.
int RigData::slotIndex(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
