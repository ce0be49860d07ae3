/*
 * Works out which endings a level can reach when a player may withhold some of its messages, by
 * running the game's own stat and ending rules over the possible choices. A choice is a bit mask
 * with bit i for message i, cut into four bits per round. loadLevel gathers the messages, palette
 * tags and medal rows; caughtBy turns filter tags into masks; play follows one fixed choice, while
 * countPaths and canWin search through all choices within a mask. Both searches pass rounds
 * through passRound and remember states by stateKey, so paths that meet in the same state are
 * searched once. solve combines these into the report.
 */
#include "levelsolver/LevelSolver.hpp"

#include "game/feed/MessageCatalogue.hpp"
#include "game/filters/FilterRules.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <unordered_map>

namespace tools {
namespace {

constexpr int kNodeTypes = 7;  // palette group g holds the node type with keyword g + 1
constexpr int kValueRows = 12; // rows of the values panel
// Round 0 leads to day 2 and the last round to day kLevelDays, hence one round fewer than days.
constexpr int kRounds = game::kLevelDays - 1;
const char* const kBestEnding = "GOProChicken";

// What decides the rest of a level: the round about to pass, the stats, and the messages seen in
// the round before (-1 before the first), packed into one number. Stored states have every loss
// stat at 5 or less and the other stats at most 2 per message, so a byte holds each.
uint64_t stateKey(int round, const game::scoreData& s, int lastSeen) {
    // lastSeen runs from -1 to 4, so lastSeen + 1 is 0 to 5 and fits the three low bits: round 2
    // after 3 seen messages gives 2 << 3 | 4 = 20. Six stat bytes then follow. The key leaves out
    // the level and the choosable mask, so a memo is good for one pair of these only.
    uint64_t key = static_cast<uint64_t>(round) << 3 | static_cast<uint64_t>(lastSeen + 1);
    for (int stat : {s.paranoia, s.good, s.food, s.danger, s.veg, s.nut}) key = key << 8 | static_cast<uint8_t>(stat);
    return key;
}

// Passes round `round` with `withheld` (bits of that round's four messages).
struct RoundResult {
    game::scoreData score;
    int seen = 0;
    // Empty while the level goes on.
    std::optional<game::Ending> ending;
};
RoundResult passRound(const Level& level, int round, game::scoreData score, int lastSeen, unsigned withheld) {
    RoundResult r{score, 0, std::nullopt};
    for (int i = 0; i < game::kMessagesPerRound; ++i) {
        // A withheld message changes no stat and does not count as seen.
        if (withheld >> i & 1) continue;
        game::ApplyStatChanges(r.score, level.messages[static_cast<size_t>(round * game::kMessagesPerRound + i)].change);
        ++r.seen;
    }
    // The loss rules get at most two counts, the round before and this one. That is why lastSeen
    // is enough history for stateKey; a rule that looked further back would need more in the key.
    std::vector<int> seenPerRound;
    if (lastSeen >= 0) seenPerRound.push_back(lastSeen);
    seenPerRound.push_back(r.seen);
    // Day 8 ends the level whatever else holds; its outcome is the one the player sees.
    if (round + 2 == game::kLevelDays) r.ending = game::Day8Ending(r.score);
    else r.ending = game::LossEnding(r.score, seenPerRound);
    return r;
}

// Moves the round's four bits to the bottom: mask 0xA5 gives 0x5 for round 0 and 0xA for round 1.
unsigned roundBits(MessageMask mask, int round) {
    return (mask >> (round * game::kMessagesPerRound)) & ((1u << game::kMessagesPerRound) - 1);
}

// Counts the paths to each ending over every way to withhold messages from `choosable`. Messages
// outside the mask are always seen.
struct Counter {
    // Must be at least the number of different ending keys a level can reach, since endingIndex
    // yields positions in Counts.
    static constexpr size_t kMaxEndings = 8;
    using Counts = std::array<uint64_t, kMaxEndings>;

    const Level& level;
    MessageMask choosable;
    std::vector<std::string> endings; // the keys the counts are indexed by
    std::unordered_map<uint64_t, Counts> memo;

