#pragma once
// The plain records shared by the whole game. Member order is the order of the files they are
// written to; their JSON leaves out never-set references and keeps every other member.
#include "engine/scene/Ref.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// Hugo's six stats.
struct scoreData {
    int paranoia = 0;
    int good = 0;
    int food = 0;
    int danger = 0;
    int veg = 0;
    int nut = 0;

    bool operator==(const scoreData&) const = default;
};

// One slot of a filter: the node type keyword and the chosen value number, both four digits
// ("0001"), both empty for an empty slot.
struct filterSlotData {
    std::string dragNodeType;
    std::string dragNodeValue;

    bool operator==(const filterSlotData&) const = default;
};

struct filterData {
    bool onOffInScreen = false;
    std::string name;
    std::vector<filterSlotData> slots;
    std::vector<std::string> tags;
    std::string filterImageColorHexString = "#5EA585";

    bool operator==(const filterData&) const = default;
};

// One message of the level's feed.
struct messageData {
    int id = 0;
    bool pastVisibleLine = false;
    engine::Ref<engine::Node> taggedSwitch; // never set
    engine::Ref<engine::Node> popupButton;  // never set
    std::vector<std::string> tags;
    std::vector<std::string> score; // never filled
    bool hidden = false;
};

struct CheckpointInfo {
    int chapter = 0;
    int checkpointNumber = 0;
    std::string description;

    bool operator==(const CheckpointInfo&) const = default;
};

// The controller's lists hold records by shared pointer: screens keep them while the lists
// grow, and an empty pointer in `filters` is a deleted filter (a hole).
using FilterList = std::vector<std::shared_ptr<filterData>>;
using MessageList = std::vector<std::shared_ptr<messageData>>;

using nlohmann::ordered_json;

void to_json(ordered_json& j, const scoreData& r);
void from_json(const ordered_json& j, scoreData& r);
void to_json(ordered_json& j, const filterSlotData& r);
void from_json(const ordered_json& j, filterSlotData& r);
void to_json(ordered_json& j, const filterData& r);
void from_json(const ordered_json& j, filterData& r);
void to_json(ordered_json& j, const messageData& r);
void from_json(const ordered_json& j, messageData& r);
void to_json(ordered_json& j, const CheckpointInfo& r);
void from_json(const ordered_json& j, CheckpointInfo& r);

// A list of shared records as a JSON array; a hole is written as null and read back as one.
template <typename R> ordered_json sharedListToJson(const std::vector<std::shared_ptr<R>>& list) {
    ordered_json array = ordered_json::array();
    for (const auto& record : list) array.push_back(record ? ordered_json(*record) : ordered_json());
    return array;
}
template <typename R> std::vector<std::shared_ptr<R>> sharedListFromJson(const ordered_json& array) {
    std::vector<std::shared_ptr<R>> list;
    if (!array.is_array()) return list;
    for (const auto& item : array) list.push_back(item.is_null() ? nullptr : std::make_shared<R>(item.get<R>()));
    return list;
}

} // namespace game
