/*
 * Checks when coroutine routines started on a component run, wait and end, using a real scene
 * stepped by hand. A test starts a routine on a component, steps the scene a set number of frames,
 * then compares a log of labels stamped with frame numbers, or a tick counter. Starting runs the
 * body up to its first wait, so entries at frame 0 come from the start call itself. The lambdas
 * are named locals because a coroutine reads captures through its closure, which must outlive each
 * suspended routine.
 */
#include "engine/motion/Routine.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
constexpr float kStep = 1.f / 120.f;

struct Owner : Component {};

// Members initialise in declaration order, so the scene must stay above the node and component
// taken from it.
struct Fixture : ::testing::Test {
    Scene scene;
    Node& node = scene.root().addChild("owner");
    Owner& owner = node.addComponent<Owner>();
    std::vector<std::string> log;

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.step(kStep);
    }
    // Stamps the label with the current frame, so "b@1" means the line ran during the first step.
    void mark(const std::string& what) { log.push_back(what + "@" + std::to_string(scene.frame())); }
};
} // namespace

TEST_F(Fixture, FirstStepRunsInsideStartAndWaitsLastAtLeastAFrame) {
    auto body = [this]() -> Routine {
        mark("a");
        co_await wait(0.f);
        mark("b");
        co_await nextFrame();
        mark("c");
        co_await wait(0.5f);
        mark("d");
    };
    auto handle = owner.startRoutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    EXPECT_TRUE(owner.isRunning(handle));
    frames(62);
    // 0.5 s at 120 frames a second is exactly 60 frames after the wait began at frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@1", "c@2", "d@62"}));
    EXPECT_FALSE(owner.isRunning(handle));
}

TEST_F(Fixture, AwaitedRoutineRunsInlineAndOuterGoesOnWhenItEnds) {
    auto inner = [this]() -> Routine {
        mark("inner-start");
        // 0.1 s at 120 steps a second is 12 frames, and the outer routine ends in that same frame.
        co_await wait(0.1f);
        mark("inner-end");
    };
    auto instant = [this]() -> Routine {
        mark("instant");
        co_return;
    };
    auto outer = [&, this]() -> Routine {
        mark("outer-start");
        co_await instant();
        co_await inner();
        mark("outer-end");
    };
    owner.startRoutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start@0", "instant@0", "inner-start@0"}));
    frames(12);
    EXPECT_EQ(log.back(), "outer-end@12");
    EXPECT_EQ(log[log.size() - 2], "inner-end@12");
}

TEST_F(Fixture, WaitWhileChecksFromTheNextFrame) {
    bool busy = false;
    auto body = [&]() -> Routine {
        co_await waitWhile([&] { return busy; });
        mark("free");
    };
    owner.startRoutine(body());
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"free@1"}));

    log.clear();
    busy = true;
    owner.startRoutine(body());
    // The second routine starts at frame 1, so these steps reach frame 6 and the freed wait ends
    // at frame 7.
    frames(5);
    EXPECT_TRUE(log.empty());
    busy = false;
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"free@7"}));
}

TEST_F(Fixture, StoppedByHandleByOwnerDestroyOrInactiveNodeButNotByDisable) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await nextFrame();
        }
    };
    auto h = owner.startRoutine(forever());
    frames(3);
    // One tick inside the start call plus one for each of three frames.
    EXPECT_EQ(ticks, 4);
    owner.setEnabled(false);
    frames(1);
    EXPECT_EQ(ticks, 5) << "a disabled component keeps its routines";
    owner.stopRoutine(h);
    frames(2);
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(owner.isRunning(h));

    owner.setEnabled(true);
    h = owner.startRoutine(forever());
    // No frame passes between the two calls, so the routine must end on deactivation itself, and
    // reactivating does not revive it.
    node.setActive(false);
    node.setActive(true);
    frames(2);
    EXPECT_EQ(ticks, 6) << "deactivating the node ends its routines";
    EXPECT_FALSE(owner.isRunning(h));

    h = owner.startRoutine(forever());
    node.destroy();
    frames(2);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(Fixture, ARoutineCanDestroyItsOwnNodeAndStartOthers) {
    Node& other = scene.root().addChild("other");
    auto& otherOwner = other.addComponent<Owner>();
    auto child = [this]() -> Routine {
        mark("child");
        co_await nextFrame();
        mark("child-again");
    };
    auto body = [&]() -> Routine {
        co_await nextFrame();
        // The child belongs to the other node, so it outlives this one. Its first step runs
        // inline, which puts "child@1" before "after-destroy@1".
        otherOwner.startRoutine(child());
        // Destroying the owner does not cut the running body short: it goes on to its next wait
        // and is not resumed.
        node.destroy();
        mark("after-destroy");
        co_await nextFrame();
        mark("never");
    };
    owner.startRoutine(body());
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child@1", "after-destroy@1", "child-again@2"}));
}

TEST_F(Fixture, StartOnInactiveNodeIsRefused) {
    node.setActive(false);
    auto body = [this]() -> Routine {
        mark("ran");
        co_return;
    };
    // Calling the lambda only creates the routine, so a refused start leaves even its first line
    // unrun.
    auto h = owner.startRoutine(body());
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(log.empty());
}
