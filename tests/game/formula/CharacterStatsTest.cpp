/*
 * Tests a character's stats, which are computed from a small formula text and a trait line.
 * Constants from the formulas, with the character's overrides on top, form the base variables;
 * other formulas are evaluated from them on request. Traits add bonuses that affect GetWithBonuses
 * but not GetBase, and a change to a stat has to invalidate values computed earlier. The remaining
 * tests cover the functions formulas may call, resetting, listing, and reading from and writing to
 * JSON, including unusable input.
 */
#include "game/formula/CharacterStats.hpp"

#include "engine/platform/Log.hpp"
#include "game/formula/FormulaError.hpp"

#include "ErrorText.hpp"

#include <gtest/gtest.h>

using game::CharacterStats;
using game::CustomFuncMap;
using game::FloatMap;
using game::FormulaError;
using game::FormulaEvaluator;
using game::FuncArgs;
using game::IntMap;

namespace {

// Plain numbers are base stats, while expressions are derived ones. That is why armor_min is
// written as 1 + 0: it bounds armor but is not itself a base stat, unlike floor_min. The caret in
// wisdom asks for the parent's variable of that name.
const char* const kFormulas = R"(
str = 10
dex = 8
trait_strong = 0
hp = str * 2 + dex
hp_max = 40
luck = 3
luck_max = 5
armor = 2
armor_min = 1 + 0
floor_min = 1
noisy = 0.53 * 100
wisdom = ^wisdom + 1
)";
// Each point of trait_strong adds 2 to str and takes 1 from dex.
const char* const kTraits = "strong +2 str -1 dex";

// GoogleTest builds a new fixture for each test, so changes to the stats do not carry over.
class CharacterStatsTest : public testing::Test {
protected:
    // Must stay declared before stats, because members are initialised in order of declaration and
    // stats takes this pointer.
    std::shared_ptr<const FormulaEvaluator> evaluator = std::make_shared<FormulaEvaluator>(kFormulas, kTraits);
    // Overrides the formula's dex of 8, so hp starts at 10 * 2 + 12 = 32.
    CharacterStats stats{evaluator, {{"dex", 12}}};
};

} // namespace

TEST_F(CharacterStatsTest, StartsFromConstantsAndOverrides) {
    // Derived stats such as hp, armor_min, noisy and wisdom are absent, since only base values are
    // stored.
    EXPECT_EQ(stats.vars(), (FloatMap{{"armor", 2},   {"dex", 12},          {"floor_min", 1}, {"hp_max", 40},
                                      {"luck", 3},    {"luck_max", 5},      {"str", 10},      {"trait_strong", 0}}));
    EXPECT_FLOAT_EQ(*stats.GetBase("hp"), 32);
    // Reading an unknown stat gives an empty optional; setting one raises an error instead.
    EXPECT_EQ(stats.GetBase("nothing"), std::nullopt);
    EXPECT_FLOAT_EQ(*stats.GetBase("noisy"), 53) << "float noise below an integer is snapped";
}

TEST_F(CharacterStatsTest, ChangingAStatInvalidatesTheCaches) {
    // Both values are read before the change so that they are already cached; a missed
    // invalidation would return 32 again instead of 13 * 2 + 12 = 38.
    EXPECT_FLOAT_EQ(*stats.GetBase("hp"), 32);
    EXPECT_FLOAT_EQ(*stats.GetWithBonuses("hp"), 32);
    stats.SetBase("str", 13);
    EXPECT_FLOAT_EQ(*stats.GetBase("hp"), 38);
    EXPECT_FLOAT_EQ(*stats.GetWithBonuses("hp"), 38);

    stats.SetBase("trait_strong", 2); // str +4, dex -2
    EXPECT_FLOAT_EQ(*stats.GetBase("hp"), 38);
    EXPECT_FLOAT_EQ(*stats.GetWithBonuses("str"), 17);
    EXPECT_FLOAT_EQ(*stats.GetWithBonuses("hp"), 40); // 17 * 2 + 10 capped by hp_max

    // The bonus is cut toward zero to -5 and replaces the trait's +4 instead of adding to it. With
    // bonuses str is 13 - 5 = 8 and dex is 12 - 2 = 10, while the base hp stays at 38.
    stats.BonusSetter("str", -5.9f);
    EXPECT_FLOAT_EQ(*stats.BonusGetter("str"), -5);
    EXPECT_FLOAT_EQ(*stats.GetWithBonuses("hp"), 8 * 2 + 10);
    EXPECT_FLOAT_EQ(*stats.GetBase("hp"), 38);
}

