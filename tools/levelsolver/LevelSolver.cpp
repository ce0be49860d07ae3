#include "levelsolver/LevelSolver.hpp"

#include "game/feed/MessageCatalogue.hpp"
#include "game/filters/FilterRules.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <set>
#include <tuple>

namespace tools {
namespace {

constexpr int kNodeTypes = 7;  // palette group g holds the node type with keyword g + 1
constexpr int kValueRows = 12; // rows of the values panel
constexpr int kRounds = game::kLevelDays - 1;
const char* const kBestEnding = "GOProChicken";

// What decides the rest of a level: the round about to pass, the stats, and the messages seen
// in the round before (-1 before the first).
using State = std::tuple<int, int, int, int, int, int, int, int>;

State key(int round, const game::scoreData& s, int lastSeen) {
    return {round, s.paranoia, s.good, s.food, s.danger, s.veg, s.nut, lastSeen};
}

// Passes round `round` with `withheld` (bits of that round's four messages).
struct RoundResult {
    game::scoreData score;
    int seen = 0;
    std::optional<game::Ending> ending;
};
RoundResult passRound(const Level& level, int round, game::scoreData score, int lastSeen, unsigned withheld) {
    RoundResult r{score, 0, std::nullopt};
    for (int i = 0; i < game::kMessagesPerRound; ++i) {
        if (withheld >> i & 1) continue;
        game::ApplyStatChanges(r.score, level.messages[static_cast<size_t>(round * game::kMessagesPerRound + i)].change);
        ++r.seen;
    }
    std::vector<int> seenPerRound;
    if (lastSeen >= 0) seenPerRound.push_back(lastSeen);
    seenPerRound.push_back(r.seen);
    // Day 8 ends the level whatever else holds; its outcome is the one the player sees.
    if (round + 2 == game::kLevelDays) r.ending = game::Day8Ending(r.score);
    else r.ending = game::LossEnding(r.score, seenPerRound);
    return r;
}

unsigned roundBits(MessageMask mask, int round) {
    return (mask >> (round * game::kMessagesPerRound)) & ((1u << game::kMessagesPerRound) - 1);
}

using Counts = std::map<std::string, uint64_t>;

struct Counter {
    const Level& level;
    MessageMask choosable;
    std::map<State, Counts> memo;

    Counts count(int round, const game::scoreData& score, int lastSeen) {
        auto k = key(round, score, lastSeen);
        if (auto it = memo.find(k); it != memo.end()) return it->second;
        Counts total;
        unsigned allowed = roundBits(choosable, round);
        // Every subset of the round's choosable messages, including none.
        for (unsigned withheld = allowed;; withheld = (withheld - 1) & allowed) {
            RoundResult r = passRound(level, round, score, lastSeen, withheld);
            if (r.ending) {
                uint64_t rest = 0;
                for (int later = round + 1; later < kRounds; ++later) rest += std::popcount(roundBits(choosable, later));
                total[r.ending->key] += uint64_t{1} << rest;
            } else {
                for (const auto& [ending, n] : count(round + 1, r.score, r.seen)) total[ending] += n;
            }
            if (withheld == 0) break;
        }
        memo.emplace(k, total);
        return total;
    }
};

struct Reacher {
    const Level& level;
    MessageMask choosable;
    std::map<State, bool> memo;

    bool reach(int round, const game::scoreData& score, int lastSeen) {
        auto k = key(round, score, lastSeen);
        if (auto it = memo.find(k); it != memo.end()) return it->second;
        bool found = false;
        unsigned allowed = roundBits(choosable, round);
        for (unsigned withheld = allowed; !found; withheld = (withheld - 1) & allowed) {
            RoundResult r = passRound(level, round, score, lastSeen, withheld);
            found = r.ending ? r.ending->key == kBestEnding : reach(round + 1, r.score, r.seen);
            if (withheld == 0) break;
        }
        memo.emplace(k, found);
        return found;
    }
};

bool canWin(const Level& level, MessageMask choosable) { return Reacher{level, choosable, {}}.reach(0, {}, -1); }

bool hasAll(const std::vector<std::string>& tags, const std::vector<std::string>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const std::string& t) { return std::find(tags.begin(), tags.end(), t) != tags.end(); });
}

} // namespace

