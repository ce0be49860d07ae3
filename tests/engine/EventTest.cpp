/*
 * Checks the order in which an event calls its listeners and when a change to the list takes
 * effect. Listeners record their calls, and the tests compare those records after each invoke.
 */
#include "engine/scene/Event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

TEST(Event, ListenersHearEachInvokeInOrderUntilRemoved) {
    Event<int> event;
    std::vector<std::string> heard;
    int first = event.addListener([&](int v) { heard.push_back("a" + std::to_string(v)); });
    event.addListener([&](int v) { heard.push_back("b" + std::to_string(v)); });
    event.invoke(1);
    event.removeListener(first);
    event.invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Event, ChangesMadeByAListenerTakeEffectFromTheNextInvoke) {
    Event<> event;
    int calls = 0, added = 0;
    event.addListener([&] {
        ++calls;
        event.removeAllListeners();
        event.addListener([&] { ++added; });
    });
    event.addListener([&] { ++calls; });
    event.invoke();
    EXPECT_EQ(calls, 2); // both of the snapshot ran, although the first cleared the list
    EXPECT_EQ(added, 0);
    // After the first invoke only the listener that counts `added` is left, so this one runs it
    // once.
    event.invoke();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(event.listenerCount(), 1u);
}
