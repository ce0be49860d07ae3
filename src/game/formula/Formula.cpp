/*
 * Converts a formula to postfix order once, at construction, so that it can be evaluated
 * repeatedly with a simple stack of numbers. Text is first parsed into tokens; the converter then
 * reorders them, counts the arguments of each call and turns float( ) groups into a pair of mode
 * switches. Evaluation walks the result from left to right and asks the caller's callbacks for
 * variables and functions. Malformed input raises FormulaError, in some cases during conversion
 * and in others not before evaluation.
 */
#include "game/formula/Formula.hpp"

#include "game/formula/FormulaError.hpp"
#include "game/formula/Parser.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using TokenType = Token::TokenType;

int weightOf(const Token& op) {
    for (auto [symbol, weight] : Formula::operatorWeights)
        if (op.value.size() == 1 && op.value[0] == symbol) return weight;
    return 0; // an operator of a hand-built token list; evaluation reports it
}

bool isUnaryMinus(const Token& token) { return token.type == TokenType::Operator && token.value == "m"; }

// Shunting-yard conversion; a "(" on the stack counts the arguments of the call it opens.
class PostfixConverter {
public:
    // Operands go straight to the output, while operators and functions wait on the stack until
    // their operands are out: max(1, 2+3) becomes 1 2 3 + max with 2 arguments. The output is
    // moved away at the end, so a converter serves for one conversion.
    std::vector<Token> convert(const std::vector<Token>& infix) {
        for (const Token& token : infix) {
            switch (token.type) {
            case TokenType::Constant:
            case TokenType::Variable:
                output_.push_back(token);
                markOperand();
                break;
            case TokenType::Operator: pushOperator(token); break;
            case TokenType::Paren:
                if (token.isOpenParen()) stack_.push_back(token);
                else closeParen();
                break;
            case TokenType::Function:
                // The switch goes out before the contents of the group and its counterpart at the
                // closing parenthesis: float(a)+b becomes off a on b +.
                if (token.value == "float") output_.push_back({TokenType::RoundingModeChange, "off", 0});
                // A call is itself an operand of the enclosing parenthesis. Its own "(" is not on
                // the stack yet, so the mark reaches the outer one, and f() keeps a count of 0.
                markOperand();
                stack_.push_back(token);
                break;
            case TokenType::Comma: comma(); break;
            case TokenType::RoundingModeChange: output_.push_back(token); break;
            }
        }
        // An unmatched "(" lands in the output too; evaluation skips it.
        output_.insert(output_.end(), stack_.rbegin(), stack_.rend());
        return std::move(output_);
    }

private:
    // The innermost open "(" holds at least one argument once an operand appears inside it.
    void markOperand() {
        auto open = std::find_if(stack_.rbegin(), stack_.rend(), [](const Token& t) { return t.isOpenParen(); });
        // Taking the maximum keeps a count that commas have already raised: in f(a, b) it goes to
        // 1, then 2 at the comma, and stays 2 at b.
        if (open != stack_.rend()) open->functionParamCount = std::max(open->functionParamCount, 1);
    }

    // Binary operators associate to the left. The unary minus is a prefix operator and so
    // associates to the right: "5+--3" is 8, not -8.
    void pushOperator(const Token& op) {
        const int weight = weightOf(op);
        // Equal weights pop as well, which gives left association: 8-3-2 becomes 8 3 - 2 -, or 3.
        // In 2+3*4 the "+" is lighter than "*" and stays, giving 2 3 4 * +. A "(" or a function on
        // top ends the loop, so operators outside a group are not pulled into it.
        while (!stack_.empty() && stack_.back().type == TokenType::Operator && !isUnaryMinus(op) &&
               weightOf(stack_.back()) >= weight) {
            moveTopToOutput();
        }
        stack_.push_back(op);
    }

    void closeParen() {
        while (!stack_.empty() && !stack_.back().isOpenParen()) moveTopToOutput();
        if (stack_.empty()) throw FormulaError("Parse error: too many right parentheses");
        // Read before the pop, because the count lives on the "(" and is handed to the function
        // token below it.
        const int paramCount = stack_.back().functionParamCount;
        stack_.pop_back();
        if (!stack_.empty() && stack_.back().type == TokenType::Function) {
            Token function = std::move(stack_.back());
            stack_.pop_back();
            // float is replaced by the mode switch and never reaches the function callback; the
            // value of its contents simply stays on the stack.
            if (function.value == "float") {
                output_.push_back({TokenType::RoundingModeChange, "on", 0});
            } else {
                function.functionParamCount = paramCount;
                output_.push_back(std::move(function));
            }
        } else {
            // A group in parentheses is one operand of whatever encloses it: max((a), b) has 2 arguments.
            markOperand();
        }
    }

