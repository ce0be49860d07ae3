// Whole weeks played from the title as a player plays them: the level from the level selection,
// the filters built on the coding screen (a new filter, nodes dragged from the palette into the
// slots, their values picked in the values panel, the name typed, saved), switched on in the feed
// and what they catch withheld round by round, to the ending, the Mother of Hens and what next.
// The level solver only says which filters to build and which of the caught posts to withhold.
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/levels/LevelSelectionModal.hpp"
#include "game/title/TitleScreen.hpp"
#include "support/LevelPlay.hpp"
#include "support/MedalFilters.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>

namespace {

using namespace game;
using test::GameHarness;

const std::string kCoding = "game/screens/CodingScreen/";
const std::string kValues = "game/screens/nodeDescriptionAndValueSelectionModal/window/";

// The intro tutorial done and levels 2 to `level` open, `level` the next one.
std::string settingsOpenUpTo(int level) {
    std::string s = R"({"intro_tut_done":"true")";
    for (int k = 2; k <= level; ++k) s += ",\"lvl" + std::to_string(k) + "_locked\":\"false\"";
    return s + ",\"next_lvl\":\"" + std::to_string(level) + "\"}";
}

// The passing posts caught by a switched-on filter of each row.
tools::MessageMask caughtByAll(const tools::Level& level, const std::vector<std::vector<std::string>>& rows) {
    tools::MessageMask caught = 0;
    for (const auto& row : rows) caught |= tools::caughtBy(level, row);
    return caught;
}

// The fewest posts of `choosable` to withhold (then the earliest) whose week ends as `reached` wants.
std::optional<tools::MessageMask> cheapestPath(const tools::Level& level, tools::MessageMask choosable,
                                               const std::function<bool(const tools::Outcome&)>& reached) {
    std::optional<tools::MessageMask> best;
    for (tools::MessageMask m = choosable;; m = (m - 1) & choosable) {
        if (reached(tools::play(level, m)) &&
            (!best || std::popcount(m) < std::popcount(*best) || (std::popcount(m) == std::popcount(*best) && m < *best))) {
            best = m;
        }
        if (m == 0) break;
    }
    return best;
}

struct Player {
    GameHarness game;
    TitleController& c = game.controller();
    std::optional<test::LevelPlay> week;

    Player(int width, int height, const std::string& lang, int openUpTo)
        : game(GameHarness::Options().level(0).size(width, height).language(lang).settingsFile(settingsOpenUpTo(openUpTo))) {}

    // From the level selection (already open, or opened by the title's new game) into the room.
    void choose(int level) {
        if (!c.levelSelectionModal->Activated.value_or(false)) {
            ASSERT_TRUE(game.play("wait 0.2\nclick newGameButton\nwait 1"));
        }
        ASSERT_TRUE(c.levelSelectionModal->Activated.value_or(false));
        ASSERT_TRUE(game.play("click lvl0" + std::to_string(level) + "Button\nwait 1.5"));
        ASSERT_EQ(c.level, level);
        ASSERT_EQ(c.levelDay, 1);
        ASSERT_TRUE(c.littleHumanScreen->activatedInspectorInfo);
        week.emplace(game, level);
    }

    void swipeTo(bool right) {
        ASSERT_TRUE(game.swipe(right ? "right" : "left"));
        game.run(0.7f);
    }
    std::string slotPath(int slot) const {
        return kCoding + "sandbox/background/line" + std::to_string(slot / 2) + "/slot" + std::to_string(slot);
    }
    int nodeIn(int slot) const { return c.codingScreen->pool.slotNodes()[static_cast<size_t>(slot)]; }

