/*
 * Follows a formula through its stages: the parser cuts text into tokens, Formula reorders them
 * into postfix, and Evaluate runs them with callbacks for variables and functions. The first tests
 * look at the tokens and the postfix order as text, the later ones at results, arguments and error
 * messages. The helpers below supply a small fixed set of variables and functions, so expected
 * values can be worked out by hand.
 */
#include "game/formula/Formula.hpp"
#include "game/formula/FormulaError.hpp"
#include "game/formula/Parser.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using game::Formula;
using game::FormulaError;
using game::FuncArgs;
using game::Parser;
using game::Token;
using TokenType = Token::TokenType;

namespace {

// x and y have fractions of both signs, which makes truncation visible. "a-b", "a" and "b" all
// exist with values that tell the readings apart: the name gives 10, the subtraction 3. An empty
// result is what Evaluate turns into its unknown-variable error.
std::optional<float> testVar(std::string_view name) {
    static const std::map<std::string, float, std::less<>> vars{{"x", 2.7f}, {"y", -2.5f}, {"a-b", 10}, {"a", 4},
                                                                {"b", 1},    {"^up", 7}};
    auto it = vars.find(name);
    return it == vars.end() ? std::nullopt : std::optional(it->second);
}

// Enough functions to read formulas: max and min of the first two arguments, round, and sum of all.
float testFunc(std::string_view name, const FuncArgs& args) {
    // Both at() and get() throw standard exceptions, not FormulaError, if an argument is absent or
    // is no float.
    auto arg = [&](size_t i) { return std::get<float>(args.at(i)); };
    if (name == "max") return std::max(arg(0), arg(1));
    if (name == "min") return std::min(arg(0), arg(1));
    if (name == "round") return std::nearbyint(arg(0));
    // Any other name ends up here, so an unknown function is no error in these tests.
    float sum = 0;
    for (const auto& value : args) sum += std::get<float>(value);
    return sum;
}

// Parsing and evaluation both happen in this call, so a FormulaError from either stage reaches the
// caller.
float evaluate(std::string_view text) { return Formula(text).Evaluate(testVar, testFunc); }

std::string joined(const std::vector<Token>& tokens) {
    std::string text;
    for (const Token& token : tokens) text += (text.empty() ? "" : " ") + token.toString();
    return text;
}

std::string described(const std::vector<Token>& tokens) {
    // Indexed by the numeric value of the token type. The entries must follow the order of the
    // enum, and a new type needs an entry here, or the lookup reads past the end.
    static const char* kinds[] = {"C", "V", "O", "P", "F", ",", "R"};
    std::string text;
    for (const Token& token : tokens)
        text += (text.empty() ? "" : " ") + std::string(kinds[static_cast<int>(token.type)]) + ":" + token.value;
    return text;
}

} // namespace

TEST(Parser, SplitsTextIntoTokens) {
    // The text is a string_view so that the case with a NUL can carry its full length of 4; a
    // plain C string would end at the NUL before reaching the parser.
    struct Case { std::string_view text; const char* tokens; };
    // The meaning of '-' depends on what stands before it. At the start, after an operator or
    // after "(" it becomes the unary "m"; after a value or a comma it is the binary "-".
    const Case cases[] = {
        {"2.5+x", "C:2.5 O:+ V:x"},
        {"  7  ", "C:7"},
        {"a-b", "V:a-b"},                       // '-' inside a name belongs to it
        {"a -b", "V:a O:- V:b"},
        {"_s.1^x", "V:_s.1^x"},
        {"^parent", "V:^parent"},
        {"abs (x)", "F:abs P:( V:x P:)"},       // spaces before "(" still make a function
        {"x y", "V:x V:y"},
        {"-x", "O:m V:x"},
        {"+x", "V:x"},                          // a leading '+' is dropped
        {"2*-3", "C:2 O:* O:m C:3"},
        {"(-1)", "P:( O:m C:1 P:)"},
        {"f(1, -2)", "F:f P:( C:1 ,:, O:- C:2 P:)"}, // after a comma '-' subtracts
        {std::string_view("2\0 3", 4), "C:2"}, // a NUL ends the text
    };
    for (const auto& c : cases) EXPECT_EQ(described(Parser::Parse(c.text)), c.tokens) << c.text;
}