TEST_F(CharacterStatsTest, SetBaseClampsToTheStatsBounds) {
    struct Case { const char* stat; float value; float stored; };
    const Case cases[] = {
        {"luck", 9, 5},           // luck_max
        {"luck", -2, 0},          // no minimum formula: at least 0
        {"armor", 0, 1},          // armor_min
        {"floor_min", -4, -4},    // a minimum itself may be negative
        {"rel_bob", 7.5f, 7.5f},  // relation values need no definition
        {"rel_bob", -1, 0},
        {"str", 2.5f, 2.5f},
    };
    // SetBase returns the value it stored after clamping, so both the return value and a later
    // read are compared.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(stats.SetBase(c.stat, c.value), c.stored) << c.stat << " " << c.value;
        EXPECT_FLOAT_EQ(*stats.GetBase(c.stat), c.stored) << c.stat;
    }
    // A derived stat and an undefined one are both refused, each with its own message.
    EXPECT_EQ(errorOf([&] { stats.SetBase("hp", 1); }), "hp is not a base stat");
    EXPECT_EQ(errorOf([&] { stats.SetBase("nope", 1); }), "nope is not a known stat (not defined in xy_formulas.txt)");
}

TEST_F(CharacterStatsTest, GeneralFunctions) {
    struct Case { const char* name; FuncArgs args; float value; };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. int cuts toward zero
    // where floor goes down, and frac keeps the sign. max looks at its first two arguments only,
    // so 1, 2, 3 gives 2.
    const Case cases[] = {
        {"abs", {-2.5f}, 2.5f},    {"min", {3.f, 1.f}, 1},    {"max", {1.f, 2.f, 3.f}, 2},
        {"round", {2.5f}, 2},      {"round", {3.5f}, 4},      {"round", {-2.5f}, -2},
        {"round", {2.6f}, 3},      {"floor", {-1.5f}, -2},    {"ceil", {1.2f}, 2},
        {"frac", {-1.25f}, -0.25f}, {"frac", {2.75f}, 0.75f}, {"int", {-1.7f}, -1},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(stats.FuncEvaluator(c.name, c.args), c.value) << c.name;
    EXPECT_EQ(errorOf([&] { stats.FuncEvaluator("nope", {}); }), "Unknown function: nope");
    // Surplus arguments are accepted, but too few, or text where a number is needed, is an error.
    EXPECT_EQ(errorOf([&] { stats.FuncEvaluator("max", {1.f}); }), "Function max needs 2 number arguments");
    EXPECT_EQ(errorOf([&] { stats.FuncEvaluator("abs", {std::string("x")}); }), "Function abs needs 1 number arguments");
}

TEST_F(CharacterStatsTest, CustomFunctionsComeFirstAndServeParentVariables) {
    // The custom abs hides the built-in one and returns str, so -1 gives 10 and not 1. It receives
    // the character it is called on, so it can read that character's stats.
    CustomFuncMap custom{
        {"abs", [](CharacterStats& inst, const FuncArgs&) { return *inst.GetBase("str"); }},
        {"get_parent_var", [](CharacterStats&, const FuncArgs& args) {
             return std::get<std::string>(args.at(0)) == "wisdom" ? 6.f : 0.f;
         }},
    };
    CharacterStats child(evaluator, {}, custom);
    EXPECT_FLOAT_EQ(child.FuncEvaluator("abs", {-1.f}), 10);
    EXPECT_FLOAT_EQ(child.GetParentVar("wisdom"), 6);
    // The formula ^wisdom + 1 gets 6 from get_parent_var and adds 1.
    EXPECT_FLOAT_EQ(*child.GetBase("wisdom"), 7);
    // Without that function the direct call and the formula both fail, but with different
    // messages.
    EXPECT_EQ(errorOf([&] { stats.GetParentVar("wisdom"); }), "CharacterStats: function get_parent_var is not defined");
    EXPECT_EQ(errorOf([&] { stats.GetBase("wisdom"); }), "Unknown function: get_parent_var");
}

TEST_F(CharacterStatsTest, ResetRestoresDefaultsAndOverrides) {
    stats.SetBase("str", 1);
    stats.SetBase("trait_strong", 1);
    stats.SetBase("rel_bob", 3);
    // Reset drops rel_bob, which no formula defines, and clears the trait bonuses, but applies the
    // dex override again.
    stats.ResetToDefault();
    EXPECT_EQ(stats.vars(), CharacterStats(evaluator, {{"dex", 12}}).vars());
    EXPECT_EQ(stats.bonuses(), IntMap{});
    EXPECT_FLOAT_EQ(*stats.GetWithBonuses("hp"), 32);
}

TEST_F(CharacterStatsTest, ListsStats) {
    // A relation value has no formula, yet once set it appears in both lists. The lists are sorted
    // by name, and the full one adds the derived stats armor_min, hp, noisy and wisdom.
    stats.SetBase("rel_bob", 1);
    const std::vector<std::string> base{"armor", "dex", "floor_min", "hp_max", "luck", "luck_max", "rel_bob", "str",
                                        "trait_strong"};
    EXPECT_EQ(stats.GetBaseVarList(), base);
    const std::vector<std::string> all{"armor", "armor_min", "dex",     "floor_min",    "hp",     "hp_max",
                                       "luck",  "luck_max",  "noisy",   "rel_bob",      "str",    "trait_strong",
                                       "wisdom"};
    EXPECT_EQ(stats.GetVarList(), all);
    // A stat without a bonus gives an empty optional, not 0.
    EXPECT_EQ(stats.BonusGetter("str"), std::nullopt);
}

TEST_F(CharacterStatsTest, JsonRoundTrip) {
    stats.SetBase("str", 14);
    stats.SetBase("trait_strong", 1);
    stats.SetBase("rel_bob", 2.5f);
    const nlohmann::json json = stats;
    EXPECT_EQ(json.at("varOverrides"), (nlohmann::json{{"dex", 12}}));

    // The converter is given the evaluator that the character it reads will use.
    const CharacterStats::Converter converter(evaluator);
    CharacterStats read = converter.read(nlohmann::json::parse(json.dump()));
    EXPECT_EQ(read.vars(), stats.vars());
    EXPECT_EQ(read.varOverrides(), stats.varOverrides());
    // One point of trait_strong yields these bonuses, so the character read back must have them
    // without a further SetBase.
    EXPECT_EQ(read.bonuses(), (IntMap{{"str", 2}, {"dex", -1}}));
    EXPECT_FLOAT_EQ(*read.GetWithBonuses("hp"), *stats.GetWithBonuses("hp"));
    // A reset goes back to the overrides, so this would give the formula's 8 if they had been
    // lost.
    read.ResetToDefault();
    EXPECT_FLOAT_EQ(*read.GetBase("dex"), 12) << "overrides survive the round trip";
}

TEST_F(CharacterStatsTest, JsonReaderSkipsWhatItCannotUse) {
    std::vector<std::string> logged;
    // Log lines are collected so they can be compared. The sink refers to a local vector, so the
    // previous sink has to be put back before the test ends.
    auto previous = engine::Log::setSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    const CharacterStats::Converter converter(evaluator);
    // 1e300 is valid JSON but too large for a float, so it is refused like the text for dex. One
    // bad entry does not stop the others: str and trait_strong are still read.
    const auto json = nlohmann::json::parse(
        R"({"vars": {"str": 11, "dex": "high", "luck": 1e300, "trait_strong": 2}, "varOverrides": [1]})");
    CharacterStats read = converter.read(json);
    const CharacterStats notAnObject = converter.read(nlohmann::json::array({1, 2}));
    engine::Log::setSink(previous);

    EXPECT_FLOAT_EQ(*read.GetBase("str"), 11);
    // The overrides were unusable too, so dex falls back to the formula's 8 and not to the
    // fixture's 12.
    EXPECT_FLOAT_EQ(*read.GetBase("dex"), 8) << "missing or unreadable stats keep their defaults";
    EXPECT_FLOAT_EQ(*read.GetBase("luck"), 3);
    // The trait value from the JSON takes effect: 11 + 2 * 2 = 15.
    EXPECT_FLOAT_EQ(*read.GetWithBonuses("str"), 15);
    EXPECT_EQ(notAnObject.vars(), CharacterStats(evaluator).vars());
    // The order is part of the expectation: vars are reported before varOverrides, and the last
    // line comes from the second read.
    EXPECT_EQ(logged, (std::vector<std::string>{"CharacterStats: ignored vars.dex: not a number",
                                                "CharacterStats: ignored vars.luck: not a number",
                                                "CharacterStats: ignored varOverrides: not an object",
                                                "CharacterStats: ignored JSON that is not an object"}));
}
