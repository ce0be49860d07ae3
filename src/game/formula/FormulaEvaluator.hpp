#pragma once
// Named stat formulas and traits loaded from definition texts, and the evaluation of a stat by name:
// dependencies first, then clamping to the stat's minimum and maximum formulas.
#include "game/formula/Formula.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using FloatMap = std::map<std::string, float, std::less<>>;
using IntMap = std::map<std::string, int, std::less<>>;

// One stat bonus of a trait, per trait level.
struct Trait {
    std::string stat;
    int bonus = 0;

    // "+2 str", "-1 dex".
    std::string toString() const;
    bool operator==(const Trait&) const = default;
};

// Truncates toward zero, saturating at the ends of int; NaN gives 0. Stat values may be anything.
int truncateToInt(double value);

class FormulaEvaluator {
public:
    // Formula lines read "name = expression", trait lines "name bonus stat [bonus stat ...]";
    // "#" and "//" start comments. Throws FormulaError on a bad formula or trait line.
    FormulaEvaluator(std::string_view formulaDefinitions, std::string_view traitDefinitions);

    // The value of a base stat (plus its bonus), a cached value, or the formula evaluated now;
    // every value computed on the way is stored in varsCache. Empty for a name that is neither.
    std::optional<float> EvaluateFormula(std::string_view formulaName, const FloatMap& baseVars, FloatMap& varsCache,
                                         const ExecFuncCallback& execFunc, const IntMap* bonuses = nullptr) const;
    bool ContainsFormula(std::string_view name) const;
    std::vector<std::string> GetFormulaList() const;
    // Every formula that is one number is a base stat with that value.
    void LoadBaseStats(FloatMap& baseVars) const;
    // Each trait adds level x bonus (truncated) to its stats; its level is the base stat "trait_<name>".
    void CalculateAllTraitBonuses(const FloatMap& baseVars, IntMap& bonuses) const;

    const std::map<std::string, std::vector<Trait>, std::less<>>& traits() const { return traitDict_; }

    // Nesting deeper than this fails, which also stops formulas that depend on themselves.
    static constexpr int recursionLimit = 50;

private:
    struct EvaluationState;

    void loadFormulas(std::string_view text);
    void loadTraits(std::string_view text);
    float evaluateRecursive(const std::string& name, EvaluationState& state) const;
    float ownResult(const std::string& name, const Formula& formula, EvaluationState& state) const;

    std::map<std::string, Formula, std::less<>> formulaDict_;
    std::map<std::string, std::vector<Trait>, std::less<>> traitDict_;
};

} // namespace game
