#pragma once
// How a record's members become JSON: each record lists its members once, in file order, with
// forEachField(record, visit); these two walk that list. Members absent or null in the JSON keep
// their defaults.
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace game {

// Picks a record's forEachField for both its const and its mutable form: `requires is<S, R>`.
template <typename S, typename R> constexpr bool is = std::is_same_v<std::remove_const_t<S>, R>;

template <typename R> nlohmann::ordered_json recordToJson(const R& record) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    forEachField(record, [&](const char* name, const auto& value) { j[name] = value; });
    return j;
}

// A member of the wrong type throws, unless `badMembers` is given: then that member keeps its
// default and its name is added there.
template <typename R>
void recordFromJson(const nlohmann::ordered_json& j, R& record, std::vector<std::string>* badMembers = nullptr) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "a record must be an object", &j);
    forEachField(record, [&](const char* name, auto& value) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        if (!badMembers) {
            it->get_to(value);
            return;
        }
        auto kept = value;
        try {
            it->get_to(value);
        } catch (const nlohmann::ordered_json::exception&) {
            value = std::move(kept);
            badMembers->push_back(name);
        }
    });
}

} // namespace game
