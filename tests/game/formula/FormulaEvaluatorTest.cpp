/*
 * Exercises the formula evaluator on one shared sheet of formulas and traits: which lines count,
 * how stats are computed, bounded, boosted and cached, and which errors come out. The fixture
 * builds a new evaluator for each test, copies its base stats into a map and starts with an empty
 * cache. That cache then lives through the whole test, so the order of evaluations inside a test
 * matters. The recursion and bad-definition tests use no fixture, because they need formula texts
 * of their own.
 */
#include "game/formula/FormulaEvaluator.hpp"

#include "engine/platform/Log.hpp"
#include "game/formula/FormulaError.hpp"

#include "ErrorText.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using game::FloatMap;
using game::FormulaError;
using game::FormulaEvaluator;
using game::FuncArgs;
using game::IntMap;

namespace {

// The pieces join into one text in which the hp line ends in a carriage return and a newline. The
// lookup of dex at the end of that line shows that the carriage return does not become part of the
// name. The sheet also holds lines that must be skipped, so a change here usually needs a change
// in the expected name list and base stats too.
const char* const kFormulas = R"(# a character sheet
str = 10            # a base stat
dex = 8 // also base
hp = str * 2 + dex)"
                              "\r\n"
                              R"(
this line has no equals sign
a = b = c
  padded   =   dex + 1
mood = 0 - 3
cap = str * 3
cap_max = 20
grit = 0 - 3
grit_min = 1 + 1
calm = str - 4
calm_min = 0 - 5
fancy = float(str) / 4
renown_mult = 1 + 0
parent_plus = ^wisdom + 1
uses_ghost = ghost + 1
uses_fn = boom(1)
self = other + 1
other = self + 1
)";

// "tiny" and "two parts" lack a full name, bonus and stat, and must yield no trait. "quick" comes
// twice to show which line wins.
const char* const kTraits = R"(strong +2 str -1 dex # comment
tiny
two parts
quick 1 dex 5
quick +3 dex
)";

// Throws for whatever name it gets, so a test that passes with it proves that no function was
// requested. The built-in float() is therefore handled without the callback.
float noFunctions(std::string_view name, const FuncArgs&) {
    throw FormulaError("Unknown function: " + std::string(name));
}

// Holds the evaluator by reference but owns its variables and cache. A value computed by one call
// can be returned by the next.
struct Evaluation {
    const FormulaEvaluator& evaluator;
    FloatMap baseVars;
    FloatMap cache;
    game::ExecFuncCallback execFunc = noFunctions;

    std::optional<float> operator()(std::string_view name, const IntMap* bonuses = nullptr) {
        return evaluator.EvaluateFormula(name, baseVars, cache, execFunc, bonuses);
    }
};

class FormulaEvaluatorTest : public testing::Test {
protected:
    // Must stay declared before `evaluation`: members are initialised in declaration order, and
    // the next initialiser both binds this object and calls baseStats(), which reads it.
    FormulaEvaluator evaluator{kFormulas, kTraits};
    // The empty braces are the cache. The callback is left out, so it keeps its default,
    // noFunctions.
    Evaluation evaluation{evaluator, baseStats(), {}};

    FloatMap baseStats() const {
        FloatMap vars;
        evaluator.LoadBaseStats(vars);
        return vars;
    }
};

} // namespace

TEST_F(FormulaEvaluatorTest, ReadsDefinitionLinesAndSkipsTheRest) {
    const std::vector<std::string> names{"cap",  "cap_max", "dex",         "fancy",       "grit",  "grit_min",
                                         "calm", "calm_min", "hp",         "mood",        "other", "padded",
                                         "parent_plus", "renown_mult", "self", "str", "uses_fn", "uses_ghost"};
    // GetFormulaList is expected in sorted order, while the list above is grouped loosely, so it
    // is sorted before the comparison.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(evaluator.GetFormulaList(), sorted);
    // "a = b = c" has two equals signs and defines nothing.
    EXPECT_FALSE(evaluator.ContainsFormula("a"));
    // Only definitions that are a bare number are base stats. "renown_mult = 1 + 0" is constant
    // too, but counts as a formula to compute.
    EXPECT_EQ(baseStats(), (FloatMap{{"cap_max", 20}, {"dex", 8}, {"str", 10}}));
}

