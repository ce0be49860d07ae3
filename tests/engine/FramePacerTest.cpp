/*
 * Checks when vsync can set the pace of the loop and how many frames a late interval counts as
 * dropped. The static functions are tried on plain numbers first, then a pacer is fed start times
 * and its totals are compared.
 */
#include "engine/app/FramePacer.hpp"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;

TEST(FramePacer, UsesVsyncOnlyWhereTheScreenRefreshesAtTheTarget) {
    struct Case {
        int refresh, target;
        bool vsync;
    };
    const Case cases[] = {
        {120, 120, true}, {119, 120, true}, {121, 120, true}, // 119.88 Hz modes report 119
        {60, 120, false},  {144, 120, false}, {240, 120, false}, // vsync would hold the loop at the screen's rate
        {0, 120, false},   {120, 0, false},   {60, 60, true},
    };
    for (const Case& c : cases) EXPECT_EQ(FramePacer::VsyncServes(c.refresh, c.target), c.vsync) << c.refresh << " Hz for " << c.target;
}

TEST(FramePacer, CountsTheFramesALateIntervalMissed) {
    const double budget = 1.0 / 120;
    struct Case {
        double interval;
        uint64_t dropped;
    };
    // The interval is rounded to whole budgets and one is taken off: 0.1 s is 12 budgets of 1/120
    // s, so 11 were missed.
    const Case cases[] = {{budget, 0}, {budget * 1.49, 0}, {budget * 1.5, 1}, {budget * 2, 1}, {budget * 3.1, 2}, {0.1, 11}};
    for (const Case& c : cases) EXPECT_EQ(FramePacer::DroppedIn(c.interval, budget), c.dropped) << c.interval;
    EXPECT_EQ(FramePacer::DroppedIn(1.0, 0), 0u) << "no target, nothing dropped";

    FramePacer pacer;
    // Four starts make three intervals, of one, one and three budgets.
    for (double t : {10.0, 10.0 + budget, 10.0 + 2 * budget, 10.0 + 5 * budget}) pacer.frameBegan(t);
    EXPECT_EQ(pacer.frames(), 4u);
    EXPECT_NEAR(pacer.lastInterval(), 3 * budget, 1e-9);
    EXPECT_EQ(pacer.dropped(), 2u) << "only the last interval was late, by two frames";
}

} // namespace