    // New keys go at the end, so the positions used by counts already in the memo stay valid as
    // the search finds more endings.
    size_t endingIndex(const std::string& key) {
        auto it = std::find(endings.begin(), endings.end(), key);
        if (it != endings.end()) return static_cast<size_t>(it - endings.begin());
        endings.push_back(key);
        return endings.size() - 1;
    }

    // Returns the counts from this state on, without the paths that led to it; the caller adds
    // them to its own total once for each choice that arrives here.
    Counts count(int round, const game::scoreData& score, int lastSeen) {
        uint64_t k = stateKey(round, score, lastSeen);
        if (auto it = memo.find(k); it != memo.end()) return it->second;
        Counts total{};
        unsigned allowed = roundBits(choosable, round);
        // Choosable messages in the rounds after this one. With all 28 choosable, 20 are left
        // after round 1.
        int later = std::popcount(choosable >> ((round + 1) * game::kMessagesPerRound));
        // Every subset of the round's choosable messages, including none.
        for (unsigned withheld = allowed;; withheld = (withheld - 1) & allowed) {
            RoundResult r = passRound(level, round, score, lastSeen, withheld);
            if (r.ending) {
                // The choices left open no longer matter, but each is a path of its own. An ending
                // with 20 open messages adds 2^20 = 1048576, which keeps the grand total at 2 to
                // the number of choosable messages.
                total[endingIndex(r.ending->key)] += uint64_t{1} << later;
            } else {
                Counts rest = count(round + 1, r.score, r.seen);
                for (size_t e = 0; e < kMaxEndings; ++e) total[e] += rest[e];
            }
            if (withheld == 0) break;
        }
        memo.emplace(k, total);
        return total;
    }
};

// Answers only whether the best ending can be reached, so it can stop at the first win and drop
// hopeless states, which Counter cannot.
struct Reacher {
    const Level& level;
    MessageMask choosable;
    std::array<int, kRounds + 1> kindnessLeft{}; // the most kindness rounds r and later can add
    std::unordered_map<uint64_t, bool> memo;

    Reacher(const Level& l, MessageMask c) : level(l), choosable(c) {
        // Runs backwards because each entry builds on the one after it; the extra last entry stays
        // 0. Messages that lower kindness count as 0 and none is taken as withheld, so the sum is
        // never below what a player can gain and cutting by it loses no win.
        for (int round = kRounds - 1; round >= 0; --round) {
            int gain = 0;
            for (int i = 0; i < game::kMessagesPerRound; ++i)
                gain += std::max(0, level.messages[static_cast<size_t>(round * game::kMessagesPerRound + i)].change.good);
            kindnessLeft[static_cast<size_t>(round)] = kindnessLeft[static_cast<size_t>(round + 1)] + gain;
        }
    }

    bool reach(int round, const game::scoreData& score, int lastSeen) {
        // Kindness only grows by what the messages add, so a level that cannot pass 5 is lost.
        if (score.good + kindnessLeft[static_cast<size_t>(round)] <= 5) return false;
        uint64_t k = stateKey(round, score, lastSeen);
        if (auto it = memo.find(k); it != memo.end()) return it->second;
        bool found = false;
        unsigned allowed = roundBits(choosable, round);
        // Tries the largest withheld subset first and leaves as soon as one wins. The break
        // handles the empty subset, as in Counter::count.
        for (unsigned withheld = allowed; !found; withheld = (withheld - 1) & allowed) {
            RoundResult r = passRound(level, round, score, lastSeen, withheld);
            found = r.ending ? r.ending->key == kBestEnding : reach(round + 1, r.score, r.seen);
            if (withheld == 0) break;
        }
        memo.emplace(k, found);
        return found;
    }
};

// True for an empty `wanted`, which caughtBy has to rule out itself.
bool hasAll(const std::vector<std::string>& tags, const std::vector<std::string>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](const std::string& t) { return std::find(tags.begin(), tags.end(), t) != tags.end(); });
}

// No bit of `part` may lie outside `whole`: 0101 is within 0111, but 1001 is not, as its top bit
// is left over.
bool isSubset(MessageMask part, MessageMask whole) { return (part & ~whole) == 0; }

