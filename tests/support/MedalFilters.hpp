#pragma once
// A level's medal filters, built from the nodes of its palette as the coding screen saves them:
// what a player who targets the level's two biases switches on.
#include "game/filters/FilterRules.hpp"
#include "game/i18n/I18n.hpp"
#include "levelsolver/LevelSolver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

// The sandbox node that yields `tag` in the level's palette, found in the table as the coding
// screen offers it.
inline std::optional<game::SandboxNode> paletteNodeFor(const game::I18n& table, int level, const std::string& tag) {
    const auto& hidden = game::levelEditorLayout(level).paletteGroupsHidden;
    for (int group = 0; group < 7; ++group) {
        if (std::find(hidden.begin(), hidden.end(), group) != hidden.end()) continue;
        std::string type = game::valueNumber(group);
        for (int value = 0; value < 12; ++value) {
            if (table.Get("nodes.temp." + type + ".tags." + game::valueNumber(value)) == tag) return game::SandboxNode{type, value};
        }
    }
    return std::nullopt;
}

inline std::vector<std::shared_ptr<game::filterData>> medalFilters(const game::I18n& table, int level,
                                                                   const tools::Level& solver) {
    std::vector<std::shared_ptr<game::filterData>> filters;
    for (const auto& row : solver.medalRows) {
        game::Sandbox sandbox{};
        for (size_t slot = 0; slot < row.size(); ++slot) {
            sandbox[slot] = paletteNodeFor(table, level, row[slot]);
            EXPECT_TRUE(sandbox[slot]) << row[slot] << " is not in level " << level << "'s palette";
        }
        auto filter = std::make_shared<game::filterData>();
        game::deriveSlotsAndTags(*filter, sandbox, table);
        EXPECT_EQ(filter->tags, row);
        filters.push_back(filter);
    }
    return filters;
}

} // namespace test
