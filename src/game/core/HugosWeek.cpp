/*
 * Converts the record of the week to and from JSON and picks out the posts that hurt most. Posts
 * sit inside days and days inside the week, so each type has its own field list and conversions
 * for the one above it to use.
 */
#include "game/core/HugosWeek.hpp"

#include "game/core/RecordFields.hpp"

#include <algorithm>

namespace game {
template <typename S, typename F> requires is<S, SeenPost> void forEachField(S& r, F&& f) {
    f("id", r.id);
    f("change", r.change);
}

template <typename S, typename F> requires is<S, WeekDay> void forEachField(S& r, F&& f) {
    f("day", r.day);
    f("score", r.score);
    f("seen", r.seen);
    f("withheld", r.withheld);
    f("seenPosts", r.seenPosts);
}

template <typename S, typename F> requires is<S, HugosWeek> void forEachField(S& r, F&& f) {
    f("days", r.days);
}

// A rise in good lowers the harm and nut is left out: paranoia 2, food 1 and good 1 give 2, while
// good 3 alone gives -3.
int HugosWeek::harm(const scoreData& change) {
    return change.paranoia + change.food + change.danger + change.veg - change.good;
}

std::vector<SeenPost> HugosWeek::mostHurtful(size_t count) const {
    std::vector<SeenPost> posts;
    for (const WeekDay& day : days) {
        for (const SeenPost& post : day.seenPosts) {
            if (harm(post.change) > 0) posts.push_back(post);
        }
    }
    // The sort is stable, so posts of equal harm keep the order in which the days list them.
    std::stable_sort(posts.begin(), posts.end(),
                     [](const SeenPost& a, const SeenPost& b) { return harm(a.change) > harm(b.change); });
    // Cuts but does not pad: with fewer harmful posts than `count` the result is shorter.
    if (posts.size() > count) posts.resize(count);
    return posts;
}

void to_json(ordered_json& j, const SeenPost& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, SeenPost& r) { recordFromJson(j, r); }
void to_json(ordered_json& j, const WeekDay& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, WeekDay& r) { recordFromJson(j, r); }
void to_json(ordered_json& j, const HugosWeek& r) { j = recordToJson(r); }
void from_json(const ordered_json& j, HugosWeek& r) { recordFromJson(j, r); }

} // namespace game