    // One filter on the coding screen with a node per tag, in slot order, named and saved.
    void buildFilter(const std::vector<std::string>& tags, const std::string& name) {
        if (c.littleHumanScreen->activatedInspectorInfo) {
            ASSERT_NO_FATAL_FAILURE(swipeTo(true));
        }
        if (c.messagesFilteringScreen->activatedInspectorInfo) {
            ASSERT_NO_FATAL_FAILURE(swipeTo(true));
        }
        CodingScreen& coding = *c.codingScreen;
        ASSERT_TRUE(coding.activatedInspectorInfo) << "the coding screen is two swipes from the room";
        const size_t saved = std::count_if(c.filters.begin(), c.filters.end(), [](const auto& f) { return f != nullptr; });
        if (saved > 0) {
            // The last saved filter is still in the slots: a new one starts empty.
            ASSERT_TRUE(game.play("click " + kCoding + "filterTabOn\nwait 0.6\nclick " + kCoding + "filterTab/newFilter\nwait 0.5"));
            ASSERT_TRUE(coding.pool.empty());
        }
        ASSERT_TRUE(game.play("click " + kCoding + "nodeTabOn\nwait 0.6"));
        for (size_t s = 0; s < tags.size(); ++s) {
            const auto node = test::paletteNodeFor(c.i18n(), c.level, tags[s]);
            ASSERT_TRUE(node) << tags[s];
            const int slot = static_cast<int>(s);
            const std::string entry = kCoding + "nodeTab/palette/entry" + std::to_string(std::stoi(node->type) - 1);
            ASSERT_TRUE(game.play("drag " + entry + " " + slotPath(slot) + " 0.3\nwait 0.4"));
            ASSERT_GE(nodeIn(slot), 0) << tags[s] << " dropped into slot " << slot;
            const int value = node->valueIndex;
            ASSERT_TRUE(game.play("click " + slotPath(slot) + "/node" + std::to_string(nodeIn(slot)) + "/value\nwait 0.6\nclick " +
                                  kValues + "valueField\nwait 0.3\nclick " + kValues + "valuesPanel/value" + (value < 9 ? "0" : "") +
                                  std::to_string(value + 1) + "\nwait 1.2"));
            ASSERT_EQ(coding.poolNode(nodeIn(slot)).nodeValueIndex, value) << tags[s];
        }
        ASSERT_TRUE(game.play("click " + kCoding + "nameField/input\ntype " + name + "\nkey Return\nclick " + kCoding + "save\nwait 1"));
        ASSERT_FALSE(c.messageModal->Activated.value_or(false)) << c.messageModal->contextKey;
        ASSERT_FALSE(coding.unsavedChanges);
        const auto& last = c.filters[saved];
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->name, name);
        EXPECT_EQ(last->tags, tags);
    }

    // The saved filters switched on by their switches in the feed.
    void switchOnSaved() {
        if (c.codingScreen->activatedInspectorInfo) {
            ASSERT_NO_FATAL_FAILURE(swipeTo(false));
        }
        ASSERT_NO_FATAL_FAILURE(week->goToTheFeed());
        for (const auto& entry : week->feed().filterObjectsListMsgScreen) {
            if (!entry) continue; // a deleted filter's hole
            engine::Node* toggle = entry->find("switch");
            ASSERT_NE(toggle, nullptr) << entry->name();
            game.tap(*toggle);
        }
        for (const auto& filter : c.filters) {
            if (filter) {
                EXPECT_TRUE(filter->onOffInScreen) << filter->name;
            }
        }
    }

    // The rows of the posts in `withhold` unticked as each round offers them, to the week's end.
    void playWeek(tools::MessageMask withhold) {
        for (int day = 0; day < kLevelDays && !c.gameOverSwipeBlock && !::testing::Test::HasFatalFailure(); ++day) {
            ASSERT_NO_FATAL_FAILURE(week->goToTheFeed());
            const auto& rows = week->feed().rounds->rows;
            for (size_t k = 0; k < rows.size(); ++k) {
                const FeedRow& row = rows[k];
                if (!row.tagged || !row.seen || row.isOldMessage || row.messageID < 1) continue;
                if (withhold & (tools::MessageMask{1} << (row.messageID - 1))) game.tap(week->feed().rowParts()[k].checkBox->button->node());
            }
            ASSERT_NO_FATAL_FAILURE(week->loadRound());
        }
        ASSERT_TRUE(c.gameOverSwipeBlock) << "the week ends within its days";
        game.run(1.5f);
    }
    tools::MessageMask withheld() const {
        tools::MessageMask mask = 0;
        for (size_t p = 1; p < c.messages.size() && p <= tools::kPassingMessages; ++p) {
            if (c.messages[p]->hidden) mask |= tools::MessageMask{1} << (p - 1);
        }
        return mask;
    }
    GameOverModal& endingDialog() const { return c.gameOverWin ? *c.gameOverModalWin : *c.gameOverModalFail; }

