#pragma once
// The few JSON conversions the save and the records share, with the records' own member lists.
#include <nlohmann/json.hpp>

#include <string>

namespace game {

struct JsonUtils {
    // Fills an existing record from parsed JSON; members the JSON lacks keep their values.
    template <typename T> static void Populate(const nlohmann::ordered_json& jtoken, T& target) { jtoken.get_to(target); }
    static std::string ToStringCompact(const nlohmann::ordered_json& jtoken) { return jtoken.dump(); }
    template <typename T> static T Deserialize(const nlohmann::ordered_json& jtoken) { return jtoken.get<T>(); }
};

} // namespace game
