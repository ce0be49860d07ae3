// The game's screens side by side, walked by swipes, by keys and by the screens' own buttons, and a
// picture of each screen at a wide and a phone size, in English and Hungarian.
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/TeskButton.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace game;
using test::GameHarness;

struct Slot {
    std::string name;
    SwitchableScreen* screen;
};

// The screens of the row, left to right, as the game has them.
std::vector<Slot> row(TitleController& c) {
    std::vector<Slot> slots;
    auto add = [&](const char* name, SwitchableScreen* screen) {
        if (screen) slots.push_back({name, screen});
    };
    add("coding", c.codingScreen.get());
    add("feed", c.messagesFilteringScreen.get());
    add("room", c.littleHumanScreen.get());
    add("laptop", c.laptopScreen.get());
    return slots;
}

std::string activeScreen(TitleController& c) {
    std::string active = "none";
    for (const Slot& slot : row(c)) {
        if (slot.screen->activatedInspectorInfo) active = active == "none" ? slot.name : active + "+" + slot.name;
    }
    return active;
}

TEST(SwipeTourTest, SwipesAndKeysWalkTheRowOneScreenAtATimeAndStopAtItsEnds) {
    struct Way {
        const char* name;
        const char* toTheRight; // brings in the screen to the right
        const char* toTheLeft;
    };
    // The arrows move between screens too, but a focused control's group takes them first (the
    // coding screen's drawers), so the whole row is walked by the page keys.
    const Way ways[] = {{"swipes", "swipe left", "swipe right"}, {"pages", "key PageDown", "key PageUp"}};
    // Moves along the row: two to the right (one past the end), then all the way left and one past.
    const int moves[] = {+1, +1, -1, -1, -1, -1, -1, +1};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        GameHarness game;
        ASSERT_TRUE(game.ok());
        const std::vector<Slot> slots = row(game.controller());
        auto at = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return s.name == "room"; });
        ASSERT_NE(at, slots.end());
        int position = int(at - slots.begin());
        EXPECT_EQ(activeScreen(game.controller()), "room") << "the level opens in the room";
        for (int move : moves) {
            ASSERT_TRUE(game.play(move > 0 ? way.toTheRight : way.toTheLeft));
            game.run(0.7f);
            position = std::clamp(position + move, 0, int(slots.size()) - 1);
            EXPECT_EQ(activeScreen(game.controller()), slots[size_t(position)].name) << "after a move of " << move;
        }
    }
}

TEST(SwipeTourTest, TheScreensButtonsLeadToTheirNeighboursAndBack) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    TitleController& c = game.controller();
    struct Step {
        std::function<TeskButton*()> button;
        const char* then;
    };
    const Step steps[] = {
        {[&] { return c.littleHumanScreen->messagesScreenButton.get(); }, "feed"},
        {[&] { return c.messagesFilteringScreen->exitButton.get(); }, "room"},
        {[&] { return c.littleHumanScreen->laptopScreenButton.get(); }, "laptop"},
        {[&] { return c.laptopScreen->exitButton.get(); }, "room"},
    };
    for (const Step& step : steps) {
        TeskButton* button = step.button();
        ASSERT_TRUE(button);
        game.tap(button->node());
        game.run(0.8f);
        EXPECT_EQ(activeScreen(c), step.then);
    }
}

struct ShotCase {
    const char* screen;
    int width;
    const char* language;
};
class ScreenShots : public ::testing::TestWithParam<ShotCase> {};

// One screen a run: the player pages from the room along the row to it, and it settles.
TEST_P(ScreenShots, OfTheScreenAfterPagingToIt) {
    const ShotCase k = GetParam();
    GameHarness game(GameHarness::Options().size(k.width, 1080).language(k.language));
    ASSERT_TRUE(game.ok());
    const std::vector<Slot> slots = row(game.controller());
    auto target = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.name == k.screen; });
    auto room = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return s.name == "room"; });
    ASSERT_TRUE(target != slots.end() && room != slots.end());
    for (auto at = room; at != target; at += target > room ? 1 : -1) {
        ASSERT_TRUE(game.key(target > room ? "PageDown" : "PageUp"));
        game.run(0.7f);
    }
    game.run(1.5f);
    ASSERT_TRUE(target->screen->activatedInspectorInfo);
    EXPECT_FALSE(game.screenshot("screen-" + std::string(k.screen) + "-" + std::to_string(k.width) + "x1080-" + k.language).empty());
}

std::vector<ShotCase> shotCases() {
    std::vector<ShotCase> cases;
    for (const char* screen : {"coding", "feed", "room", "laptop"}) {
        for (int width : {1920, 2340}) {
            for (const char* language : {"en", "hu"}) cases.push_back({screen, width, language});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachScreen, ScreenShots, ::testing::ValuesIn(shotCases()), [](const auto& info) {
    return std::string(info.param.screen) + std::to_string(info.param.width) + info.param.language;
});

} // namespace
