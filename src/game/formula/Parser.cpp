/*
 * Turns a formula's text into tokens in one pass from left to right. The loop in run looks at the
 * current character and hands over to a reader, which leaves curChar_ on the first character it
 * did not use. The tokens gathered so far matter too, as they decide whether a sign is unary or
 * binary.
 */
#include "game/formula/Parser.hpp"

#include "game/formula/FormulaError.hpp"

namespace game {
namespace {

// ASCII only: the meaning of a formula must not depend on the locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameStart(char c) { return isLetter(c) || c == '_' || c == '^'; }
// Because '-' may continue a name, subtracting one variable from another needs a space before the
// minus: "a - b" gives three tokens.
bool isNameChar(char c) {
    return isLetter(c) || isDigit(c) || c == '.' || Parser::allowedVarSpecialChars.find(c) != std::string_view::npos;
}

} // namespace

std::vector<Token> Parser::Parse(std::string_view formula) { return Parser(formula).run(); }

std::vector<Token> Parser::run() {
    // curPos_ starts at -1, so this first call loads character 0.
    readNext();
    while (true) {
        const char c = curChar_;
        if (c == ' ') {
            readNext();
        } else if (c == endOfText) {
            return std::move(tokens_);
        } else if (isDigit(c) || c == '.') {
            readConstant();
        } else if (validOperators.find(c) != std::string_view::npos) {
            readOperator();
        } else if (isNameStart(c)) {
            readName();
        } else if (c == '(' || c == ')') {
            add(Token::TokenType::Paren, std::string(1, c));
            readNext();
        } else if (c == ',') {
            add(Token::TokenType::Comma, ",");
            readNext();
        } else {
            // The cast keeps the reported code positive for bytes above 127, where char may be
            // signed.
            throw FormulaError("Parser error: unknown character: \"" + std::string(1, c) + "\" (#" +
                               std::to_string(static_cast<unsigned char>(c)) + ")");
        }
    }
}

void Parser::readNext() {
    // Signed, because comparing the starting curPos_ of -1 with a size_t would turn it into a huge
    // number.
    const int size = static_cast<int>(formula_.size());
    // The position stops at size, so the slice taken in readWhile ends exactly at the end of the
    // text.
    if (curPos_ < size) ++curPos_;
    curChar_ = curPos_ < size ? formula_[curPos_] : endOfText;
}

template <typename Predicate> std::string_view Parser::readWhile(Predicate inRun) {
    const int start = curPos_;
    while (curChar_ != endOfText && inRun(curChar_)) readNext();
    return formula_.substr(start, curPos_ - start);
}

void Parser::readConstant() {
    // Dots are collected freely, so "1.2.3" is one run that parseNumber then refuses, not two
    // numbers.
    std::string_view text = readWhile([](char c) { return isDigit(c) || c == '.'; });
    if (!parseNumber(text)) throw FormulaError("Parse error: invalid number \"" + std::string(text) + "\"");
    add(Token::TokenType::Constant, std::string(text));
}

void Parser::readOperator() {
    const char op = curChar_;
    readNext();
    // At the start, after an operator or after "(", a sign belongs to the operand that follows.
    // "3*-2" becomes 3, *, m, 2, while a plus in that place is dropped. "m" is an operator as
    // well, so "--2" gives m, m, 2.
    const bool expectsOperand =
        tokens_.empty() || tokens_.back().type == Token::TokenType::Operator || tokens_.back().isOpenParen();
    if (!expectsOperand) {
        add(Token::TokenType::Operator, std::string(1, op));
    } else if (op == '-') {
        add(Token::TokenType::Operator, "m");
    } else if (op != '+') {
        throw FormulaError("Parse error: 2 operators in a row");
    }
}

void Parser::readName() {
    std::string name(readWhile(isNameChar));
    while (curChar_ == ' ') readNext();
    // Spaces before the parenthesis are allowed, so "max (1, 2)" is still a function. The "("
    // itself is left for run to add.
    add(curChar_ == '(' ? Token::TokenType::Function : Token::TokenType::Variable, std::move(name));
}

void Parser::add(Token::TokenType type, std::string value) { tokens_.push_back({type, std::move(value), 0}); }

} // namespace game
