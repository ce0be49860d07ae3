// level-solver [assets-folder] [language]: every level's choice paths by the game's rules.
#include "levelsolver/LevelSolver.hpp"

#include "game/core/TitleController.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Prints the number of sets, then the sets parted by commas and the tags within a set by spaces:
// {a, b} and {c} give "(2): a b, c". An empty list prints "(0):" alone.
void printSets(const char* label, const std::vector<std::vector<std::string>>& sets) {
    std::printf("  %s (%zu):", label, sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        std::printf("%s", i ? "," : "");
        for (const auto& tag : sets[i]) std::printf(" %s", tag.c_str());
    }
    std::printf("\n");
}

// Sums the counts first so that each ending can show its share; endings come out in the map's key
// order.
void printCounts(const char* label, const std::map<std::string, uint64_t>& counts) {
    uint64_t total = 0;
    for (const auto& entry : counts) total += entry.second;
    std::printf("  %s:", label);
    for (const auto& [ending, n] : counts) {
        // The cast matches %llu on platforms where uint64_t is another type; the zero check avoids
        // dividing by zero when every count is 0.
        std::printf(" %s %llu (%.2f %%)", ending.c_str(), static_cast<unsigned long long>(n),
                    total ? 100.0 * static_cast<double>(n) / static_cast<double>(total) : 0.0);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = argc > 1 ? argv[1] : "assets";
    std::string language = argc > 2 ? argv[2] : "en";
    game::I18n table(engine::Resources({assets}));
    // "en" loads no translations; exit code 2 sets a failed load apart from 1, a level that misses
    // the checks below.
    if (language != "en" && !table.LoadTranslations(language)) return 2;
    // The controller holds the level id lists; its data folder is a scratch one.
    auto scratch = std::filesystem::temp_directory_path() / "hugos-feed-level-solver";
    game::TitleController controller(engine::Storage(scratch), table);
    // The labels below name sizes 1 to 3 only; with a higher limit, a set of 4 would be printed as
    // "3 filters".
    constexpr int kMaxFilters = 3;
    bool ok = true;
    for (int number = 1; number <= 5; ++number) {
        tools::Level level = tools::loadLevel(table, number, controller.levelMessageIds(number));
        tools::LevelReport r = tools::solve(level, kMaxFilters);
        std::printf("level %d\n", number);
        std::printf("  withhold nothing: %s on day %d\n", r.withholdNothing.ending.key.c_str(), r.withholdNothing.day);
        std::printf("  withhold everything: %s on day %d\n", r.withholdEverything.ending.key.c_str(),
                    r.withholdEverything.day);
        std::printf("  medal filters win: %s; winnable without the bias tags: %s\n",
                    r.winnableWithMedalFilters ? "yes" : "no", r.winnableWithoutBiasTags ? "yes" : "no");
        // All the smallest sets share one size, so the first one picks the label.
        if (r.smallestWins.empty()) std::printf("  GOProChicken is not reachable with up to %d filters\n", kMaxFilters);
        else printSets(r.smallestWins.front().size() == 1 ? "smallest winning filter sets, 1 filter"
                       : r.smallestWins.front().size() == 2 ? "smallest winning filter sets, 2 filters"
                                                             : "smallest winning filter sets, 3 filters",
                       r.smallestWins);
        // For information only: these pairs don't affect the exit code.
        printSets("winning pairs without a medal node", r.pairsWithoutMedalNode);
        printCounts("all 2^28 paths", r.allPaths);
        // These add up to 2 to the power of the caught messages: 10 of them give 1024 paths.
        printCounts("paths withholding only caught messages", r.feasiblePaths);
        // One failing level keeps this false, yet the loop goes on and reports the rest. A level
        // passes when both extremes lose, the medal filters win and some set within the limit
        // wins.
        ok = ok && !r.withholdNothing.ending.win && !r.withholdEverything.ending.win && !r.smallestWins.empty() &&
             r.winnableWithMedalFilters;
    }
    std::filesystem::remove_all(scratch);
    return ok ? 0 : 1;
}
