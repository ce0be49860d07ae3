#pragma once
// The one error type of the formula language: parse, definition and evaluation failures.
#include <stdexcept>

namespace game {

class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game