// canWin over many masks: a subset of a losing choice loses, a superset of a winning one wins.
struct WinOracle {
    const Level& level;
    std::vector<MessageMask> losing, winning;

    bool wins(MessageMask mask) {
        if (std::any_of(winning.begin(), winning.end(), [&](MessageMask w) { return isSubset(w, mask); })) return true;
        if (std::any_of(losing.begin(), losing.end(), [&](MessageMask l) { return isSubset(mask, l); })) return false;
        bool won = canWin(level, mask);
        (won ? winning : losing).push_back(mask);
        return won;
    }
};

} // namespace

// Takes the first kPassingMessages ids and ignores the rest. The searches read four messages for
// each round, so they need a level with the full number.
Level loadLevel(const game::I18n& table, int number, const std::vector<int>& ids) {
    Level level;
    level.number = number;
    for (int i = 0; i < kPassingMessages && i < static_cast<int>(ids.size()); ++i) {
        int id = ids[static_cast<size_t>(i)];
        level.messages.push_back({id, game::MessageCatalogue::Tags(table, id), game::MessageCatalogue::StatChanges(table, id)});
    }
    const auto& hidden = game::levelEditorLayout(number).paletteGroupsHidden;
    // The set drops tags that several nodes share and sorts the rest, which fixes the order of
    // tags in the filter sets found later.
    std::set<std::string> tags;
    for (int group = 0; group < kNodeTypes; ++group) {
        if (std::find(hidden.begin(), hidden.end(), group) != hidden.end()) continue;
        std::string prefix = "nodes.temp." + game::valueNumber(group) + ".";
        for (int v = 0; v < kValueRows; ++v) {
            auto tag = table.Get(prefix + "tags." + game::valueNumber(v));
            // A node counts only if it has both a tag and a text of its own in the table.
            if (tag && !tag->empty() && !table.GetSafe(prefix + game::valueNumber(v)).empty()) tags.insert(*tag);
        }
    }
    level.paletteTags.assign(tags.begin(), tags.end());
    const auto& rows = game::achievementRows();
    for (size_t row = 1; row < rows.size(); ++row) {
        int bias = game::achievementBias(static_cast<int>(row));
        // Each level owns two neighbouring biases: level 1 has 1 and 2, level 3 has 5 and 6. The
        // loop above starts at row 1, so row 0 is never a medal row.
        if (bias == 2 * number - 1 || bias == 2 * number) level.medalRows.push_back(rows[row]);
    }
    return level;
}

std::set<std::string> medalTags(const Level& level) {
    std::set<std::string> tags;
    for (const auto& row : level.medalRows) tags.insert(row.begin(), row.end());
    return tags;
}

// One filter with these tags: a message must carry all of them to be caught, so adding tags
// narrows the catch. No tags catch nothing.
MessageMask caughtBy(const Level& level, const std::vector<std::string>& tags) {
    MessageMask mask = 0;
    for (size_t i = 0; i < level.messages.size(); ++i) {
        if (!tags.empty() && hasAll(level.messages[i].tags, tags)) mask |= MessageMask{1} << i;
    }
    return mask;
}

// Filters of a single tag are enough here, since one with more tags catches no message that its
// tags alone would miss.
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
        // Rounds count from 0 and the first leads to day 2, so an ending in round 3 is reported
        // for day 5.
        if (r.ending) return {*r.ending, round + 2};
        score = r.score;
        lastSeen = r.seen;
    }
    return {};
}

// Starts with fresh stats and -1 for no round before. `choosable` is what the player may withhold,
// so a win may leave some of it shown.
bool canWin(const Level& level, MessageMask choosable) { return Reacher(level, choosable).reach(0, {}, -1); }

// Holds only endings that some path reaches; a key that is absent stands for no paths.
std::map<std::string, uint64_t> countPaths(const Level& level, MessageMask choosable) {
    Counter counter{level, choosable, {}, {}};
    Counter::Counts counts = counter.count(0, {}, -1);
    std::map<std::string, uint64_t> byEnding;
    for (size_t e = 0; e < counter.endings.size(); ++e) byEnding[counter.endings[e]] = counts[e];
    return byEnding;
}