Level loadLevel(const game::I18n& table, int number, const std::vector<int>& ids) {
    Level level;
    level.number = number;
    for (int i = 0; i < kPassingMessages && i < static_cast<int>(ids.size()); ++i) {
        int id = ids[static_cast<size_t>(i)];
        level.messages.push_back({id, game::MessageCatalogue::Tags(table, id), game::MessageCatalogue::StatChanges(table, id)});
    }
    const auto& hidden = game::levelEditorLayout(number).paletteGroupsHidden;
    std::set<std::string> tags;
    for (int group = 0; group < kNodeTypes; ++group) {
        if (std::find(hidden.begin(), hidden.end(), group) != hidden.end()) continue;
        std::string prefix = "nodes.temp." + game::valueNumber(group) + ".";
        for (int v = 0; v < kValueRows; ++v) {
            auto tag = table.Get(prefix + "tags." + game::valueNumber(v));
            if (tag && !tag->empty() && !table.GetSafe(prefix + game::valueNumber(v)).empty()) tags.insert(*tag);
        }
    }
    level.paletteTags.assign(tags.begin(), tags.end());
    const auto& rows = game::achievementRows();
    for (size_t row = 1; row < rows.size(); ++row) {
        int bias = game::achievementBias(static_cast<int>(row));
        if (bias == 2 * number - 1 || bias == 2 * number) level.medalRows.push_back(rows[row]);
    }
    return level;
}

MessageMask caughtBy(const Level& level, const std::vector<std::string>& tags) {
    MessageMask mask = 0;
    for (size_t i = 0; i < level.messages.size(); ++i) {
        if (!tags.empty() && hasAll(level.messages[i].tags, tags)) mask |= MessageMask{1} << i;
    }
    return mask;
}

MessageMask catchable(const Level& level) {
    MessageMask mask = 0;
    for (const auto& tag : level.paletteTags) mask |= caughtBy(level, {tag});
    return mask;
}

Outcome play(const Level& level, MessageMask withheld) {
    game::scoreData score;
    int lastSeen = -1;
    for (int round = 0; round < kRounds; ++round) {
        RoundResult r = passRound(level, round, score, lastSeen, roundBits(withheld, round));
        if (r.ending) return {*r.ending, round + 2};
        score = r.score;
        lastSeen = r.seen;
    }
    return {};
}

std::map<std::string, uint64_t> countPaths(const Level& level, MessageMask choosable) {
    return Counter{level, choosable, {}}.count(0, {}, -1);
}

std::optional<std::vector<std::string>> smallestWinningFilters(const Level& level, int maxFilters) {
    // Tags that catch nothing never help.
    std::vector<std::pair<std::string, MessageMask>> useful;
    for (const auto& tag : level.paletteTags) {
        if (MessageMask m = caughtBy(level, {tag})) useful.emplace_back(tag, m);
    }
    std::vector<size_t> pick;
    std::function<bool(size_t, int, MessageMask)> search = [&](size_t from, int left, MessageMask mask) {
        if (left == 0) return canWin(level, mask);
        for (size_t i = from; i < useful.size(); ++i) {
            pick.push_back(i);
            if (search(i + 1, left - 1, mask | useful[i].second)) return true;
            pick.pop_back();
        }
        return false;
    };
    for (int k = 1; k <= maxFilters; ++k) {
        pick.clear();
        if (search(0, k, 0)) {
            std::vector<std::string> tags;
            for (size_t i : pick) tags.push_back(useful[i].first);
            return tags;
        }
    }
    return std::nullopt;
}

LevelReport solve(const Level& level, int maxFilters) {
    LevelReport report;
    const MessageMask all = (MessageMask{1} << level.messages.size()) - 1;
    report.withholdNothing = play(level, 0);
    report.withholdEverything = play(level, all);
    report.allPaths = countPaths(level, all);
    MessageMask caught = catchable(level);
    report.feasiblePaths = countPaths(level, caught);
    MessageMask medal = 0;
    std::set<std::string> biasTags;
    for (const auto& row : level.medalRows) {
        medal |= caughtBy(level, row);
        biasTags.insert(row.begin(), row.end());
    }
    report.winnableWithMedalFilters = canWin(level, medal);
    MessageMask withoutBias = 0;
    for (const auto& tag : level.paletteTags) {
        if (!biasTags.count(tag)) withoutBias |= caughtBy(level, {tag});
    }
    report.winnableWithoutBiasTags = canWin(level, withoutBias);
    report.smallestWin = smallestWinningFilters(level, maxFilters);
    return report;
}

} // namespace tools
