#pragma once
// Splits a formula text into tokens: numbers, names, functions, operators, parentheses, commas.
#include "game/formula/Token.hpp"

#include <string_view>
#include <vector>

namespace game {

class Parser {
public:
    // Throws FormulaError on an unknown character, two operators in a row or a malformed number.
    static std::vector<Token> Parse(std::string_view formula);

    static constexpr std::string_view validOperators = "+-*/";
    // Besides letters and digits, these may appear in a variable name ("a-b" is one name).
    static constexpr std::string_view allowedVarSpecialChars = "_-^";

private:
    static constexpr char endOfText = 0;

    explicit Parser(std::string_view formula) : formula_(formula) {}
    std::vector<Token> run();
    void readNext();
    template <typename Predicate> std::string_view readWhile(Predicate inRun);
    void readConstant();
    void readOperator();
    void readName();
    void add(Token::TokenType type, std::string value);

    std::string_view formula_;
    int curPos_ = -1;
    char curChar_ = ' ';
    std::vector<Token> tokens_;
};

} // namespace game
