#pragma once
// A character's base stats and trait bonuses; every other stat is evaluated from the formulas on demand
// and cached until a base stat changes.
#include "game/formula/FormulaEvaluator.hpp"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CharacterStats;
using CustomFunc = std::function<float(CharacterStats& inst, const FuncArgs& args)>;
using CustomFuncMap = std::map<std::string, CustomFunc, std::less<>>;

class CharacterStats {
public:
    CharacterStats(std::shared_ptr<const FormulaEvaluator> evaluator, IntMap varOverrides = {},
                   CustomFuncMap customFunctions = {});

    // Empty for a name that is neither a base stat nor a formula.
    std::optional<float> GetBase(std::string_view stat);
    std::optional<float> GetWithBonuses(std::string_view stat);
    // Clamps to the stat's minimum and maximum formulas (to 0 without a minimum) and returns what was stored.
    // Throws FormulaError unless the stat is a base stat or a free "rel_" relation value.
    float SetBase(std::string_view stat, float value);
    void ClearCache();
    // Back to the values of the formulas and the overrides given at creation.
    void ResetToDefault();
    std::optional<float> BonusGetter(std::string_view stat) const;
    void BonusSetter(std::string_view stat, float value);
    std::vector<std::string> GetBaseVarList() const;
    // Base stats and formulas together.
    std::vector<std::string> GetVarList() const;
    float GetParentVar(std::string_view name);
    float FuncEvaluator(std::string_view name, const FuncArgs& args);

    const FloatMap& vars() const { return vars_; }
    const IntMap& varOverrides() const { return varOverrides_; }
    const IntMap& bonuses() const { return bonuses_; }

    // Reads stats written by to_json; it never writes. Base stats missing from the JSON keep their
    // defaults, so stats saved before a new stat was added still load.
    class Converter {
    public:
        Converter(std::shared_ptr<const FormulaEvaluator> evaluator, CustomFuncMap customFunctions = {});
        CharacterStats read(const nlohmann::json& json) const;

    private:
        std::shared_ptr<const FormulaEvaluator> evaluator_;
        CustomFuncMap customFunctions_;
    };

private:
    std::optional<float> evaluate(std::string_view stat, FloatMap& cache, const IntMap* bonuses);
    void calculateTraitBonuses();

    std::shared_ptr<const FormulaEvaluator> evaluator_;
    FloatMap vars_;
    IntMap varOverrides_;
    IntMap bonuses_;
    CustomFuncMap customFunctions_;
    FloatMap cachedStats_;
    FloatMap cachedStatsWithBonuses_;
};

// {"vars": {...}, "varOverrides": {...}}: the state that is not derived from the formulas.
void to_json(nlohmann::json& json, const CharacterStats& stats);

} // namespace game
