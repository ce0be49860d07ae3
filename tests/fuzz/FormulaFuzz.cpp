// Formula texts, definition files and saved stats from outside: any input may fail with a FormulaError,
// nothing else may escape and nothing may crash.
#include "engine/platform/Log.hpp"
#include "game/formula/CharacterStats.hpp"
#include "game/formula/FormulaError.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// The result depends on the argument count and is never whole: two arguments give 2.5.
float anyFunction(std::string_view, const game::FuncArgs& args) { return static_cast<float>(args.size()) + 0.5f; }

// Variables get their name's length minus 2.5, so "hp" is -0.5 and "str" is 0.5: both signs occur,
// but never zero.
void evaluateFormula(std::string_view text) {
    try {
        const game::Formula formula(text);
        formula.Evaluate([](std::string_view name) { return static_cast<float>(name.size()) - 2.5f; }, anyFunction);
    } catch (const game::FormulaError&) {
    }
}

// Before the first '\x01': formula definitions; after it: trait definitions.
void evaluateDefinitions(std::string_view text) {
    // Without the separator the whole text is formulas. The npos check below matters because npos
    // + 1 wraps to 0, which would pass the same text as traits too.
    const size_t split = text.find('\x01');
    std::shared_ptr<const game::FormulaEvaluator> evaluator;
    try {
        evaluator = std::make_shared<game::FormulaEvaluator>(
            text.substr(0, split), split == std::string_view::npos ? std::string_view{} : text.substr(split + 1));
    } catch (const game::FormulaError&) {
        return;
    }
    // Stands in for a parent lookup, as these stats have no parent.
    game::CustomFuncMap custom{{"get_parent_var", [](game::CharacterStats&, const game::FuncArgs&) { return 1.f; }}};
    game::CharacterStats stats(evaluator, {}, custom);
    for (const std::string& name : stats.GetVarList()) {
        // The try sits inside the loop, so one failing variable does not keep the rest from being
        // run.
        try {
            stats.GetWithBonuses(name);
            stats.GetBase(name);
            stats.SetBase(name, 3.75f);
        } catch (const game::FormulaError&) {
        }
    }
}

// Nothing is caught here, so even a FormulaError would escape and end the run.
void readStats(std::string_view text) {
    // Built once from fixed definitions; only the saved stats vary between inputs.
    static const auto evaluator = std::make_shared<const game::FormulaEvaluator>(
        "str = 10\ntrait_big = 0\nhp = str * 2 + float(str) / 3\nhp_max = 50", "big +3 str -2 hp");
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return;
    game::CharacterStats stats = game::CharacterStats::Converter(evaluator).read(json);
    stats.GetWithBonuses("hp");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::setSink([](engine::LogLevel, std::string_view) {}), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    evaluateFormula(text);
    evaluateDefinitions(text);
    readStats(text);
    return 0;
}
