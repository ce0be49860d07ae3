#pragma once
// The message catalogue in the translation tables: every message NNN is a group of keys
// "msgs2.NNN.<suffix>". This is the one place that knows the key scheme and derives a message's
// tags from it.
#include "game/core/Records.hpp"
#include "game/i18n/I18n.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct MessageCatalogue {
    // "msgs2." + the id with at least three digits + "." + suffix.
    static std::string Key(int id, std::string_view suffix);

    // The reaction tags of a view count, cumulative from "react_100" up to "react_10k".
    static std::vector<std::string> ReactionTags(int total);
    // Exactly one of "re_sent_balanced", "re_sent_like", "re_sent_heart", "re_sent_angry".
    static std::string SentimentTag(int likes, int hearts, int angry);

    // The catalogue tags (one per line, empty ones kept), the reaction tags, then the sentiment.
    static std::vector<std::string> Tags(const I18n& table, int id);

    // What seeing the message does to each stat: "paranoia01" … "nut01", a missing key or one that
    // is not a number counting 0.
    static scoreData StatChanges(const I18n& table, int id);

    // The picture number ("01" … "10") of an outlet; "05" for an unknown one.
    static std::string MediumPicture(std::string_view medium);
};

} // namespace game
