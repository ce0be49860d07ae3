/*
 * Answers stat queries from a table of base values and a table of integer bonuses, both handed to
 * a shared formula evaluator. The query without bonuses and the one with them run through the same
 * helper, each with a cache of its own. Changing a base value drops both caches, while changing a
 * bonus drops just the second. Calls inside a formula come back into the object, where custom
 * functions are tried before the built-in ones. The state can be written to JSON and read back
 * over the evaluator's defaults.
 */
#include "game/formula/CharacterStats.hpp"

#include "engine/platform/Log.hpp"
#include "game/formula/FormulaError.hpp"
#include "game/util/Util.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace game {
namespace {

// `apply` takes two numbers whatever the function needs; `arity` says how many the formula must
// supply, and the other one is passed as 0.
struct GeneralFunction {
    std::string_view name;
    size_t arity;
    float (*apply)(float a, float b);
};

// Extra arguments are ignored: max(1, 2, 3) is max(1, 2).
constexpr GeneralFunction generalFunctions[] = {
    {"abs", 1, [](float a, float) { return std::fabs(a); }},
    {"min", 2, [](float a, float b) { return std::min(a, b); }},
    {"max", 2, [](float a, float b) { return std::max(a, b); }},
    {"round", 1, [](float a, float) { return std::nearbyint(a); }}, // halves to even
    {"floor", 1, [](float a, float) { return std::floor(a); }},
    {"ceil", 1, [](float a, float) { return std::ceil(a); }},
    {"frac", 1, [](float a, float) { return std::fmod(a, 1.f); }},
    {"int", 1, [](float a, float) { return std::trunc(a); }},
};

// A missing argument and a string argument are refused alike: min(5) throws because its second
// number is absent.
float callGeneral(const GeneralFunction& function, const FuncArgs& args) {
    float numbers[2] = {0, 0};
    for (size_t i = 0; i < function.arity; ++i) {
        const float* number = i < args.size() ? std::get_if<float>(&args[i]) : nullptr;
        if (!number)
            throw FormulaError("Function " + std::string(function.name) + " needs " + std::to_string(function.arity) +
                               " number arguments");
        numbers[i] = *number;
    }
    return function.apply(numbers[0], numbers[1]);
}

// Calls store(key, value) for each entry of json[member] that is a number a float can hold.
void readNumbers(const nlohmann::json& json, const char* member,
                 const std::function<void(const std::string&, double)>& store) {
    auto entries = json.find(member);
    if (entries == json.end()) return;
    if (!entries->is_object()) {
        engine::Log::errorf("CharacterStats: ignored ", member, ": not an object");
        return;
    }
    for (auto entry = entries->begin(); entry != entries->end(); ++entry) {
        // The range check comes before the store because callers narrow the number to float: 1e39
        // is logged and skipped, and the remaining entries are still read.
        if (entry->is_number() && std::fabs(entry->get<double>()) <= FLT_MAX) store(entry.key(), entry->get<double>());
        else engine::Log::errorf("CharacterStats: ignored ", member, ".", entry.key(), ": not a number");
    }
}

} // namespace

CharacterStats::CharacterStats(std::shared_ptr<const FormulaEvaluator> evaluator, IntMap varOverrides,
                               CustomFuncMap customFunctions)
    : evaluator_(std::move(evaluator)), varOverrides_(std::move(varOverrides)),
      customFunctions_(std::move(customFunctions)) {
    // Dereferences the evaluator, so it must not be null, and uses the overrides, which the
    // initializer list has already set.
    ResetToDefault();
}

std::optional<float> CharacterStats::GetBase(std::string_view stat) { return evaluate(stat, cachedStats_, nullptr); }

std::optional<float> CharacterStats::GetWithBonuses(std::string_view stat) {
    return evaluate(stat, cachedStatsWithBonuses_, &bonuses_);
}

std::optional<float> CharacterStats::evaluate(std::string_view stat, FloatMap& cache, const IntMap* bonuses) {
    // The callback captures this object and must not outlive it. Custom functions get the object
    // itself, so they can query further stats while this evaluation is still running.
    const ExecFuncCallback execFunc = [this](std::string_view name, const FuncArgs& args) {
        return FuncEvaluator(name, args);
    };
    std::optional<float> value = evaluator_->EvaluateFormula(stat, vars_, cache, execFunc, bonuses);
    if (!value) return std::nullopt;
    return Util::FixFloat(*value);
}