TEST_F(FormulaEvaluatorTest, EvaluatesStatsWithTheirBounds) {
    struct Case { const char* stat; float value; };
    // Some results by hand: hp is 10 * 2 + 8 = 28, cap is 30 cut to 20, grit is -3 raised to 1 + 1
    // = 2, and fancy is 10 / 4 = 2.5. calm_min works out at -5, but read as a stat it is raised to
    // 0.
    const Case cases[] = {
        {"str", 10},   {"hp", 28},     {"padded", 9},
        {"mood", 0},   // below 0 without a minimum formula
        {"cap", 20},   // clamped by cap_max
        {"grit", 2},   // raised to grit_min
        {"calm", 6},   {"fancy", 2.5f},
        {"calm_min", 0}, // a minimum formula is a stat too, with no minimum of its own
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(*evaluation(c.stat), c.value) << c.stat;
    EXPECT_EQ(evaluation("nothing"), std::nullopt);
}

TEST_F(FormulaEvaluatorTest, AddsBonusesToBaseStatsAndResults) {
    const IntMap bonuses{{"str", 3}, {"hp", 1}, {"renown_mult", 5}};
    EXPECT_FLOAT_EQ(*evaluation("str", &bonuses), 13);
    // The str bonus acts inside the formula and the hp bonus on its result: 26 + 8 + 1 = 35.
    EXPECT_FLOAT_EQ(*evaluation("hp", &bonuses), 13 * 2 + 8 + 1);
    EXPECT_FLOAT_EQ(*evaluation("renown_mult", &bonuses), 1.5f); // a tenth of its bonus
    // Computed anew without bonuses this would be 1. A cached value keeps the bonuses of the call
    // that made it, so a change of bonuses needs a cleared cache.
    EXPECT_FLOAT_EQ(*evaluation("renown_mult"), 1.5f);           // cached from the call before
}

TEST_F(FormulaEvaluatorTest, StoresEveryComputedValueInTheCache) {
    evaluation("cap");
    // str and cap_max were read on the way, but they are base stats and leave no entry.
    EXPECT_EQ(evaluation.cache, (FloatMap{{"cap", 20}}));
    // The planted 99 differs from the real 28, so getting it back shows that the cache is
    // consulted before the formula.
    evaluation.cache.insert_or_assign("hp", 99.f);
    EXPECT_FLOAT_EQ(*evaluation("hp"), 99);
    EXPECT_FLOAT_EQ(*evaluation("str"), 10) << "a base stat comes before the cache";
}

TEST_F(FormulaEvaluatorTest, AsksTheCallbackForParentVariables) {
    std::vector<std::string> asked;
    evaluation.execFunc = [&](std::string_view name, const FuncArgs& args) {
        // The parent's variable name arrives as a string argument without its "^".
        asked.push_back(std::string(name) + ":" + std::get<std::string>(args.at(0)));
        return 4.f;
    };
    EXPECT_FLOAT_EQ(*evaluation("parent_plus"), 5);
    EXPECT_FLOAT_EQ(*evaluation("^wisdom"), 4);
    // Two evaluations needed ^wisdom but the callback was asked once, so the first answer was
    // kept.
    EXPECT_EQ(asked, (std::vector<std::string>{"get_parent_var:wisdom"}));
}

TEST_F(FormulaEvaluatorTest, ReportsEvaluationErrors) {
    std::vector<std::string> logged;
    // The sink is global and this one captures a local vector, so the previous sink must be put
    // back before the test ends.
    auto previous = engine::Log::setSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    EXPECT_EQ(errorOf([&] { evaluation("uses_ghost"); }), "Unknown variable: ghost. Origin: uses_ghost");
    EXPECT_EQ(errorOf([&] { evaluation("uses_fn"); }), "Unknown function: boom");
    EXPECT_EQ(errorOf([&] { evaluation("self"); }), "Hit recursion limit. Origin: self");
    engine::Log::setSink(previous);
    // Just the failure thrown by the callback is logged; the unknown variable and the recursion
    // limit are reported through the exception alone.
    EXPECT_EQ(logged, (std::vector<std::string>{"Error in: uses_fn, origin: uses_fn"}));
}

TEST(FormulaEvaluator, StopsAtTheRecursionLimit) {
    // f0 = f1 + 1, f1 = f2 + 1, ... : the dependencies of f0 nest `depth` deep.
    const auto chain = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "f" + std::to_string(i) + " = f" + std::to_string(i + 1) + " + 1\n";
        return text + "f" + std::to_string(depth) + " = 0 + 1\n";
    };
    FloatMap cache;
    const FormulaEvaluator deepest(chain(FormulaEvaluator::recursionLimit), "");
    // The last formula gives 1 and each of the 50 links above it adds 1, hence 51.
    EXPECT_FLOAT_EQ(*deepest.EvaluateFormula("f0", {}, cache, noFunctions), 51);
    const FormulaEvaluator tooDeep(chain(FormulaEvaluator::recursionLimit + 1), "");
    // Without this, f0 would still be cached as 51 from the first evaluator and the deeper chain
    // would never be walked.
    cache.clear();
    EXPECT_EQ(errorOf([&] { tooDeep.EvaluateFormula("f0", {}, cache, noFunctions); }),
              "Hit recursion limit. Origin: f0");
}