    // Flushing the operators completes the current argument before the next begins: max(1+2, 3)
    // becomes 1 2 + 3 max. The "(" stays, since it carries the count.
    void comma() {
        while (!stack_.empty() && !stack_.back().isOpenParen()) moveTopToOutput();
        if (stack_.empty()) throw FormulaError("Parse error: comma outside parentheses");
        ++stack_.back().functionParamCount;
    }

    void moveTopToOutput() {
        output_.push_back(std::move(stack_.back()));
        stack_.pop_back();
    }

    std::vector<Token> output_;
    std::vector<Token> stack_;
};

// The stack must not be empty; the caller checks its size first.
float pop(std::vector<float>& values) {
    float value = values.back();
    values.pop_back();
    return value;
}

float applyOperator(const std::string& op, float left, float right) {
    if (op == "+") return left + right;
    if (op == "-") return left - right;
    if (op == "*") return left * right;
    // Division by zero does not throw; with IEEE floats 1/0 gives infinity, which carries on
    // through the formula.
    if (op == "/") return left / right;
    throw FormulaError("Evaluation error: unknown operator " + op);
}

} // namespace

Formula::Formula(std::string_view formula) : Formula(Parser::Parse(formula)) {}

// The conversion reads the member that was just filled, so `tokens_` must stay declared before
// `tokensPostfix_`.
Formula::Formula(std::vector<Token> tokens)
    : tokens_(std::move(tokens)), tokensPostfix_(PostfixConverter().convert(tokens_)) {}

// Looks at the tokens as written, so a unary minus followed by a number is two tokens and not a
// constant.
bool Formula::isConstant() const { return tokens_.size() == 1 && tokens_[0].type == TokenType::Constant; }

float Formula::Evaluate(const VarGetterCallback& getVar, const ExecFuncCallback& execFunc) const {
    std::vector<float> values;
    // A stack rather than a flag, because float( ) groups can nest: in float(float(a)+b), b is
    // still read untruncated after the inner group ends. The bottom entry is never popped.
    std::vector<bool> integerMode{true};
    for (const Token& token : tokensPostfix_) {
        switch (token.type) {
        case TokenType::Constant: values.push_back(token.constantValue()); break;
        case TokenType::Variable: {
            std::optional<float> value = getVar(token.value);
            if (!value) throw FormulaError("Evaluation error: unknown variable - " + token.value);
            // With x = 5.5, x/2 is 2.5 because x is read as 5, while float(x)/2 is 2.75.
            values.push_back(integerMode.back() ? std::trunc(*value) : *value);
            break;
        }
        case TokenType::Operator:
            if (token.value == "m") {
                if (values.empty()) throw FormulaError("Evaluation error: missing number for unary minus");
                values.back() = -values.back();
            } else {
                if (values.size() < 2)
                    throw FormulaError("Evaluation error: missing number or variable for operator " + token.value);
                // The right operand was pushed last and comes off first: 7 2 - must give 5, not
                // -5.
                const float right = pop(values);
                const float left = pop(values);
                values.push_back(applyOperator(token.value, left, right));
            }
            break;
        case TokenType::Function: {
            // A negative count from a hand-built token would turn into a huge unsigned number, so
            // it is raised to 0.
            const auto count = static_cast<size_t>(std::max(token.functionParamCount, 0));
            if (values.size() < count)
                throw FormulaError("Evaluation error: missing arguments for function " + token.value);
            // The topmost values are already in written order, so they are copied as a block
            // before being removed; the function's result then takes their place.
            FuncArgs args(values.end() - static_cast<std::ptrdiff_t>(count), values.end());
            values.resize(values.size() - count);
            values.push_back(execFunc(token.value, args));
            break;
        }
        case TokenType::RoundingModeChange:
            if (token.value == "off") integerMode.push_back(false);
            else if (integerMode.size() > 1) integerMode.pop_back();
            else throw FormulaError("Evaluation error: invalid formula");
            break;
        case TokenType::Paren:
        case TokenType::Comma: break;
        }
    }
    // Exactly one value must remain: an empty token list leaves none, and two numbers without an
    // operator leave two.
    if (values.size() != 1) throw FormulaError("Evaluation error: invalid formula");
    return values.back();
}

} // namespace game