float CharacterStats::SetBase(std::string_view stat, float value) {
    const std::string name(stat);
    // A "rel_" name needs no existing entry; the first call creates it. For other names the two
    // errors tell a derived stat, which has a formula, from an unknown one.
    if (!name.starts_with("rel_") && !vars_.contains(name)) {
        if (evaluator_->ContainsFormula(name)) throw FormulaError(name + " is not a base stat");
        throw FormulaError(name + " is not a known stat (not defined in xy_formulas.txt)");
    }
    const std::string maxName = name + "_max";
    const std::string minName = name + "_min";
    // Limits are evaluated with bonuses and before the new value is stored. The minimum is applied
    // last and so wins a conflict: 50 with a maximum of 10 and a minimum of 20 becomes 10, then
    // 20.
    if (evaluator_->ContainsFormula(maxName)) value = std::min(value, *GetWithBonuses(maxName));
    // Without a minimum formula, -5 becomes 0, except for a stat whose own name ends in "_min",
    // which may stay negative.
    if (evaluator_->ContainsFormula(minName)) value = std::max(value, *GetWithBonuses(minName));
    else if (!name.ends_with("_min")) value = std::max(value, 0.f);

    vars_.insert_or_assign(name, value);
    if (name.starts_with("trait_")) calculateTraitBonuses();
    // Must follow the store: the limit queries above may have filled the caches from the old
    // value.
    ClearCache();
    return value;
}

void CharacterStats::ClearCache() {
    cachedStats_.clear();
    cachedStatsWithBonuses_.clear();
}

// Order matters: overrides replace the loaded defaults, and the trait bonuses are then worked out
// from the final values. A "rel_" value set since creation is lost unless the defaults or
// overrides supply it.
void CharacterStats::ResetToDefault() {
    ClearCache();
    vars_.clear();
    evaluator_->LoadBaseStats(vars_);
    for (const auto& [stat, value] : varOverrides_) vars_.insert_or_assign(stat, static_cast<float>(value));
    calculateTraitBonuses();
}

// An empty result means no bonus is recorded, which differs from a recorded bonus of 0.
std::optional<float> CharacterStats::BonusGetter(std::string_view stat) const {
    auto bonus = bonuses_.find(stat);
    if (bonus == bonuses_.end()) return std::nullopt;
    return static_cast<float>(bonus->second);
}

void CharacterStats::BonusSetter(std::string_view stat, float value) {
    // Bonuses are kept as integers, so a fractional value does not read back as it was given. The
    // cache without bonuses stays, since its evaluations receive no bonus table.
    bonuses_.insert_or_assign(std::string(stat), truncateToInt(value));
    // Every stat with bonuses may depend on this one.
    cachedStatsWithBonuses_.clear();
}

std::vector<std::string> CharacterStats::GetBaseVarList() const {
    std::vector<std::string> names;
    for (const auto& [name, value] : vars_) names.push_back(name);
    return names;
}

std::vector<std::string> CharacterStats::GetVarList() const {
    std::vector<std::string> names = GetBaseVarList();
    // A name that is both a base stat and a formula is listed once.
    for (std::string& formula : evaluator_->GetFormulaList())
        if (!vars_.contains(formula)) names.push_back(std::move(formula));
    std::sort(names.begin(), names.end());
    return names;
}

float CharacterStats::GetParentVar(std::string_view name) {
    auto getter = customFunctions_.find("get_parent_var");
    if (getter == customFunctions_.end()) throw FormulaError("CharacterStats: function get_parent_var is not defined");
    // The name travels as a string argument, unlike the numbers that the built-in functions
    // accept.
    return getter->second(*this, FuncArgs{std::string(name)});
}

float CharacterStats::FuncEvaluator(std::string_view name, const FuncArgs& args) {
    // Looking here first lets a custom "min" replace the built-in one.
    if (auto custom = customFunctions_.find(name); custom != customFunctions_.end()) return custom->second(*this, args);
    for (const GeneralFunction& function : generalFunctions)
        if (function.name == name) return callGeneral(function, args);
    throw FormulaError("Unknown function: " + std::string(name));
}

void CharacterStats::calculateTraitBonuses() { evaluator_->CalculateAllTraitBonuses(vars_, bonuses_); }

CharacterStats::Converter::Converter(std::shared_ptr<const FormulaEvaluator> evaluator, CustomFuncMap customFunctions)
    : evaluator_(std::move(evaluator)), customFunctions_(std::move(customFunctions)) {}

CharacterStats CharacterStats::Converter::read(const nlohmann::json& json) const {
    // Starts from the evaluator's defaults, so JSON that is not an object yields a default
    // character and a log entry instead of an exception.
    CharacterStats stats(evaluator_, {}, customFunctions_);
    if (!json.is_object()) {
        engine::Log::error("CharacterStats: ignored JSON that is not an object");
    } else {
        readNumbers(json, "vars", [&](const std::string& stat, double value) {
            stats.vars_.insert_or_assign(stat, static_cast<float>(value));
        });
        if (json.contains("varOverrides")) stats.varOverrides_.clear();
        // Overrides are recorded here without touching the current values; they are applied at the
        // next ResetToDefault.
        readNumbers(json, "varOverrides", [&](const std::string& stat, double value) {
            stats.varOverrides_.insert_or_assign(stat, truncateToInt(value));
        });
    }
    // The constructor computed the bonuses from default values, so they are computed again from
    // the loaded ones. The caches need no clearing because nothing has been queried yet.
    stats.calculateTraitBonuses();
    return stats;
}

// Bonuses are left out: reading recomputes those from traits, and one set through BonusSetter is
// not saved.
void to_json(nlohmann::json& json, const CharacterStats& stats) {
    json = {{"vars", stats.vars()}, {"varOverrides", stats.varOverrides()}};
}

} // namespace game
