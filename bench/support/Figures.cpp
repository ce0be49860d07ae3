/*
 * Collects the figures that benchmarks record while they run and prints them together after the
 * last one has finished.
 */
#include "support/Figures.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace bench {
namespace {
struct Figure {
    std::string name;
    double value;
    std::string unit;
};
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}
} // namespace

// The library may call a benchmark several times while it settles the iteration count, so a
// repeated name overwrites its value and keeps its first place in the output.
void figure(const std::string& name, double value, const std::string& unit) {
    for (auto& f : figures()) {
        if (f.name == name) {
            f.value = value;
            f.unit = unit;
            return;
        }
    }
    figures().push_back({name, value, unit});
}

} // namespace bench

// Runs the registered benchmarks, then prints every figure they recorded.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& f : bench::figures()) std::printf("figure %s: %.6g %s\n", f.name.c_str(), f.value, f.unit.c_str());
    return 0;
}