// Each set is `size` filters of one tag each, and together they catch what any of them catches. A
// size of 0 or less, or more than the number of useful tags, gives no sets.
std::vector<std::vector<std::string>> winningFilterSets(const Level& level, int size) {
    // Tags that catch nothing never help.
    std::vector<std::pair<std::string, MessageMask>> useful;
    for (const auto& tag : level.paletteTags) {
        if (MessageMask m = caughtBy(level, {tag})) useful.emplace_back(tag, m);
    }
    struct Candidate {
        std::vector<size_t> picks;
        MessageMask mask;
    };
    std::vector<Candidate> candidates;
    std::vector<size_t> pick;
    // Picks rising positions, so no set comes twice: four useful tags and size 2 give 01, 02, 03,
    // 12, 13, 23. The lambda receives itself as `self` to recurse, and `pick` is restored after
    // each branch.
    auto collect = [&](auto&& self, size_t from, MessageMask mask) -> void {
        if (static_cast<int>(pick.size()) == size) {
            candidates.push_back({pick, mask});
            return;
        }
        for (size_t i = from; i < useful.size(); ++i) {
            pick.push_back(i);
            self(self, i + 1, mask | useful[i].second);
            pick.pop_back();
        }
    };
    if (size > 0) collect(collect, 0, 0);
    // The widest catches first, so that the narrower ones are mostly settled by inclusion.
    std::vector<size_t> order(candidates.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts positions and leaves the candidates in place, so verdicts are stored by candidate and
    // the result keeps the order of collection.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::popcount(candidates[a].mask) > std::popcount(candidates[b].mask);
    });
    WinOracle oracle{level, {}, {}};
    std::vector<bool> won(candidates.size());
    for (size_t i : order) won[i] = oracle.wins(candidates[i].mask);
    std::vector<std::vector<std::string>> sets;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (!won[i]) continue;
        std::vector<std::string> tags;
        for (size_t p : candidates[i].picks) tags.push_back(useful[p].first);
        sets.push_back(std::move(tags));
    }
    return sets;
}

// `maxFilters` limits only the search for the smallest winning sets; pairs are searched whatever
// it is.
LevelReport solve(const Level& level, int maxFilters) {
    LevelReport report;
    const MessageMask all = (MessageMask{1} << level.messages.size()) - 1;
    report.withholdNothing = play(level, 0);
    report.withholdEverything = play(level, all);
    report.allPaths = countPaths(level, all);
    MessageMask caught = catchable(level);
    // When the palette can catch every message the two counts are the same, so the second search
    // is spared.
    report.feasiblePaths = caught == all ? report.allPaths : countPaths(level, caught);
    MessageMask medal = 0;
    // Each medal row is one filter that needs all its tags, and the filters add up. The tags of a
    // row taken singly would catch more.
    for (const auto& row : level.medalRows) medal |= caughtBy(level, row);
    report.winnableWithMedalFilters = canWin(level, medal);
    const std::set<std::string> biasTags = medalTags(level);
    MessageMask withoutBias = 0;
    for (const auto& tag : level.paletteTags) {
        // A message that carries a bias tag still counts here if another palette tag catches it.
        if (!biasTags.count(tag)) withoutBias |= caughtBy(level, {tag});
    }
    report.winnableWithoutBiasTags = canWin(level, withoutBias);
    // Kept for two uses: the pairs without a medal tag, and size 2 of the search below.
    const auto pairs = winningFilterSets(level, 2);
    for (const auto& pair : pairs) {
        if (std::none_of(pair.begin(), pair.end(), [&](const std::string& tag) { return biasTags.count(tag); }))
            report.pairsWithoutMedalNode.push_back(pair);
    }
    // Stops at the first size with a win, so the sets reported all have that size; the list stays
    // empty if none up to maxFilters wins.
    for (int size = 1; size <= maxFilters && report.smallestWins.empty(); ++size)
        report.smallestWins = size == 2 ? pairs : winningFilterSets(level, size);
    return report;
}

} // namespace tools