TEST(FormulaEvaluator, RejectsBadDefinitions) {
    struct Case { const char* formulas; const char* traits; const char* error; };
    // All of these fail while the evaluator is constructed, before anything is evaluated. The last
    // bonus is made of digits but does not fit an int.
    const Case cases[] = {
        {"x = 2 +* 3", "", "FormulaEvaluator: invalid formula \"x\"\nParse error: 2 operators in a row"},
        {"x = (1))", "", "FormulaEvaluator: invalid formula \"x\"\nParse error: too many right parentheses"},
        {"x = 1\nx = 2", "", "FormulaEvaluator: invalid formula \"x\"\ndefined twice"},
        {"str = 1", "strong +2 foo", "Trait parser: unknown stat foo"},
        {"str = 1", "strong x2 str", "Trait parser: invalid bonus x2"},
        {"str = 1", "strong 99999999999 str", "Trait parser: invalid bonus 99999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { FormulaEvaluator(c.formulas, c.traits); }), c.error) << c.formulas << c.traits;
}

TEST_F(FormulaEvaluatorTest, ReadsTraitsAndScalesBonusesByLevel) {
    using game::Trait;
    const std::map<std::string, std::vector<Trait>, std::less<>> expected{
        {"strong", {{"str", 2}, {"dex", -1}}},
        {"quick", {{"dex", 3}}}, // the later line replaces the earlier one
    };
    EXPECT_EQ(evaluator.traits(), expected);
    EXPECT_EQ(expected.at("strong")[0].toString(), "+2 str");
    EXPECT_EQ(expected.at("strong")[1].toString(), "-1 dex");
    EXPECT_EQ((Trait{"dex", 0}).toString(), "0 dex");

    struct Case { float strong, quick; IntMap bonuses; };
    // A bonus is multiplied by the trait's level and cut to a whole number before traits are added
    // up. Level 0 adds no entry at all, so str is absent in the second case, while level 0.5 turns
    // -1 into -0.5 and leaves dex with an entry of 0. Products beyond the int range stop at its
    // limits.
    const Case cases[] = {
        {2, 0, {{"str", 4}, {"dex", -2}}},
        {0, 1, {{"dex", 3}}},
        {1.5f, 1, {{"str", 3}, {"dex", 2}}},       // -1.5 truncates to -1, then +3
        {-1.5f, 0, {{"str", -3}, {"dex", 1}}},     // toward zero: 1.5 gives 1
        {0.5f, 0, {{"str", 1}, {"dex", 0}}},
        {1e30f, 0, {{"str", INT_MAX}, {"dex", INT_MIN}}},
    };
    for (const auto& c : cases) {
        FloatMap vars{{"trait_strong", c.strong}, {"trait_quick", c.quick}};
        // The leftover entry must vanish: the result replaces the map's content instead of adding
        // to it.
        IntMap bonuses{{"stale", 9}};
        evaluator.CalculateAllTraitBonuses(vars, bonuses);
        EXPECT_EQ(bonuses, c.bonuses) << c.strong << " " << c.quick;
    }
}
