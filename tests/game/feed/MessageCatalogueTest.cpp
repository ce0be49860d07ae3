/*
 * Checks how a message id becomes a filled record: the table key, the tags worked out from its
 * reaction counts, and the picture of its outlet. The first tests call MessageCatalogue's
 * functions directly with edge values. The LoadMessage tests then run a small catalogue through
 * TitleController, where the table's own tags come first, the reaction tags next and the sentiment
 * tag last.
 */
#include "game/core/TitleController.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace game;
using Tags = std::vector<std::string>;

TEST(MessageCatalogue, KeysUseAtLeastThreeDigits) {
    EXPECT_EQ(MessageCatalogue::Key(1, "tags"), "msgs2.001.tags");
    EXPECT_EQ(MessageCatalogue::Key(42, "total"), "msgs2.042.total");
    EXPECT_EQ(MessageCatalogue::Key(140, "text"), "msgs2.140.text");
    EXPECT_EQ(MessageCatalogue::Key(900, "headline"), "msgs2.900.headline");
}

TEST(MessageCatalogue, ReactionTagsAreCumulative) {
    struct Case {
        int total;
        size_t count;
    };
    // Most limits are tried from both sides, such as 499 and 500. A total keeps the tags of the
    // lower limits too: 2500 gives react_100, react_500, react_1k and react_2k.
    const Case cases[] = {{-1, 0}, {0, 0}, {99, 0}, {100, 1}, {499, 1}, {500, 2}, {999, 2}, {1000, 3},
                          {2500, 4}, {4999, 4}, {5000, 5}, {9999, 5}, {10000, 6}, {2000000, 6}};
    const Tags all{"react_100", "react_500", "react_1k", "react_2k", "react_5k", "react_10k"};
    for (const auto& c : cases) {
        // The expected tags are the first `count` entries of `all`, so their order is checked as
        // well.
        EXPECT_EQ(MessageCatalogue::ReactionTags(c.total), Tags(all.begin(), all.begin() + static_cast<long>(c.count)))
            << c.total;
    }
}

TEST(MessageCatalogue, SentimentComparesInSinglePrecision) {
    struct Case {
        int likes, hearts, angry;
        std::string_view tag;
    };
    // S is likes plus hearts and A is angry. When S is above A, the message is liked or loved if A
    // × 1.1 is at most S; otherwise angry wins if S × 1.1 is at most A. What fits neither is
    // balanced: for 0, 100 and 109, 100 × 1.1 = 110 is more than 109. The arithmetic has to stay
    // in float, or the exact ties below change sides.
    const Case cases[] = {
        {5, 5, 9, "re_sent_heart"},     // 9 × 1.1 ≤ 10: likes against hearts, a tie gives heart
        {6, 4, 9, "re_sent_like"},
        {4, 6, 9, "re_sent_heart"},
        {5, 5, 10, "re_sent_balanced"}, // S ≤ A and 10 × 1.1 > 10
        {0, 0, 0, "re_sent_angry"},     // no reactions at all
        {0, 0, 1, "re_sent_angry"},
        {1, 0, 0, "re_sent_like"},
        {11, 0, 10, "re_sent_like"},     // 10 × 1.1f rounds to exactly 11
        {12, 0, 11, "re_sent_balanced"}, // 11 × 1.1f is above 12
        {55, 0, 50, "re_sent_like"},     // 50 × 1.1f is exactly 55 in single precision (not in double)
        {50, 0, 55, "re_sent_angry"},    // likewise from the angry side
        {0, 100, 111, "re_sent_angry"},
        {0, 100, 109, "re_sent_balanced"},
        {0, 100, 110, "re_sent_angry"}, // 100 × 1.1f is exactly 110
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageCatalogue::SentimentTag(c.likes, c.hearts, c.angry), c.tag)
            << c.likes << " " << c.hearts << " " << c.angry;
    }
}

