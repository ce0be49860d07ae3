// Cost of the formula language: parsing a typical stat formula, evaluating it, and evaluating a stat
// of a small character sheet with its dependencies from an empty cache.
#include "game/formula/CharacterStats.hpp"
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr const char* kTypical = "max(str * 2 + float(dex) / 3, round(float(luck) * 1.5)) - -penalty";

constexpr const char* kSheet = R"(
str = 12
dex = 9
luck = 4
penalty = 1
trait_strong = 1
attack = max(str * 2 + float(dex) / 3, round(float(luck) * 1.5)) - -penalty
defence = dex + str / 2
defence_max = 20
hp = attack + defence * 3
hp_min = 5 + 0
hp_max = 200
)";

// Times the loop itself so the figure is the plain cost of one iteration.
template <typename Body> void timed(benchmark::State& state, const char* figure, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    bench::figure(figure, elapsed.count() / static_cast<double>(state.iterations()), "ns");
}

void FormulaParse(benchmark::State& state) {
    timed(state, "formula_parse_ns", [] { benchmark::DoNotOptimize(game::Formula(kTypical)); });
}

void FormulaEvaluate(benchmark::State& state) {
    game::CharacterStats stats(std::make_shared<game::FormulaEvaluator>(kSheet, "strong +2 str"));
    const game::Formula formula(kTypical);
    const game::VarGetterCallback getVar = [&](std::string_view name) { return stats.GetWithBonuses(name); };
    const game::ExecFuncCallback execFunc = [&](std::string_view name, const game::FuncArgs& args) {
        return stats.FuncEvaluator(name, args);
    };
    timed(state, "formula_evaluate_ns", [&] { benchmark::DoNotOptimize(formula.Evaluate(getVar, execFunc)); });
}

void CharacterStatUncached(benchmark::State& state) {
    game::CharacterStats stats(std::make_shared<game::FormulaEvaluator>(kSheet, "strong +2 str"));
    timed(state, "character_stat_uncached_ns", [&] {
        stats.ClearCache();
        benchmark::DoNotOptimize(stats.GetWithBonuses("hp"));
    });
}

} // namespace

BENCHMARK(FormulaParse);
BENCHMARK(FormulaEvaluate);
BENCHMARK(CharacterStatUncached);
