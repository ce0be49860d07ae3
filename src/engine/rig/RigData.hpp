#pragma once
// Keyframe rigs: a hierarchy of parts with pictures, named slots with a colour, and named
// animations that key part position, rotation and scale and slot colour, each key with its easing.
//
// File format (JSON, resource "Rigs/<name>"):
// {
//   "parts": [ {"name": "body", "parent": "", "image": "Images/rigs/chicken/body", "slot": "body",
//               "x": 0, "y": 40, "w": 220, "h": 200, "pivot": [0.5, 0.1], "rotation": 0, "scale": [1, 1]} ],
//   "slots": [ {"name": "body", "color": "#FFFFFFFF"} ],
//   "animations": {
//     "idle-1": { "duration": 2,
//                 "parts": { "head": { "rotation": [[0, 0], [1, 8, "inOutQuad"], [2, 0, "inOutQuad"]],
//                                      "position": [[0, 0, 0], [1, 0, 6]], "scale": [[0, 1, 1]] } },
//                 "slots": { "UV-light": { "color": [[0, "#FFFFFF00"], [0.5, "#FFFFFFFF", "outQuad"]] } } } }
// }
// Parts are listed parents first and drawn in list order. Positions are the pivot's place in the
// parent part's space (y up), keyed values are offsets added to the setup pose (rotation, position)
// or factors on it (scale); colours replace the slot's setup colour. A key's easing shapes the
// stretch that ends at it; "stepped" holds the previous value until the key.
#include "engine/math/Math.hpp"
#include "engine/motion/Ease.hpp"
#include "engine/platform/Resources.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RigPart {
    std::string name;
    int parent = -1;
    std::string image;
    int slot = -1;
    Vec2 position{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct RigSlot {
    std::string name;
    Color color{};
};

template <typename V> struct RigKey {
    float time;
    V value;
    Ease ease = Ease::Linear;
    bool stepped = false;
};

template <typename V> struct RigTimeline {
    std::vector<RigKey<V>> keys; // sorted by time
    V sample(float time) const;
};

struct RigPartTimelines {
    RigTimeline<Vec2> position;
    RigTimeline<float> rotation;
    RigTimeline<Vec2> scale;
};

struct RigAnimation {
    std::string name;
    float duration = 0;
    std::map<int, RigPartTimelines> parts;
    std::map<int, RigTimeline<Color>> slots;
};

struct RigData {
    std::vector<RigPart> parts;
    std::vector<RigSlot> slots;
    std::map<std::string, RigAnimation, std::less<>> animations;

    // Parses a rig; on any error returns none and writes one log line naming `source` and the fault.
    static std::optional<RigData> parse(std::string_view json, std::string_view source);
    // The packaged rig "Rigs/<name>"; none (and one log line) when it is missing or invalid.
    static std::shared_ptr<const RigData> load(const Resources& resources, std::string_view name);

    const RigAnimation* animation(std::string_view name) const;
    int partIndex(std::string_view name) const;
    int slotIndex(std::string_view name) const;
};

} // namespace engine
