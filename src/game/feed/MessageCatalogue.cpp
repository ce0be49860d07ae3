/*
 * Turns a message id into translation keys and derives tags, stat changes and an outlet's picture
 * from what the table holds. Nothing is cached: each call reads the table it is given and returns
 * a fresh value. Tags combines the others, joining the listed tags with those ReactionTags and
 * SentimentTag compute from the message's counts.
 */
#include "game/feed/MessageCatalogue.hpp"

#include "engine/platform/Log.hpp"
#include "game/util/Util.hpp"

#include <array>
#include <cstdio>
#include <utility>

namespace game {
namespace {

// A count of the catalogue: 0 unless its text is a number.
int readCount(const I18n& table, int id, std::string_view suffix) {
    return Util::ParseInt(table.GetSafe(MessageCatalogue::Key(id, suffix))).value_or(0);
}

} // namespace

std::string MessageCatalogue::Key(int id, std::string_view suffix) {
    char number[16];
    // Pads to three digits but does not cut: 7 gives "msgs2.007.likes" and 1234 gives
    // "msgs2.1234.likes". The buffer has room for any 32-bit int with its sign.
    std::snprintf(number, sizeof number, "%03d", id);
    std::string key = "msgs2.";
    key += number;
    key += '.';
    key += suffix;
    return key;
}

std::vector<std::string> MessageCatalogue::ReactionTags(int total) {
    static constexpr std::array<std::pair<int, const char*>, 6> kThresholds{{
        {100, "react_100"}, {500, "react_500"}, {1000, "react_1k"},
        {2000, "react_2k"}, {5000, "react_5k"}, {10000, "react_10k"},
    }};
    std::vector<std::string> tags;
    for (const auto& [threshold, tag] : kThresholds) {
        // No early exit, so the tags add up: 1500 gives "react_100", "react_500" and "react_1k". A
        // total below 100 gives none.
        if (total >= threshold) tags.emplace_back(tag);
    }
    return tags;
}

// The larger side wins only if it leads by about a tenth or more; otherwise the result is
// balanced. With 30 likes and 25 hearts, 52 angry is balanced, as 52 * 1.1 = 57.2 exceeds 55,
// while 40 angry gives 44 and the like tag. Equal likes and hearts go to the heart.
std::string MessageCatalogue::SentimentTag(int likes, int hearts, int angry) {
    // The comparison is made in single precision, as the rule was tuned.
    float positive = static_cast<float>(hearts + likes);
    float negative = static_cast<float>(angry);
    if (positive > negative) {
        if (negative * 1.1f > positive) return "re_sent_balanced";
        return likes > hearts ? "re_sent_like" : "re_sent_heart";
    }
    if (positive * 1.1f > negative) return "re_sent_balanced";
    return "re_sent_angry";
}

scoreData MessageCatalogue::StatChanges(const I18n& table, int id) {
    scoreData change;
    // Pairs each key suffix with the field it fills, so a new stat needs only a new pair here.
    const std::pair<const char*, int*> keys[] = {{"paranoia01", &change.paranoia}, {"good01", &change.good},
                                                 {"food01", &change.food},         {"danger01", &change.danger},
                                                 {"veg01", &change.veg},           {"nut01", &change.nut}};
    for (const auto& [suffix, stat] : keys) {
        // Uses Get rather than GetSafe to tell a missing key apart: its field keeps the default
        // from scoreData.
        if (auto text = table.Get(Key(id, suffix))) *stat = Util::ParseInt(*text).value_or(0);
    }
    return change;
}

std::vector<std::string> MessageCatalogue::Tags(const I18n& table, int id) {
    std::vector<std::string> tags;
    std::string catalogueTags = table.GetSafe(Key(id, "tags"));
    size_t start = 0;
    // Splits at line breaks and keeps empty pieces: "a\n\nb" gives "a", "" and "b", and an empty
    // text gives one empty tag. The last piece has no break after it, so it is pushed before the
    // loop ends.
    while (true) {
        size_t end = catalogueTags.find('\n', start);
        tags.push_back(catalogueTags.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }

    std::string totalText = table.GetSafe(Key(id, "total"));
    // An empty total becomes -1 and an unreadable one 0. Neither earns a reaction tag, but the log
    // line shows which it was.
    int total = totalText.empty() ? -1 : Util::ParseInt(totalText).value_or(0);
    auto reactions = ReactionTags(total);
    tags.insert(tags.end(), reactions.begin(), reactions.end());

    int likes = readCount(table, id, "likes");
    int hearts = readCount(table, id, "hearts");
    int angry = readCount(table, id, "angry");
    tags.push_back(SentimentTag(likes, hearts, angry));
    engine::Log::infof("LoadMessage: id: ", id, " | total: ", total, " | likes: ", likes, " | hearts: ", hearts,
                       " | angry: ", angry, " | tags: ", tags.size());
    return tags;
}

std::string MessageCatalogue::MediumPicture(std::string_view medium) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kOutlets{{
        {"AboutLife", "01"}, {"GlamPop", "02"}, {"HealthNut Online", "03"}, {"NewNews", "04"},
        {"@radFood", "05"},  {"InMyEar", "06"}, {"MyTown", "07"},          {"ShoutOut", "08"},
        {"FitAsFish", "09"}, {"FanWorld", "10"},
    }};
    for (const auto& [name, picture] : kOutlets) {
        // The match is exact, including case and spaces, so an outlet spelled differently falls
        // through to the default.
        if (name == medium) return std::string(picture);
    }
    return "05";
}

} // namespace game
