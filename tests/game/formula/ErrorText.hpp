#pragma once
// The text of the FormulaError that `action` throws, or "no error".
#include "game/formula/FormulaError.hpp"

#include <functional>
#include <string>

inline std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const game::FormulaError& error) {
        return error.what();
    }
    return "no error";
}
