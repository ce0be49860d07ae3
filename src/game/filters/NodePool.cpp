/*
 * Picks the slot a dropped node snaps to and keeps the record of which pool node sits where.
 * chooseSnapSlot takes flags of the form occupiedSlots returns, and land records a placement and
 * selects the node for the next drag. The slot table and the used flags describe the same
 * placement, so a change to one needs the matching change to the other.
 */
#include "game/filters/NodePool.hpp"

#include <algorithm>

namespace game {

SnapChoice chooseSnapSlot(const std::vector<engine::Vec2>& slotPoints, const std::array<bool, kFilterSlotCount>& occupied,
                          engine::Vec2 drop, float maxDistance, float duration) {
    SnapChoice choice;
    const size_t n = std::min(slotPoints.size(), occupied.size());
    for (size_t s = 0; s < n; ++s) {
        if (occupied[s]) continue;
        float d = (slotPoints[s] - drop).length();
        // The distance follows the nearest free slot even when that is too far to take. With a
        // limit of 242, free slots at 300 and then 200 first give distance 300 and no slot, then
        // the second slot.
        if (d < choice.distance) {
            choice.distance = d;
            if (d < maxDistance) choice.slot = static_cast<int>(s);
        }
    }
    if (choice.slot >= 0) {
        // By the default rule a drop 121 units away flies for 0.125 seconds.
        choice.duration = duration > 0 ? duration : SnapRule::duration * choice.distance / SnapRule::defaultDistance;
    }
    return choice;
}

std::array<bool, kFilterSlotCount> NodePool::occupiedSlots() const {
    std::array<bool, kFilterSlotCount> occupied{};
    for (size_t s = 0; s < occupied.size(); ++s) occupied[s] = slotAndDragNodePairs_[s] >= 0;
    return occupied;
}

int NodePool::slotOf(int poolNode) const {
    for (size_t s = 0; s < slotAndDragNodePairs_.size(); ++s) {
        // Without the test for poolNode >= 0, asking for -1 would match the first empty slot.
        if (slotAndDragNodePairs_[s] == poolNode && poolNode >= 0) return static_cast<int>(s);
    }
    return -1;
}

bool NodePool::empty() const {
    return std::all_of(slotAndDragNodePairs_.begin(), slotAndDragNodePairs_.end(), [](int n) { return n < 0; });
}

// On a fresh pool land(3) puts node 0 there and makes node 8 current; land(3) again puts node 8
// there, frees and returns node 0, and node 7 is next.
int NodePool::land(int slot, bool keepCurrent) {
    if (!validSlot(slot)) return -1;
    int& inSlot = slotAndDragNodePairs_[static_cast<size_t>(slot)];
    int evicted = inSlot != dragNodeCurrentIndex_ ? inSlot : -1;
    if (evicted >= 0) dragNodeIndexUsed_[static_cast<size_t>(evicted)] = false;
    // A node sits in one slot at a time: landing again elsewhere leaves the old slot.
    if (int old = slotOf(dragNodeCurrentIndex_); old >= 0) slotAndDragNodePairs_[static_cast<size_t>(old)] = -1;
    inSlot = dragNodeCurrentIndex_;
    dragNodeIndexUsed_[static_cast<size_t>(dragNodeCurrentIndex_)] = true;
    if (!keepCurrent) pickHighestFree();
    return evicted;
}

int NodePool::vacate(int slot) {
    if (!validSlot(slot)) return -1;
    int node = slotAndDragNodePairs_[static_cast<size_t>(slot)];
    slotAndDragNodePairs_[static_cast<size_t>(slot)] = -1;
    if (node >= 0) dragNodeIndexUsed_[static_cast<size_t>(node)] = false;
    return node;
}

void NodePool::placeLoaded(int slot) {
    if (!validSlot(slot)) return;
    // A different node already in the slot is not freed, so loading expects a cleared pool.
    slotAndDragNodePairs_[static_cast<size_t>(slot)] = slot;
    dragNodeIndexUsed_[static_cast<size_t>(slot)] = true;
}

void NodePool::pickHighestFree() {
    for (int p = kPoolNodeCount - 1; p >= 0; --p) {
        if (!dragNodeIndexUsed_[static_cast<size_t>(p)]) {
            dragNodeCurrentIndex_ = p;
            return;
        }
    }
}

void NodePool::clear() {
    slotAndDragNodePairs_.fill(-1);
    dragNodeIndexUsed_.fill(false);
    dragNodeCurrentIndex_ = 0;
}

bool DoubleClick::press(double now) {
    ++clicked_;
    if (clicked_ == 1) {
        clickTime_ = now;
        return false;
    }
    clicked_ = 0;
    // Presses at 10.0 and 10.3 make a double click; presses exactly 0.5 apart do not.
    bool quick = now - clickTime_ < clickDelay;
    clickTime_ = 0;
    return quick;
}

void DoubleClick::tick(double now) {
    if (clicked_ > 0 && now - clickTime_ > clickDelay) {
        clicked_ = 0;
        clickTime_ = 0;
    }
}

} // namespace game