TEST(Formula, ConvertsToPostfix) {
    struct Case { const char* text; const char* postfix; };
    // The number after a function is its argument count, which evaluation needs to know how many
    // values to take. float() leaves no function token: it becomes a pair of switches around its
    // content. An unclosed "(" survives the conversion without an error.
    const Case cases[] = {
        {"1+2*3", "1 2 3 * +"},
        {"1-2-3", "1 2 - 3 -"},
        {"-2*3", "2 m 3 *"},
        {"5+--3", "5 3 m m +"},
        {"max(1, 2, 3)", "1 2 3 max(3)"},
        {"abs(max(1, 2))", "1 2 max(2) abs(1)"},
        {"max((a), b)", "a b max(2)"},
        {"f()", "f(0)"},
        {"float(x)*2", "rounding_off x rounding_on 2 *"},
        {"(1", "1 ("},
    };
    for (const auto& c : cases) EXPECT_EQ(joined(Formula(c.text).tokensPostfix()), c.postfix) << c.text;
}

TEST(Formula, EvaluatesWithPrecedenceAndLeftAssociativity) {
    struct Case { const char* text; float value; };
    // Several cases would differ under another grouping: 8/4*2 would be 1 from the right, and -2-3
    // would be 1 if the minus covered the whole difference. In 5+--3 the two unary signs cancel,
    // giving 5 + 3 = 8.
    const Case cases[] = {
        {"2+3*4", 14},     {"(2+3)*4", 20},  {"-2*3", -6},      {"2--3", 5},         {"+5", 5},
        {"10-4-3", 3},     {"100/10/5", 2},  {"8/4*2", 4},      {"1+2*3-4/2", 5},    {"2*+3", 6},
        {"-(2+3)", -5},    {"-2-3", -5},     {"1 - -2", 3},     {"((((1))))", 1},    {"7/2", 3.5f},
        {"--3", 3},        {"5+--3", 8},     {"2*--3", 6},      {".5+1.", 1.5f},     {"a-b", 10},
        {"a -b", 3},       {"^up", 7},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(evaluate(c.text), c.value) << c.text;
}

TEST(Formula, TruncatesVariablesOutsideFloatGroups) {
    struct Case { const char* text; float value; };
    // Truncation happens when a variable is read, not when a result is made. So 7/2*x is 3.5 * 2 =
    // 7, where a truncated quotient would give 6, and round(float(x)) sees 2.7 and gives 3, where
    // plain x would already be 2.
    const Case cases[] = {
        {"x*2", 4},                        // x read as 2
        {"float(x*2)", 5.4f},
        {"round(float(x))", 3},
        {"y", -2},                         // toward zero
        {"float(y)", -2.5f},
        {"float(x)+x", 4.7f},              // integer mode returns after the group
        {"float(float(x)*2)+x", 7.4f},
        {"x/2*2", 2},                      // results are never truncated: 2/2*2
        {"7/2*x", 7},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(evaluate(c.text), c.value) << c.text;
}

TEST(Formula, PassesFunctionArgumentsInOrder) {
    struct Case { const char* text; std::vector<float> args; };
    const Case cases[] = {
        {"f(1, 2, 3)", {1, 2, 3}},
        {"f(x, float(x), 1+2)", {2, 2.7f, 3}},
        {"f()", {}},
        {"f((1), (2))", {1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<float> seen;
        // Records what the callback receives. Arguments must come in written order, although a
        // postfix evaluation finds the last one on top.
        Formula(c.text).Evaluate(testVar, [&](std::string_view name, const FuncArgs& args) {
            EXPECT_EQ(name, "f");
            for (const auto& arg : args) seen.push_back(std::get<float>(arg));
            return 0.f;
        });
        EXPECT_EQ(seen, c.args) << c.text;
    }
    // testFunc's max compares the first two arguments, so the 3 does not win.
    EXPECT_FLOAT_EQ(evaluate("max(1, 2, 3)"), 2); // the third argument is passed but unused
}

TEST(Formula, ReportsEachError) {
    struct Case { const char* text; const char* error; };
    // "Parse" and "Parser" messages come from reading the text, "Evaluation" messages from running
    // it. The number after an unknown character is its byte value, counted as unsigned: 195 for
    // the first byte of a two-byte letter. In max(1, -2) the minus after the comma is binary and
    // uses up both numbers, which leaves one value where max(2) needs two.
    const Case cases[] = {
        {"2+*3", "Parse error: 2 operators in a row"},
        {"*3", "Parse error: 2 operators in a row"},
        {"(/2)", "Parse error: 2 operators in a row"},
        {"2 $ 3", "Parser error: unknown character: \"$\" (#36)"},
        {"\xC3\xA9", "Parser error: unknown character: \"\xC3\" (#195)"},
        {"1.2.3", "Parse error: invalid number \"1.2.3\""},
        {".", "Parse error: invalid number \".\""},
        {"1)", "Parse error: too many right parentheses"},
        {"(1))", "Parse error: too many right parentheses"},
        {"1, 2", "Parse error: comma outside parentheses"},
        {"a b", "Evaluation error: invalid formula"},
        {"", "Evaluation error: invalid formula"},
        {"2 (3)", "Evaluation error: invalid formula"},
        {"ghost + 1", "Evaluation error: unknown variable - ghost"},
        {"2*", "Evaluation error: missing number or variable for operator *"},
        {"-", "Evaluation error: missing number for unary minus"},
        {"max(1, -2)", "Evaluation error: missing arguments for function max"},
    };
    for (const auto& c : cases) {
        try {
            evaluate(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const FormulaError& error) {
            // Both sides are C strings, so their characters are compared; EXPECT_EQ would compare
            // the pointers.
            EXPECT_STREQ(error.what(), c.error) << c.text;
        }
    }
}

// Tokens passed in directly never go through the parser, so evaluation has to detect what the
// parser would have refused, such as an unknown operator or a malformed number.
TEST(Formula, HandBuiltTokensAreCheckedWhenEvaluated) {
    const auto failure = [](std::vector<Token> tokens) {
        try {
            Formula(std::move(tokens)).Evaluate(testVar, testFunc);
        } catch (const FormulaError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(failure({{TokenType::Constant, "1"}, {TokenType::Operator, "%"}, {TokenType::Constant, "2"}}),
              "Evaluation error: unknown operator %");
    EXPECT_EQ(failure({{TokenType::Constant, "1x"}}), "Evaluation error: invalid number \"1x\"");
    EXPECT_EQ(failure({{TokenType::Constant, "1"}, {TokenType::RoundingModeChange, "on"}}),
              "Evaluation error: invalid formula");
    // The tokens are given in written order, so this constructor converts to postfix as well. x is
    // still read as 2, hence 4.
    const Formula tokensFormula({{TokenType::Variable, "x"}, {TokenType::Operator, "*"}, {TokenType::Constant, "2"}});
    EXPECT_FLOAT_EQ(tokensFormula.Evaluate(testVar, testFunc), 4);
}

// Among these, just the function shows its argument count, and the rounding switch gets a prefix
// to its value.
TEST(Token, TextForm) {
    EXPECT_EQ((Token{TokenType::Function, "max", 2}).toString(), "max(2)");
    EXPECT_EQ((Token{TokenType::RoundingModeChange, "off", 0}).toString(), "rounding_off");
    EXPECT_EQ((Token{TokenType::Constant, "2.5", 0}).toString(), "2.5");
    EXPECT_EQ((Token{TokenType::Operator, "m", 0}).toString(), "m");
}
