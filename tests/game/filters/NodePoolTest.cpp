/*
 * Exercises the placing of filter nodes on the coding screen: choosing a slot for a dropped node,
 * tracking which pool node sits in which slot, and recognising double clicks. A drop flows from
 * the pool's occupied flags into chooseSnapSlot, and the chosen slot goes back into the pool
 * through land, which changes the flags for the next choice. The pool also names a current node,
 * the one the next landing will place.
 */
#include "game/filters/NodePool.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;
using engine::Vec2;

namespace {

// Two slots per line, 460 apart, lines 480 apart: the layout of the coding screen.
std::vector<Vec2> sixSlots() { return {{0, 0}, {460, 0}, {0, -480}, {460, -480}, {0, -960}, {460, -960}}; }

// Flags not named stay false. Slot numbers index the array unchecked, so they must lie between 0
// and kFilterSlotCount - 1.
std::array<bool, kFilterSlotCount> occupied(std::initializer_list<int> slots) {
    std::array<bool, kFilterSlotCount> o{};
    for (int s : slots) o[static_cast<size_t>(s)] = true;
    return o;
}

} // namespace

TEST(NodePool, DropsSnapToTheNearestFreeSlotWithinTheDistance) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        std::initializer_list<int> taken;
        Vec2 drop;
        float maxDistance;
        int slot;
    };
    // In the hole case the drop lies exactly on taken slot 3; free slot 2 is 460 away and slot 5
    // is 480, so 2 wins. In the last case slot 1 is 2540 away and slot 3 about 2585.
    const Case cases[] = {
        {"241 units from the only free slot snaps", {{0, 0}}, {}, {241, 0}, SnapRule::defaultDistance, 0},
        {"242 units does not", {{0, 0}}, {}, {242, 0}, SnapRule::defaultDistance, -1},
        {"equally near: the earlier slot wins", {{-100, 0}, {100, 0}}, {}, {0, 0}, SnapRule::defaultDistance, 0},
        {"a taken slot is passed over for a free one", sixSlots(), {0}, {10, 0}, 1000, 1},
        {"a hole among taken slots is found", sixSlots(), {0, 1, 3}, {460, -480}, 1000, 2},
        {"all shown slots full: no slot", sixSlots(), {0, 1, 2, 3, 4, 5}, {0, 0}, 10000, -1},
        {"the double click reaches any distance", sixSlots(), {}, {3000, 0}, SnapRule::doubleClickDistance, 1},
    };
    for (const Case& c : cases) {
        SnapChoice choice = chooseSnapSlot(c.points, occupied(c.taken), c.drop, c.maxDistance, 0);
        EXPECT_EQ(choice.slot, c.slot) << c.what;
    }
}

TEST(NodePool, TheFlightTakesAQuarterSecondPer242Units) {
    // A duration of 0 asks for one computed from the distance: 0.25 * 241 / 242 is about 0.249
    // seconds.
    SnapChoice near = chooseSnapSlot({{0, 0}}, {}, {241, 0}, SnapRule::defaultDistance, 0);
    EXPECT_NEAR(near.duration, 0.25f * 241 / 242, 1e-6);
    // A duration other than 0 is kept as given, even for a flight of 300 units.
    SnapChoice given = chooseSnapSlot({{0, 0}}, {}, {300, 0}, 400, 0.25f);
    EXPECT_FLOAT_EQ(given.duration, 0.25f);
    // With no free slot the distance holds a marker value, not a measured length.
    SnapChoice none = chooseSnapSlot({{0, 0}}, occupied({0}), {0, 0}, 400, 0);
    EXPECT_FLOAT_EQ(none.distance, SnapRule::noSlotDistance);
}

TEST(NodePool, DoubleClickPathFillsSlotsInSlotOrder) {
    // The keyboard and double-click path aim at slot 0's point; with lines farther apart than slots
    // the next free slot is the next in slot order, holes first.
    std::vector<Vec2> points = sixSlots();
    NodePool pool;
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        // Each landing marks its slot as taken before the next choice. Seen from slot 0 the
        // distances are 0, 460, 480, about 665, 960 and about 1065, which gives the order 0 to 5.
        SnapChoice c = chooseSnapSlot(points, pool.occupiedSlots(), points[0], SnapRule::doubleClickDistance, 0.25f);
        ASSERT_GE(c.slot, 0);
        pool.land(c.slot);
        order.push_back(c.slot);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Of the two holes, slot 1 is 460 away and slot 4 is 960, so slot 1 is filled first.
    pool.vacate(1);
    pool.vacate(4);
    EXPECT_EQ(chooseSnapSlot(points, pool.occupiedSlots(), points[0], SnapRule::doubleClickDistance, 0.25f).slot, 1);
}