    // The medal filters built and switched on, the cheapest best path played.
    void winTheBestEnding(int level) {
        const auto& rows = week->solver.medalRows;
        ASSERT_FALSE(rows.empty());
        for (size_t f = 0; f < rows.size(); ++f) ASSERT_NO_FATAL_FAILURE(buildFilter(rows[f], "Week " + std::to_string(level) + " filter " + std::to_string(f + 1)));
        ASSERT_NO_FATAL_FAILURE(switchOnSaved());
        const auto best = cheapestPath(week->solver, caughtByAll(week->solver, rows),
                                       [](const tools::Outcome& o) { return o.ending.key == "GOProChicken"; });
        ASSERT_TRUE(best) << "the medal filters win level " << level;
        ASSERT_NO_FATAL_FAILURE(playWeek(*best));
        EXPECT_EQ(withheld(), *best);
        ASSERT_TRUE(c.gameOverWin);
        EXPECT_EQ(endingDialog().contextKey, "GOProChicken");
        EXPECT_TRUE(endingDialog().activated);
        EXPECT_EQ(c.levelDay, kLevelDays);
    }
};

class BestEnding : public ::testing::TestWithParam<int> {};

TEST_P(BestEnding, IsWonFromTheTitleWithFiltersBuiltOnTheCodingScreen) {
    const int level = GetParam();
    const std::string lang = level == 3 ? "hu" : "en";
    Player p(1920, 1080, lang, level);
    ASSERT_TRUE(p.game.ok());
    ASSERT_NO_FATAL_FAILURE(p.choose(level));
    ASSERT_NO_FATAL_FAILURE(p.winTheBestEnding(level));
    EXPECT_EQ(p.c.NewSettings["next_lvl"], std::to_string(std::min(level + 1, 5))) << "the win opens the next level";
    EXPECT_FALSE(p.game.screenshot("playthrough-level" + std::to_string(level) + "-best-1920x1080-" + lang).empty());
}

