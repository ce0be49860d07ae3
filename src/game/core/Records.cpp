/*
 * Gives the shared records their JSON form by listing the members of each once and letting the
 * same list serve writing and reading. The `forEachField` overloads differ only in their `is<S,
 * R>` constraint, which picks the right list for a record, const or not. The conversion functions
 * at the end are what the JSON library calls, also for records nested in others.
 */
#include "game/core/Records.hpp"

#include "game/core/RecordFields.hpp"


namespace game {
template <typename S, typename F> requires is<S, scoreData> void forEachField(S& r, F&& f) {
    f("paranoia", r.paranoia);
    f("good", r.good);
    f("food", r.food);
    f("danger", r.danger);
    f("veg", r.veg);
    f("nut", r.nut);
}

template <typename S, typename F> requires is<S, filterSlotData> void forEachField(S& r, F&& f) {
    f("dragNodeType", r.dragNodeType);
    f("dragNodeValue", r.dragNodeValue);
}

template <typename S, typename F> requires is<S, filterData> void forEachField(S& r, F&& f) {
    f("onOffInScreen", r.onOffInScreen);
    f("name", r.name);
    // A vector of records: the library converts each slot with the `filterSlotData` functions
    // below.
    f("slots", r.slots);
    f("tags", r.tags);
    f("filterImageColorHexString", r.filterImageColorHexString);
}

// taggedSwitch and popupButton are never set, so they are always left out.
template <typename S, typename F> requires is<S, messageData> void forEachField(S& r, F&& f) {
    f("id", r.id);
    f("pastVisibleLine", r.pastVisibleLine);
    f("tags", r.tags);
    f("score", r.score);
    f("hidden", r.hidden);
}

template <typename S, typename F> requires is<S, CheckpointInfo> void forEachField(S& r, F&& f) {
    f("chapter", r.chapter);
    f("checkpointNumber", r.checkpointNumber);
    f("description", r.description);
}

// The pairs from here on are plain forwards. Reading throws on a non-object or a wrongly typed
// member, which the save loader relies on to refuse a damaged save.
void to_json(ordered_json& j, const scoreData& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, scoreData& r) { recordFromJson(j, r); }
void to_json(ordered_json& j, const filterSlotData& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, filterSlotData& r) { recordFromJson(j, r); }
void to_json(ordered_json& j, const filterData& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, filterData& r) { recordFromJson(j, r); }
void to_json(ordered_json& j, const messageData& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, messageData& r) { recordFromJson(j, r); }
void to_json(ordered_json& j, const CheckpointInfo& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, CheckpointInfo& r) { recordFromJson(j, r); }

} // namespace game