TEST(MessageCatalogue, OutletPictures) {
    EXPECT_EQ(MessageCatalogue::MediumPicture("AboutLife"), "01");
    EXPECT_EQ(MessageCatalogue::MediumPicture("HealthNut Online"), "03");
    EXPECT_EQ(MessageCatalogue::MediumPicture("FanWorld"), "10");
    EXPECT_EQ(MessageCatalogue::MediumPicture("@radFood"), "05");
    // Names are matched with their case: this one does not get the "01" of "AboutLife" but "05",
    // the same as an empty name.
    EXPECT_EQ(MessageCatalogue::MediumPicture("aboutlife"), "05");
    EXPECT_EQ(MessageCatalogue::MediumPicture(""), "05");
}

namespace {

engine::Resources catalogue(const test::TempFolder& folder) {
    // In a raw string \n stays two characters, so it is the JSON parser that turns it into the
    // line feed between tags. The entries mix counts as text, counts as numbers and missing keys
    // on purpose.
    folder.write("I18n/en.json", R"({"msgs2": {
        "001": {"tags": "sub_chick\nsource_my_town", "total": "2500", "likes": "10", "hearts": "3", "angry": "1"},
        "002": {"tags": "sub_nature\n", "total": "", "likes": "x", "hearts": " 4 ", "angry": "2"},
        "003": {"total": 100, "likes": 1, "hearts": 1, "angry": 9},
        "140": {"tags": "a", "total": "10000"}
    }})");
    return engine::Resources({folder.path()});
}

} // namespace

TEST(LoadMessage, FillsTheRecordWithCatalogueReactionAndSentimentTags) {
    test::TempFolder data, assets;
    I18n i18n(catalogue(assets));
    TitleController controller(engine::Storage(data.path()), i18n);
    controller.messages.push_back(std::make_shared<messageData>()); // the placeholder

    struct Case {
        int id;
        Tags tags;
    };
    // Message 1 has 10 + 3 = 13 against 1 angry, and more likes than hearts. In message 2 the "x"
    // counts 0 and " 4 " is read as 4 in spite of its spaces, so hearts win against 2 angry.
    // Message 140 has no counts, and 0 against 0 is angry.
    const Case cases[] = {
        {1, {"sub_chick", "source_my_town", "react_100", "react_500", "react_1k", "react_2k", "re_sent_like"}},
        // A trailing line feed leaves an empty tag; an empty total gives no reaction tag; a count that
        // is no number counts 0.
        {2, {"sub_nature", "", "re_sent_heart"}},
        // Numbers written as numbers read the same; an absent tags key is one tag nothing matches.
        {3, {"INVALID KEY msgs2.003.tags", "react_100", "re_sent_angry"}},
        {140, {"a", "react_100", "react_500", "react_1k", "react_2k", "react_5k", "react_10k", "re_sent_angry"}},
        // No catalogue entry at all: an invalid total counts as 0 views.
        {77, {"INVALID KEY msgs2.077.tags", "re_sent_angry"}},
    };
    for (const auto& c : cases) {
        // The index just past the end, which makes the load append. It is taken anew for each case
        // because the list grows by one each time.
        int index = static_cast<int>(controller.messages.size());
        controller.LoadMessage(index, c.id);
        ASSERT_EQ(controller.messages.size(), static_cast<size_t>(index) + 1);
        const auto& message = *controller.messages.back();
        EXPECT_EQ(message.id, c.id);
        EXPECT_EQ(message.tags, c.tags) << c.id;
        EXPECT_TRUE(message.score.empty());
        EXPECT_FALSE(message.hidden);
    }
}

TEST(LoadMessage, AnIndexOutsideTheFeedIsLoggedNotWritten) {
    test::TempFolder data, assets;
    I18n i18n(catalogue(assets));
    TitleController controller(engine::Storage(data.path()), i18n);
    // Index 5 lies beyond the end of the list. The list must neither grow to reach it nor have its
    // placeholder overwritten.
    controller.LoadMessage(5, 1);
    ASSERT_EQ(controller.messages.size(), 1u);
    EXPECT_EQ(controller.messages[0]->id, 0);
    EXPECT_TRUE(controller.messages[0]->tags.empty());
}
