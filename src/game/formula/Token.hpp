#pragma once
// One lexical unit of a stat formula.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct Token {
    enum class TokenType {
        Constant = 0,
        Variable = 1,
        Operator = 2,
        Paren = 3,
        Function = 4,
        Comma = 5,
        RoundingModeChange = 6,
    };

    TokenType type = TokenType::Constant;
    // The text; "m" for the unary minus, "on"/"off" for a rounding-mode change.
    std::string value;
    // A function's argument count; on a "(" the count gathered so far while converting.
    int functionParamCount = 0;

    // "max(2)" for a function, "rounding_off" for a mode change, else the value.
    std::string toString() const;
    // The number a Constant stands for; throws when its text is not a number.
    float constantValue() const;

    bool isOpenParen() const { return type == TokenType::Paren && value == "("; }
    bool operator==(const Token&) const = default;
};

// Reads digits with an optional '.' the same way in every locale; empty unless the whole text is one number.
std::optional<float> parseNumber(std::string_view text);

} // namespace game
