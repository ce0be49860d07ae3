#pragma once
// The coding screen's sandbox without its pictures: which of the nine pool nodes sits in which of
// the eight slots, which node the next drag takes, where a dropped node snaps, and when two clicks
// on a palette entry count as a double click. The screen moves the nodes; this decides.
#include "engine/math/Math.hpp"
#include "game/filters/FilterRules.hpp"

#include <array>
#include <optional>
#include <vector>

namespace game {

constexpr int kPoolNodeCount = 9;

struct SnapRule {
    static constexpr float defaultDistance = 242;  // the largest distance a drop snaps over
    static constexpr float duration = 0.25f;       // the flight over `defaultDistance`
    static constexpr float doubleClickDistance = 10000;
    static constexpr float afterDoubleClickDistance = 400;
    static constexpr float noSlotDistance = 10000; // what a drop reports when no slot is free
};

struct SnapChoice {
    int slot = -1; // -1: too far from every free slot (or none is free)
    float distance = SnapRule::noSlotDistance;
    float duration = 0;
};

// The free slot nearest to `drop` (points in slot order; `occupied` per slot), the first of equally
// near ones; a slot at `maxDistance` or farther is not taken. `duration` 0: the flight takes
// `SnapRule::duration` per 242 units.
SnapChoice chooseSnapSlot(const std::vector<engine::Vec2>& slotPoints, const std::array<bool, kFilterSlotCount>& occupied,
                          engine::Vec2 drop, float maxDistance, float duration);

class NodePool {
public:
    NodePool() { clear(); }

    // Pool node in each slot, -1 for empty.
    const std::array<int, kFilterSlotCount>& slotNodes() const { return slotAndDragNodePairs_; }
    std::array<bool, kFilterSlotCount> occupiedSlots() const;
    bool used(int poolNode) const { return valid(poolNode) && dragNodeIndexUsed_[static_cast<size_t>(poolNode)]; }
    int current() const { return dragNodeCurrentIndex_; }
    // The slot holding `poolNode`, or -1.
    int slotOf(int poolNode) const;
    bool empty() const;

    // The current node lands in `slot`: it becomes used and the next current node is the
    // highest-numbered free one (unless `keepCurrent`, the intro tutorial's single node). Returns the
    // pool node that sat there before and was freed, or -1.
    int land(int slot, bool keepCurrent = false);
    // The node in `slot` leaves it (dragged out): the slot empties and the node is free. Returns it, or -1.
    int vacate(int slot);
    // A loaded filter puts pool node p into slot p.
    void placeLoaded(int slot);
    // After a load: the highest-numbered free node becomes current.
    void pickHighestFree();
    // Every node back to the pool, node 0 current.
    void clear();

private:
    static bool valid(int poolNode) { return poolNode >= 0 && poolNode < kPoolNodeCount; }
    static bool validSlot(int slot) { return slot >= 0 && slot < kFilterSlotCount; }

    std::array<int, kFilterSlotCount> slotAndDragNodePairs_{};
    std::array<bool, kPoolNodeCount> dragNodeIndexUsed_{};
    int dragNodeCurrentIndex_ = 0;
};

// Two presses on a palette entry within `clickDelay` seconds; a second press after the delay only
// resets the count, and a first press left alone for longer than the delay is forgotten.
class DoubleClick {
public:
    static constexpr float clickDelay = 0.5f;
    // A press at scene time `now`; true when it completes a double click.
    bool press(double now);
    // The per-frame check.
    void tick(double now);
    bool pending() const { return clicked_ > 0; }

private:
    int clicked_ = 0;
    double clickTime_ = 0;
};

} // namespace game