TEST(NodePool, LandingTakesTheHighestFreeNodeNextAndNeverLosesOrDuplicatesANode) {
    NodePool pool;
    EXPECT_EQ(pool.current(), 0);
    // The current node 0 goes into the slot, and the highest free node, 8, becomes current.
    pool.land(0);
    EXPECT_EQ(pool.current(), 8);
    pool.land(1);
    EXPECT_EQ(pool.current(), 7);
    EXPECT_EQ(pool.slotNodes()[0], 0);
    EXPECT_EQ(pool.slotNodes()[1], 8);

    // Dragged out: the slot empties, the node is free and is the highest free one again later.
    EXPECT_EQ(pool.vacate(1), 8);
    EXPECT_FALSE(pool.used(8));
    EXPECT_EQ(pool.vacate(1), -1) << "a second drag-out of the same slot frees nothing";
    // Vacating freed node 8 but left 7 as current, so 7 lands in slot 2 and only then does 8
    // become current again.
    pool.land(2);
    EXPECT_EQ(pool.current(), 8);

    // A landing on a slot that meanwhile holds another node frees that node: one node per slot.
    int before = pool.current();
    // Node 8 lands on slot 0, and the return value is the evicted node 0.
    EXPECT_EQ(pool.land(0), 0);
    EXPECT_FALSE(pool.used(0));
    EXPECT_EQ(pool.slotNodes()[0], before);

    // Every used node sits in exactly one slot, every slot node is used.
    for (int p = 0; p < kPoolNodeCount; ++p) {
        int slots = 0;
        // Adds one for each slot holding node p. An empty slot must therefore hold a value that is
        // no pool node number, or a free node would be counted.
        for (int n : pool.slotNodes()) slots += n == p;
        EXPECT_EQ(slots, pool.used(p) ? 1 : 0) << "pool node " << p;
    }
}

TEST(NodePool, TheTutorialKeepsItsNodeAndLoadsPutNodePIntoSlotP) {
    NodePool tutorial;
    // The second argument keeps node 0 as current although it already sits in slot 0.
    tutorial.land(0, true);
    EXPECT_EQ(tutorial.current(), 0);
    EXPECT_EQ(tutorial.slotOf(0), 0);

    NodePool loaded;
    // Nodes 0, 2 and 3 go into the slots of the same number. The current node is picked after all
    // loads, when it is known which nodes remain free.
    for (int p : {0, 2, 3}) loaded.placeLoaded(p);
    loaded.pickHighestFree();
    EXPECT_EQ(loaded.current(), 8);
    EXPECT_EQ(loaded.slotNodes()[2], 2);
    loaded.clear();
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(loaded.current(), 0);
}

TEST(NodePool, DoubleClicksNeedTwoPressesWithinHalfASecond) {
    struct Case {
        const char* what;
        std::vector<double> presses;
        bool lastIsDouble;
    };
    const Case cases[] = {
        {"0.3 s apart", {0.0, 0.3}, true},
        {"0.6 s apart", {0.0, 0.6}, false},
        {"a third press after a double starts over", {0.0, 0.2, 0.3}, false},
        {"a lone first press is forgotten, the next two count", {0.0, 0.7, 0.9}, true},
    };
    for (const Case& c : cases) {
        // A fresh detector per case keeps presses from leaking between cases. Time is advanced
        // with tick before each press, and only the answer to the final press is compared. In the
        // last case the press at 0.7 comes too late to pair with 0.0 and counts as a first press,
        // so 0.9 completes a double.
        DoubleClick clicks;
        bool last = false;
        for (double t : c.presses) {
            clicks.tick(t);
            last = clicks.press(t);
        }
        EXPECT_EQ(last, c.lastIsDouble) << c.what;
    }
}
