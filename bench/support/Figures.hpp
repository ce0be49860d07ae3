#pragma once
// Figures that a benchmark binary prints at its end, one line each: "figure <name>: <value> <unit>".
#include <string>

namespace bench {

// Records a figure derived by a benchmark (a ratio, a budget fraction, a start-up time).
void figure(const std::string& name, double value, const std::string& unit);

} // namespace bench
