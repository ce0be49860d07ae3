/*
 * Converts tokens to readable text and constants to floats. The parser checks numbers with the
 * same parseNumber that constantValue uses later.
 */
#include "game/formula/Token.hpp"

#include "game/formula/FormulaError.hpp"

#include <charconv>

namespace game {

std::string Token::toString() const {
    switch (type) {
    case TokenType::Function: return value + "(" + std::to_string(functionParamCount) + ")";
    case TokenType::RoundingModeChange: return "rounding_" + value;
    default: return value;
    }
}

float Token::constantValue() const {
    if (auto number = parseNumber(value)) return *number;
    throw FormulaError("Evaluation error: invalid number \"" + value + "\"");
}

std::optional<float> parseNumber(std::string_view text) {
    float number = 0;
    const char* end = text.data() + text.size();
    // The fixed format takes no exponent: "1e5" stops after the 1, so last differs from end and
    // the text is refused.
    auto [last, error] = std::from_chars(text.data(), end, number, std::chars_format::fixed);
    if (text.empty() || error != std::errc{} || last != end) return std::nullopt;
    return number;
}

} // namespace game
