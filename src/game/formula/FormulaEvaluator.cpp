/*
 * Reads formula and trait definitions into two maps, then works out a stat by name.
 * EvaluateFormula answers from the base stats or the cache where it can and otherwise starts
 * evaluateRecursive. That method resolves the minimum, the maximum and the variables of a formula
 * first and leaves what it computes in the caller's cache, so ownResult can run the formula with
 * plain map lookups. Bonuses are added to the formula's own result before clamping. The cache
 * holds finished values, so it suits one set of base stats and bonuses.
 */
#include "game/formula/FormulaEvaluator.hpp"

#include "engine/platform/Log.hpp"
#include "game/formula/FormulaError.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace game {
namespace {

constexpr std::string_view whiteSpace = " \t\r\n\v\f";

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// Drops a "#" or "//" comment with the spaces before it, then every carriage return.
std::string withoutComment(std::string_view line) {
    // npos is the largest size_t, so min picks whichever marker comes first and stays npos when
    // the line has neither.
    const size_t comment = std::min(line.find('#'), line.find("//"));
    std::string kept(line.substr(0, comment));
    // If nothing but spaces precedes the comment, find_last_not_of gives npos, and adding 1 wraps
    // to 0, which erases the whole text.
    if (comment != std::string_view::npos) kept.erase(kept.find_last_not_of(' ') + 1);
    std::erase(kept, '\r');
    return kept;
}

std::string_view trim(std::string_view text) {
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

// Runs of spaces and tabs separate the parts of a trait line.
std::vector<std::string_view> splitParts(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = line.find_first_not_of(" \t");
    while (start != std::string_view::npos) {
        const size_t end = line.find_first_of(" \t", start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // When the last part ran to the end of the line, end is npos, the search from there finds
        // nothing and the loop stops.
        start = line.find_first_not_of(" \t", end);
    }
    return parts;
}

// "+2", "-1", "3".
std::optional<int> parseSignedInt(std::string_view text) {
    // from_chars accepts no leading plus, so it is removed here. In "+-3" it is kept, which makes
    // the conversion fail instead of reading -3.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    int value = 0;
    auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "2x" stops at the x and is refused, as is a number too
    // large for int.
    if (text.empty() || error != std::errc{} || last != text.data() + text.size()) return std::nullopt;
    return value;
}

int bonusOf(const IntMap& bonuses, std::string_view stat) {
    auto it = bonuses.find(stat);
    return it == bonuses.end() ? 0 : it->second;
}

} // namespace

// NaN needs its own test because clamp would pass it through, and casting it to int is undefined.
// Clamping before the cast does the same for large values: -2.7 gives -2 and 1e12 gives INT_MAX.
int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// to_string supplies the minus sign itself, and a bonus of zero gets no sign, as in "0 str".
std::string Trait::toString() const {
    std::string text = bonus > 0 ? "+" : "";
    text += std::to_string(bonus);
    text += ' ';
    return text += stat;
}

// One top-level evaluation: what is computed goes into calculatedVars, which is the caller's cache.
struct FormulaEvaluator::EvaluationState {
    // Kept for error messages, so a failure deep in the recursion still names the stat that was
    // asked for.
    std::string origFormula;
    // This and the other reference members point at the arguments of EvaluateFormula, so a state
    // must not outlive that call.
    FloatMap& calculatedVars;
    const FloatMap& baseVars;
    const IntMap& bonuses;
    int currentDepth = 0;
    const ExecFuncCallback& functionCallback;

    // Calculated values come back as stored, since their bonus is already included; a base stat
    // gets its bonus added on each lookup. With a base value of 10 and a bonus of 2 the result is
    // 12, and baseVars keeps 10.
    std::optional<float> lookup(std::string_view name) const {
        if (auto it = calculatedVars.find(name); it != calculatedVars.end()) return it->second;
        if (auto it = baseVars.find(name); it != baseVars.end()) return it->second + bonusOf(bonuses, name);
        return std::nullopt;
    }
};

// Formulas must be loaded first, because loadTraits refuses a stat that has no formula.
FormulaEvaluator::FormulaEvaluator(std::string_view formulaDefinitions, std::string_view traitDefinitions) {
    loadFormulas(formulaDefinitions);
    loadTraits(traitDefinitions);
}

void FormulaEvaluator::loadFormulas(std::string_view text) {
    for (std::string_view rawLine : splitLines(text)) {
        const std::string line = withoutComment(rawLine);
        const size_t equals = line.find('=');
        // A line without exactly one equals sign is skipped silently, which covers blank and
        // comment lines.
        if (equals == std::string::npos || line.find('=', equals + 1) != std::string::npos) continue;
        const std::string name(trim(std::string_view(line).substr(0, equals)));
        const std::string_view expression = trim(std::string_view(line).substr(equals + 1));
        const std::string prefix = "FormulaEvaluator: invalid formula \"" + name + "\"\n";
        if (ContainsFormula(name)) throw FormulaError(prefix + "defined twice");
        try {
            formulaDict_.emplace(name, Formula(expression));
        } catch (const FormulaError& error) {
            // Thrown again with the formula's name in front, since the inner error does not know
            // which definition it came from.
            throw FormulaError(prefix + error.what());
        }
    }
}

void FormulaEvaluator::loadTraits(std::string_view text) {
    for (std::string_view rawLine : splitLines(text)) {
        const std::string line = withoutComment(rawLine);
        // The shortest complete trait line, such as "a 1 b", has five characters.
        if (line.size() <= 4) continue;
        const std::vector<std::string_view> parts = splitParts(line);
        if (parts.size() <= 2) continue;
        std::vector<Trait> traits;
        // parts[0] is the trait's name and the rest are bonus and stat pairs: "brave +2 str -1
        // dex" has five parts, so (5 - 1) / 2 = 2 pairs, at indexes 1, 2 and 3, 4.
        for (size_t pair = 0; pair < (parts.size() - 1) / 2; ++pair) {
            const std::string_view bonusText = parts[1 + 2 * pair];
            const std::string stat(parts[2 + 2 * pair]);
            const std::optional<int> bonus = parseSignedInt(bonusText);
            if (!bonus) throw FormulaError("Trait parser: invalid bonus " + std::string(bonusText));
            if (!ContainsFormula(stat)) throw FormulaError("Trait parser: unknown stat " + stat);
            traits.push_back({stat, *bonus});
        }
        // A later line for the same trait replaces the earlier one, unlike a formula, where a
        // second definition throws. The parts are views into line, so the name is copied into a
        // string.
        traitDict_.insert_or_assign(std::string(parts[0]), std::move(traits));
    }
}

bool FormulaEvaluator::ContainsFormula(std::string_view name) const { return formulaDict_.contains(name); }

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> FormulaEvaluator::GetFormulaList() const {
    std::vector<std::string> names;
    for (const auto& [name, formula] : formulaDict_) names.push_back(name);
    return names;
}

// Overwrites entries of the same name in baseVars and leaves the others alone.
void FormulaEvaluator::LoadBaseStats(FloatMap& baseVars) const {
    for (const auto& [name, formula] : formulaDict_)
        if (formula.isConstant()) baseVars.insert_or_assign(name, formula.tokens()[0].constantValue());
}

// Starts from an empty map, so calling it again does not count bonuses twice. A trait whose level
// is absent or 0 adds no entry.
void FormulaEvaluator::CalculateAllTraitBonuses(const FloatMap& baseVars, IntMap& bonuses) const {
    bonuses.clear();
    for (const auto& [trait, statBonuses] : traitDict_) {
        auto level = baseVars.find("trait_" + trait);
        if (level == baseVars.end() || level->second == 0) continue;
        for (const Trait& bonus : statBonuses) {
            // Truncation happens per trait before summing: level 1.5 with a bonus of 3 gives 4.5
            // and adds 4.
            const float added = std::trunc(level->second * static_cast<float>(bonus.bonus));
            int& total = bonuses[bonus.stat];
            // The sum is made in double and saturates, where adding ints could overflow.
            total = truncateToInt(double(total) + added);
        }
    }
}

std::optional<float> FormulaEvaluator::EvaluateFormula(std::string_view formulaName, const FloatMap& baseVars,
                                                       FloatMap& varsCache, const ExecFuncCallback& execFunc,
                                                       const IntMap* bonuses) const {
    // Gives the reference below something to bind to when the caller passes no bonuses.
    static const IntMap noBonuses;
    const IntMap& statBonuses = bonuses ? *bonuses : noBonuses;
    if (auto base = baseVars.find(formulaName); base != baseVars.end())
        return base->second + bonusOf(statBonuses, formulaName);
    if (auto cached = varsCache.find(formulaName); cached != varsCache.end()) return cached->second;
    // A name starting with '^' has no formula of its own; evaluateRecursive gets its value from
    // the callback.
    if (!formulaName.starts_with('^') && !ContainsFormula(formulaName)) return std::nullopt;
    EvaluationState state{std::string(formulaName), varsCache, baseVars, statBonuses, 0, execFunc};
    return evaluateRecursive(state.origFormula, state);
}

// Expects that the caller has already looked for the name in the cache and the base stats, as
// EvaluateFormula and valueOf do.
float FormulaEvaluator::evaluateRecursive(const std::string& name, EvaluationState& state) const {
    float value = 0;
    if (name.starts_with('^')) {
        // "^str" asks the callback for "str". The answer is cached under the name with its '^',
        // without bonus or clamping.
        value = state.functionCallback("get_parent_var", FuncArgs{name.substr(1)});
    } else {
        auto formula = formulaDict_.find(name);
        if (formula == formulaDict_.end())
            throw FormulaError("Unknown variable: " + name + ". Origin: " + state.origFormula);
        // currentDepth counts the formulas being worked on above this one. A formula "a = a", with
        // no base stat a, never reaches the cache and ends here instead of exhausting the stack.
        if (state.currentDepth > recursionLimit) throw FormulaError("Hit recursion limit. Origin: " + state.origFormula);

        ++state.currentDepth;
        auto valueOf = [&](const std::string& var) {
            std::optional<float> known = state.lookup(var);
            return known ? *known : evaluateRecursive(var, state);
        };
        const std::string minName = name + "_min";
        const std::string maxName = name + "_max";
        std::optional<float> low, high;
        if (ContainsFormula(minName)) low = valueOf(minName);
        if (ContainsFormula(maxName)) high = valueOf(maxName);
        // The returned values are dropped on purpose: the calls put missing variables into
        // calculatedVars, where the lookup in ownResult finds them.
        for (const Token& token : formula->second.tokens())
            if (token.type == Token::TokenType::Variable) valueOf(token.value);
        --state.currentDepth;

        // Without a minimum formula a stat never drops below 0.
        value = std::max(low.value_or(0.f), ownResult(name, formula->second, state));
        // The maximum is applied last and so wins over a larger minimum: a result of 5 with
        // minimum 8 and maximum 6 becomes 8, then 6.
        if (high) value = std::min(value, *high);
    }
    // Stored after clamping, so formulas that use this stat see its final value.
    state.calculatedVars.insert_or_assign(name, value);
    return value;
}

float FormulaEvaluator::ownResult(const std::string& name, const Formula& formula, EvaluationState& state) const {
    // A value already in the cache is taken as it is, so its bonus is not added a second time.
    if (auto known = state.calculatedVars.find(name); known != state.calculatedVars.end()) return known->second;
    float result = 0;
    try {
        result = formula.Evaluate([&state](std::string_view var) { return state.lookup(var); }, state.functionCallback);
    } catch (...) {
        // Dependencies were evaluated outside this try block, so the name logged is that of the
        // formula whose own evaluation failed.
        engine::Log::error("Error in: " + name + ", origin: " + state.origFormula);
        throw;
    }
    const int bonus = bonusOf(state.bonuses, name);
    // Renown multipliers are tenths: a bonus of 5 adds 0.5.
    return result + (name == "renown_mult" ? static_cast<float>(bonus) / 10.f : static_cast<float>(bonus));
}

} // namespace game
