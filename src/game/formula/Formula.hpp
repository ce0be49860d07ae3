#pragma once
// A parsed stat formula in postfix form, evaluated against variables and functions supplied by the caller.
#include "game/formula/Token.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// Functions get numbers from formulas; "get_parent_var" gets the name of the variable it looks up.
using FuncArg = std::variant<float, std::string>;
using FuncArgs = std::vector<FuncArg>;
using ExecFuncCallback = std::function<float(std::string_view funcName, const FuncArgs& args)>;
using VarGetterCallback = std::function<std::optional<float>(std::string_view varName)>;

class Formula {
public:
    // Both throw FormulaError when the text or the token list does not form a formula.
    explicit Formula(std::string_view formula);
    explicit Formula(std::vector<Token> tokens);

    // Variables read outside a float( ) group are truncated toward zero; constants and results never are.
    float Evaluate(const VarGetterCallback& getVar, const ExecFuncCallback& execFunc) const;

    const std::vector<Token>& tokens() const { return tokens_; }
    const std::vector<Token>& tokensPostfix() const { return tokensPostfix_; }
    // True for a formula that is one number and nothing else: such formulas define base stats.
    bool isConstant() const;

    static constexpr std::pair<char, int> operatorWeights[] = {{'+', 1}, {'-', 1}, {'*', 2}, {'/', 2}, {'m', 3}};

private:
    std::vector<Token> tokens_;
    std::vector<Token> tokensPostfix_;
};

} // namespace game