INSTANTIATE_TEST_SUITE_P(PlayThroughTest, BestEnding, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
namespace {

// The filters to build and the posts to withhold for an ending, the cheapest first: no filter and
// nothing withheld; else one single-node filter of the palette and the fewest of its catches (all
// of them when it catches too many to try each choice); else the medal filters.
struct Route {
    std::vector<std::vector<std::string>> filters;
    tools::MessageMask withhold = 0;
    tools::Outcome outcome;
};
std::optional<Route> cheapestRoute(const tools::Level& level, const std::function<bool(const tools::Outcome&)>& reached) {
    auto trimmed = [&](Route r) {
        r.outcome = tools::play(level, r.withhold);
        // Posts of rounds after the ending are never offered.
        const int passed = (r.outcome.day - 1) * kMessagesPerRound;
        if (passed < tools::kPassingMessages) r.withhold &= (tools::MessageMask{1} << passed) - 1;
        return r;
    };
    if (reached(tools::play(level, 0))) return trimmed({});
    std::optional<Route> best;
    for (const auto& tag : level.paletteTags) {
        const tools::MessageMask caught = tools::caughtBy(level, {tag});
        std::optional<tools::MessageMask> path;
        if (std::popcount(caught) <= 14) path = cheapestPath(level, caught, reached);
        else if (reached(tools::play(level, caught))) path = caught;
        if (path && (!best || std::popcount(*path) < std::popcount(best->withhold))) best = Route{{{tag}}, *path, {}};
    }
    if (best) return trimmed(*best);
    if (auto path = cheapestPath(level, caughtByAll(level, level.medalRows), reached)) return trimmed({level.medalRows, *path, {}});
    return std::nullopt;
}

struct EndingCase {
    const char* name; // of the test
    const char* what;
    int level;
    const char* key;
    const char* track; // the voice of the stat that ended it, or empty
    bool win;
};

void PrintTo(const EndingCase& k, std::ostream* os) { *os << k.what; }

class Ending : public ::testing::TestWithParam<EndingCase> {};

// Every ending the rules produce, each by the cheapest input (the best one, "GOProChicken", is won
// in every level above).
TEST_P(Ending, IsReachedByItsCheapestInput) {
    const EndingCase& k = GetParam();
    Player p(960, 540, "en", k.level);
    ASSERT_TRUE(p.game.ok());
    ASSERT_NO_FATAL_FAILURE(p.choose(k.level));
    const auto route = cheapestRoute(p.week->solver, [&](const tools::Outcome& o) {
        return o.ending.key == k.key && (!*k.track || o.ending.track == k.track);
    });
    ASSERT_TRUE(route) << k.what << ": no filters of level " << k.level << " reach " << k.key;
    for (size_t f = 0; f < route->filters.size(); ++f) {
        ASSERT_NO_FATAL_FAILURE(p.buildFilter(route->filters[f], "Filter " + std::to_string(f + 1)));
    }
    if (!route->filters.empty()) {
        ASSERT_NO_FATAL_FAILURE(p.switchOnSaved());
    }
    ASSERT_NO_FATAL_FAILURE(p.playWeek(route->withhold));

    EXPECT_EQ(p.withheld(), route->withhold);
    EXPECT_EQ(p.c.gameOverWin, k.win);
    EXPECT_EQ(p.endingDialog().contextKey, k.key);
    EXPECT_TRUE(p.endingDialog().activated);
    EXPECT_EQ(p.c.levelDay, route->outcome.day);
    // The stats agree with the ending the dialog names.
    const scoreData& s = p.c.score;
    const std::string key = k.key, track = k.track;
    const bool statsAgree = track == "food"       ? s.food > 5 && s.food > s.danger
                            : track == "danger"   ? s.danger > 5 && s.danger >= s.food
                            : key == "GOParanoia" ? s.paranoia > 5
                            : key == "GONatureBad" ? s.veg > 5 && s.good <= 5
                            : key == "GODefaultWin" ? s.good <= 5 && s.veg <= 5
                                                    : true;
    EXPECT_TRUE(statsAgree) << k.what;
    // Its dialog leads on to the Mother of Hens and the what-next question of its outcome.
    ASSERT_TRUE(p.game.play(std::string("click game/screens/") + (k.win ? "gameOverModalWin" : "gameOverModalFail") +
                            "/okButton\nwait 1\nclick optionAButton\nwait 1.2"));
    ASSERT_TRUE(p.c.messageModal->Activated.value_or(false));
    EXPECT_EQ(p.c.messageModal->contextKey, k.win ? "GONextWin" : "GONextLoss");
}

INSTANTIATE_TEST_SUITE_P(PlayThroughTest, Ending,
                         ::testing::Values(EndingCase{"Neglect", "neglect: nothing withheld", 1, "GOParanoia", "", false},
                                           EndingCase{"TooLittleSeen", "too little seen", 2, "GOHugoLeft", "", false},
                                           EndingCase{"TooMuchFood", "too much food", 3, "GOAntiChicken", "food", false},
                                           EndingCase{"TooMuchDanger", "too much danger", 2, "GOAntiChicken", "danger", false},
                                           EndingCase{"TooMuchNature", "too much nature", 2, "GONatureBad", "", false},
                                           EndingCase{"PlainWin", "a plain win", 5, "GODefaultWin", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One run from level 1 to the end of level 5: each week won, then what next's next level and the
// level selection's next card.
TEST(PlayThroughTest, WhatNextChainsLevelOneToLevelFive) {
    Player p(960, 540, "en", 1);
    ASSERT_TRUE(p.game.ok());
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_NO_FATAL_FAILURE(p.choose(level));
        ASSERT_NO_FATAL_FAILURE(p.winTheBestEnding(level));
        ASSERT_TRUE(p.game.play("click game/screens/gameOverModalWin/okButton\nwait 1\nclick optionAButton\nwait 1.2"));
        ASSERT_EQ(p.c.messageModal->contextKey, "GONextWin");
        if (level == 5) break;
        ASSERT_TRUE(p.game.play("click game/screens/messageModal/window/okButton\nwait 1.7"));
        ASSERT_TRUE(p.c.titleScreen->activatedInspectorInfo);
        ASSERT_TRUE(p.c.levelSelectionModal->Activated.value_or(false)) << "next level opens the selection";
        EXPECT_EQ(p.c.levelSelectionModal->nextLevel, level + 1);
        EXPECT_FALSE(p.c.levelSelectionModal->lvlLocked[static_cast<size_t>(level + 1)]);
    }
    EXPECT_EQ(p.c.level, 5);
    EXPECT_EQ(p.c.NewSettings["next_lvl"], "5");
}

} // namespace
