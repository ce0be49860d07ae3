// The feed and the laptop as a player meets them, through the whole game built in-process.
#include "engine/input/Focus.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/ScrollView.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/i18n/Services.hpp"
#include "game/feed/MessageFullTextModal.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/tutorial/TutorialMessageModal.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace {

using test::GameHarness;
using namespace game;

// Level 0 is passed where a test wants the feed without messages or sets the level itself; the
// default of 1 starts inside the first level with a batch on screen. Only the width varies, the
// height stays 1080.
GameHarness::Options at(const std::string& language, int width = 1920, int level = 1) {
    return GameHarness::Options().size(width, 1080).language(language).level(level);
}

// Opens the feed directly instead of swiping to it, then gives it 0.2 s to settle. Tests call it
// again to come back, since a finished round ends on another screen. The reference belongs to the
// harness's controller, so it must not be used after `game` is gone.
MessagesFilteringScreen& feedOf(GameHarness& game) {
    auto& feed = *game.controller().messagesFilteringScreen;
    feed.Activate(true, false);
    game.run(0.2f);
    return feed;
}

// Rounds run instantly until `loaded` messages are on screen.
void loadUntil(GameHarness& game, int loaded) {
    // Works in whole batches, so `loaded` is a minimum and the count can end above it when it is
    // no multiple of the batch size. From 4 messages with a batch of 4, a target of 16 takes three
    // rounds: 8, 12, 16. A target already reached runs nothing.
    MessageRounds& rounds = *game.controller().messagesFilteringScreen->rounds;
    while (game.controller().messagesLoadedCount < loaded) {
        rounds.LoadMessages(rounds.loadMessagesBatchSize, true);
        // Even an instant round needs frames to finish. The cap of 600 frames bounds the wait for
        // one round, after which the count decides whether another is started.
        for (int i = 0; i < 600 && rounds.roundRunning(); ++i) game.frame();
        // The warnings a round brings are read and closed, as a player does.
        game.run(0.6f);
        // A round can bring more than one warning, so up to three are closed. The 0.6 s after
        // Escape lets the closing finish before `Activated` is read again; an unset value counts
        // as closed.
        for (int i = 0; i < 3 && game.controller().warningModal->Activated.value_or(false); ++i) {
            game.key("Escape");
            game.run(0.6f);
        }
    }
}

// A saved filter with `tags`, switched on by its switch in the feed, as the player does.
void switchOnFilter(GameHarness& game, std::vector<std::string> tags, const std::string& name = "Scary views") {
    // The tags arrive by value and are moved in, so a caller can pass a reference into a live
    // message without that message losing its own tags.
    auto filter = std::make_shared<filterData>();
    filter->name = name;
    filter->tags = std::move(tags);
    filter->filterImageColorHexString = "#E9564B";
    TitleController& c = game.controller();
    c.filters.push_back(filter);
    auto& feed = *c.messagesFilteringScreen;
    // The filter must be in the controller's list before the refresh, which builds the feed's
    // entries from it. That makes `back()` the entry of the filter just added, also when earlier
    // filters exist.
    feed.RefreshFilterList();
    game.frame();
    game.tap(*feed.filterObjectsListMsgScreen.back()->find("switch"));
}

// What a player sees of a row.
struct RowLook {
    std::string name;
    bool boxShown, struck;
    std::string badge; // "" above the line
    // Compares all four fields, so whole lists of rows can be checked with one EXPECT_EQ.
    bool operator==(const RowLook&) const = default;
};
// GoogleTest prints values through this operator, so a failed comparison shows the row's state
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RowLook& r) {
    return out << "{" << r.name << " box " << r.boxShown << " struck " << r.struck << " badge '" << r.badge << "'}";
}
// Keeps the order of `rowParts()`, which is the order of loading and not the order on screen:
// index 0 stays the first message when later batches arrive.
std::vector<RowLook> looks(const MessagesFilteringScreen& feed) {
    std::vector<RowLook> all;
    for (const MessageRowParts& p : feed.rowParts()) {
        // `rfind` with position 0 matches only at the start, so a headline counts as struck only
        // when it opens with the tag. The badge's text is read only while its node is active, so
        // text left in a hidden badge comes out as "".
        all.push_back({p.row->name(), p.checkBox->node().activeInHierarchy(), p.headline->TemplateText().rfind("<s>", 0) == 0,
                       p.badgeNode->activeSelf() ? p.badge->TemplateText() : ""});
    }
    return all;
}
// Reads the names in sibling order, which is how the tests check what lies on top. Destroyed
// entries can still be among the children and are skipped, or old rows would count as shown.
std::vector<std::string> laptopEntries(GameHarness& game) {
    std::vector<std::string> names;
    for (const auto& child : game.controller().laptopScreen->messagesScroll->content->children()) {
        if (!child->isDestroyed()) names.push_back(child->name());
    }
    return names;
}
// `position` indexes the controller's message list and is neither a row index nor an id. In level
// 1 the first row shows position 1, so row r goes with position r + 1 in these tests. A position
// outside the list is not checked.
const std::vector<std::string>& tagsAt(GameHarness& game, int position) {
    return game.controller().messages[static_cast<size_t>(position)]->tags;
}

// Compares the number of boxes in the whole feed with the box of one chosen row. When one box is
// expected and the chosen row shows it, no other row can have one.
TEST(FeedScreenTest, AFilterOffersTheCheckBoxOfTheRowsItCatchesByTheRowIndexRule) {
    // Each row of the level's first batch is caught alone by a filter of all its tags; in level 5
    // the last batch (ids 1 to 4) can never be caught, while level 4's last batch can.
    struct Case {
        int level, loaded, row;
        bool everyRow;
        int boxes;
    };
    // The cases with `everyRow` use a filter without tags, which catches all rows. In level 4 with
    // 32 loaded this still gives 4 boxes and not 32, because only the newest batch offers them; in
    // level 5 the same batch gives 0.
    const Case cases[] = {{1, 4, 0, false, 1}, {1, 4, 3, false, 1}, {3, 4, 2, false, 1},
                          {4, 32, 31, true, 4}, {5, 32, 31, true, 0}};
    for (const Case& k : cases) {
        // A fresh game for each case, so filters and loaded rows of one level cannot add boxes to
        // the next.
        GameHarness game(at("en", 1920, k.level));
        auto& feed = feedOf(game);
        loadUntil(game, k.loaded);
        if (game.controller().gameOverSwipeBlock) {
            // The last batch comes with the week's end: its dialog is put away to look at the feed.
            for (auto* ending : {game.controller().gameOverModalWin.get(), game.controller().gameOverModalFail.get()}) {
                ending->Deactivate(true);
            }
        }
        feed.Activate(true, false);
        // The row's `messageID` is used as a position in the message list. The id a player sees
        // comes from the record found there, which is why the name check below goes through
        // `messages[position]->id`.
        const int position = feed.rounds->rows[static_cast<size_t>(k.row)].messageID;
        switchOnFilter(game, k.everyRow ? std::vector<std::string>{} : tagsAt(game, position));
        int boxes = 0;
        for (const RowLook& look : looks(feed)) boxes += look.boxShown;
        EXPECT_EQ(boxes, k.boxes) << "level " << k.level << " row " << k.row;
        const MessageRowParts& row = feed.rowParts()[static_cast<size_t>(k.row)];
        EXPECT_EQ(row.row->name(), idName(game.controller().messages[static_cast<size_t>(position)]->id) + " message");
        EXPECT_EQ(row.checkBox->node().activeInHierarchy(), k.boxes > 0) << "level " << k.level << " row " << k.row;
    }
}

// Follows one withheld message through a round: unticked above the line, then locked below it, and
// missing from the laptop. The other three of its batch pass the line unlocked and do reach the
// laptop.
TEST(FeedScreenTest, AWithheldRowIsStruckAndLockedBelowTheLineAndTheSeenOnesGoToTheLaptopNewestOnTop) {
    GameHarness game;
    auto& feed = feedOf(game);
    // Position 1 is the message of row 0, so the filter gives that row a check box and the next
    // tap can untick it.
    switchOnFilter(game, tagsAt(game, 1));
    game.tap(feed.rowParts()[0].checkBox->button->node());
    EXPECT_EQ(looks(feed)[0], (RowLook{"01 message", true, true, ""})) << "unticked: struck through, the box kept";
    ASSERT_TRUE(game.click("loadButton"));
    // The round started by the button runs at its normal pace, unlike those of `loadUntil`, so it
    // gets 8 s to finish.
    game.run(8);
    ASSERT_EQ(game.controller().messagesLoadedCount, 8);
    const std::vector<RowLook> passed = {
        {"01 message", true, true, "$icon:lock02"},
        {"02 message", false, false, "$icon:unlock02"},
        {"03 message", false, false, "$icon:unlock02"},
        {"04 message", false, false, "$icon:unlock02"},
    };
    const std::vector<RowLook> all = looks(feed);
    // Rows 0 to 3 are the old batch, now below the line. Row 0 keeps its box and strike and gains
    // the lock; the rest never had a box and show the open lock.
    EXPECT_EQ(std::vector<RowLook>(all.begin(), all.begin() + 4), passed);
    for (size_t k = 4; k < all.size(); ++k) {
        EXPECT_EQ(all[k].badge, "") << "above the line: no badge | " << all[k];
        EXPECT_FALSE(all[k].struck) << all[k];
    }
    EXPECT_TRUE(game.controller().messages[1]->hidden);
    EXPECT_FALSE(feed.rowParts()[0].checkBox->button->IsInteractable()) << "a withheld row's box is frozen";
    // Message 01 was withheld and leaves no entry. The others stand in reverse order of loading
    // because the newest goes on top.
    EXPECT_EQ(laptopEntries(game), (std::vector<std::string>{"04 message", "03 message", "02 message"}));
    // The line lies between the new batch and the old one.
    EXPECT_EQ(feed.loadLine->siblingIndex(), feed.rowParts()[4].row->siblingIndex() + 2);
}

// Builds a feed holding the different row states, hands its data to a second game and expects the
// same rows and laptop entries from the restore. Rows 0 and 5 are withheld in two separate rounds,
// while the third filter only catches a row in the newest batch and leaves it ticked.
TEST(FeedScreenTest, ARestoredFeedLooksAsItDidWithItsTaggedAndWithheldRowsAndTheLaptopInOrder) {
    GameHarness played;
    auto& feed = feedOf(played);
    switchOnFilter(played, tagsAt(played, 1));
    played.tap(feed.rowParts()[0].checkBox->button->node());
    loadUntil(played, 8);
    switchOnFilter(played, tagsAt(played, 6), "Second");
    played.tap(feed.rowParts()[5].checkBox->button->node());
    loadUntil(played, 12);
    switchOnFilter(played, tagsAt(played, 10), "Third");
    // The looks are copied out before the second game exists. Both games then point to the same
    // message records, so a snapshot taken after the restore could already carry its changes.
    const std::vector<RowLook> before = looks(feed);
    const std::vector<std::string> laptopBefore = laptopEntries(played);

    // Starts without a level, so the rows found later come from the restore and not from a level's
    // own first batch.
    GameHarness restored(at("en", 1920, 0));
    TitleController& c = restored.controller();
    restored.game().NewGameStart(-1);
    c.level = 1;
    c.levelDay = played.controller().levelDay;
    c.messages = played.controller().messages;
    c.filters = played.controller().filters;
    c.blogPosts = played.controller().blogPosts;
    auto& again = feedOf(restored);
    // The feed is opened and its filter entries are built from the copied filters first; the rows
    // are restored after that.
    again.RefreshFilterList();
    again.rounds->RestoreMessagesOnGameContinue();
    restored.run(0.5f);
    EXPECT_EQ(looks(again), before);
    EXPECT_EQ(laptopEntries(restored), laptopBefore);
    // The count was not copied over with the other data, so 12 shows that the restore worked it
    // out from the messages.
    EXPECT_EQ(c.messagesLoadedCount, 12);
}

// The same pop-up is opened twice, closed once by its button and once by Escape. Both passes leave
// it scrolled to the end, so the second opening also proves that the scroll position is reset to
// the top.
TEST(FeedScreenTest, TheFullTextOpensFromItsRowScrollsByKeysAndClosesByButtonAndEscape) {
    GameHarness game;
    auto& feed = feedOf(game);
    MessageFullTextModal& popUp = *feed.fullTextPopUp;
    struct Case {
        const char* close;
    };
    for (const Case& k : {Case{"button"}, Case{"Escape"}}) {
        game.tap(*feed.rowParts()[2].row->find("card"));
        game.run(0.6f);
        ASSERT_TRUE(popUp.Activated.value_or(false)) << k.close;
        // Row 2 holds the third message, so the key is its id padded to three digits. The key
        // picks the headline that is checked next.
        EXPECT_EQ(popUp.contextKey, "003");
        EXPECT_EQ(popUp.headerText->TemplateText(), "<b>" + game::Services::i18n().GetSafe("msgs2.003.headline") + "</b>");
        EXPECT_EQ(popUp.articleImage->path.rfind("Images/filtering/big/", 0), 0u);
        EXPECT_EQ(popUp.contentScroll->normalizedPosition(), 1) << "opens at the top";
        {
            // The capture lives only in this block, so the line it finds comes from this swipe.
            // The pop-up must hold the screen in place while it is open.
            test::LogCapture log;
            ASSERT_TRUE(game.swipe("left"));
            EXPECT_TRUE(log.has(" = FULL TEXT POPUP ACTIVE = NO SCREEN SWAP!"));
        }
        // A body longer than the window scrolls by keys.
        popUp.messageText->TemplateText(std::string(3000, 'w') + " end");
        // The replaced text needs frames to be laid out before the content is taller than the
        // window; End has nothing to scroll until then. A normalized position of 1 is the top and
        // 0 the bottom.
        game.run(0.1f);
        ASSERT_TRUE(game.key("End"));
        EXPECT_FLOAT_EQ(popUp.contentScroll->normalizedPosition(), 0) << k.close;
        ASSERT_TRUE(game.key("Home"));
        EXPECT_FLOAT_EQ(popUp.contentScroll->normalizedPosition(), 1) << k.close;
        ASSERT_TRUE(game.key("End"));
        // Turned into a `std::string` so the characters are compared; `==` on two `const char*`
        // would compare addresses.
        if (std::string(k.close) == "button") ASSERT_TRUE(game.click("fullTextPopUpClose"));
        else ASSERT_TRUE(game.key("Escape"));
        game.run(0.6f);
        EXPECT_FALSE(popUp.Activated.value_or(true)) << k.close;
        EXPECT_TRUE(feed.activatedInspectorInfo) << "Escape closed the pop-up, not the screen";
    }
}

// Checks the feed in the middle of a round, where loading again, leaving the screen and opening a
// half-arrived row must all be held back, and then that the button is released after the round.
TEST(FeedScreenTest, ARoundInProgressHoldsTheFeedAndItsLoadButton) {
    GameHarness game;
    auto& feed = feedOf(game);
    ASSERT_TRUE(game.click("loadButton"));
    // Long enough for the round to be under way and too short for it to end; the assertion after
    // it guards this timing.
    game.run(1.5f);
    ASSERT_TRUE(feed.roundLoading());
    EXPECT_FALSE(feed.loadButton->IsInteractable());
    {
        test::LogCapture log;
        ASSERT_TRUE(game.key("Right"));
        EXPECT_TRUE(log.has(" = MESSAGES LOADING ACTIVE = NO SCREEN SWAP!"));
    }
    {
        // A row still fading in is pressed (found by a random player): it waits to arrive, quietly.
        auto arriving = [&] {
            // A row that has not arrived yet has a negative `messageID`. The result is its index,
            // valid for `rowParts()` too, or -1 when there is no such row at the moment.
            const auto& rows = feed.rounds->rows;
            auto row = std::find_if(rows.begin(), rows.end(), [](const FeedRow& r) { return r.messageID < 0; });
            return row == rows.end() ? -1 : int(row - rows.begin());
        };
        for (int i = 0; i < 600 && arriving() < 0; ++i) game.frame();
        ASSERT_GE(arriving(), 0);
        test::LogCapture log;
        game.tap(*feed.rowParts()[size_t(arriving())].row->find("card"));
        // The message after `<<` is evaluated only when the check fails, so `front()` is not
        // called on an empty list.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_FALSE(feed.fullTextPopUp->Activated.value_or(false));
    }
    game.run(8);
    EXPECT_FALSE(feed.roundLoading());
    // The round ends in Hugo's room; its warning read, back in the feed the next round can be loaded.
    EXPECT_TRUE(game.controller().littleHumanScreen->activatedInspectorInfo);
    while (game.controller().warningModal->Activated.value_or(false)) {
        ASSERT_TRUE(game.key("Escape"));
        game.run(0.6f);
    }
    ASSERT_TRUE(game.key("Left"));
    game.run(0.6f);
    EXPECT_TRUE(feed.loadButton->IsInteractable());
}

// Checks the laptop's list against the message records and the text table, then opens one entry
// and refills its pop-up for all the others.
TEST(FeedScreenTest, TheLaptopShowsEachEntrysOutletReactionAndCommentAndOpensItsFullText) {
    GameHarness game;
    feedOf(game);
    loadUntil(game, 16);
    LaptopScreen& laptop = *game.controller().laptopScreen;
    // Every message seen (below the line, not withheld) and every blog post, one entry each.
    size_t seen = 0;
    for (const auto& record : game.controller().messages) seen += record->pastVisibleLine && !record->hidden;
    // 16 messages are loaded and the newest batch of 4 is still above the line, which leaves 12.
    // Nothing was withheld here, so `hidden` takes none away.
    ASSERT_EQ(seen, 12u);
    ASSERT_FALSE(game.controller().blogPosts.empty()) << "the week brings a blog post by day 4";
    EXPECT_EQ(laptop.messageLists.size(), seen + game.controller().blogPosts.size());
    const I18n& table = game::Services::i18n();
    for (const LaptopMessageObjectsHandle& entry : laptop.messageLists) {
        const int id = entry.messageID;
        // Ids from 900 up belong to blog posts. They have no reaction to look up, so the remaining
        // checks are skipped for them.
        if (id >= 900) {
            EXPECT_EQ(entry.emoteImage.get(), nullptr) << "a blog post has no reaction";
            continue;
        }
        EXPECT_EQ(entry.emoteImage->path, LaptopScreen::EmotePicture(table.GetSafe(MessageCatalogue::Key(id, "react01")))) << id;
        EXPECT_EQ(entry.comment01Text.get() != nullptr, !table.GetSafe(MessageCatalogue::Key(id, "comment01")).empty()) << id;
    }
    laptop.Activate(true, false);
    game.run(0.2f);
    game.tap(*laptop.messageLists.back().entry);
    game.run(0.6f);
    ASSERT_TRUE(laptop.fullTextOpen());
    EXPECT_EQ(laptop.fullTextPopUp->contextKey, idKey(laptop.messageLists.back().messageID));
    EXPECT_EQ(laptop.fullTextPopUp->articleImage->path.rfind("Images/laptop/big/", 0), 0u);
    // The comments block shows only for an entry with a comment (a blog post has none).
    for (const LaptopMessageObjectsHandle& entry : laptop.messageLists) {
        // Fills the open pop-up directly instead of closing it and tapping the next entry. Going
        // through entries with and without comments in one pop-up shows that the block is switched
        // both ways and not left over from the entry before.
        laptop.fullTextPopUp->SetupMessage(idKey(entry.messageID), true, 1);
        // A missing key and an empty text both count as no comment, so blog posts need no separate
        // case here.
        const bool commented = !table.Get(MessageCatalogue::Key(entry.messageID, "comment01")).value_or("").empty();
        EXPECT_EQ(laptop.fullTextPopUp->CommentsText->node().activeSelf(), commented) << entry.messageID;
        EXPECT_EQ(laptop.fullTextPopUp->CommentsHeadlineText->node().activeSelf(), commented) << entry.messageID;
    }
}

TEST(FeedScreenTest, TheNavigationButtonsMoveAsSwipesDoAndTheTutorialButtonAsksOrRepeatsTheObjective) {
    GameHarness game;
    feedOf(game);
    struct Move {
        const char* button;
        const char* logged;
    };
    for (const Move& m : {Move{"feedExitButton", " = SWIPE LEFT"}, Move{"feedCodingButton", " = SWIPE RIGHT"}}) {
        // A navigation button leaves the feed, so it is opened again before the next one. The
        // capture starts after that, so it holds only what the click logs.
        feedOf(game);
        test::LogCapture log;
        ASSERT_TRUE(game.click(m.button));
        EXPECT_TRUE(log.has(m.logged)) << m.button;
    }
    feedOf(game);
    game.run(0.6f);
    struct Step {
        int step;
        bool asks;
    };
    // At step 5 the button asks through the message modal; at 12, 18 and 20 it shows the
    // objective's page again. Step 20 has the page key "20a", the others use the plain number.
    for (const Step& k : {Step{5, true}, Step{12, false}, Step{18, false}, Step{20, false}}) {
        TitleController& c = game.controller();
        c.tutorialStep = k.step;
        // Cleared before the click, so a true value afterwards was set by this click and not left
        // from the previous step.
        c.tutorialObjectiveModalOnly = false;
        ASSERT_TRUE(game.click("feedTutorialButton"));
        game.run(0.6f);
        EXPECT_EQ(c.messageModal->Activated.value_or(false), k.asks) << "step " << k.step;
        EXPECT_EQ(c.tutorialObjectiveModalOnly, !k.asks) << "step " << k.step;
        if (k.asks) {
            EXPECT_EQ(c.messageModal->contextKey, "filteringTutorial");
        } else {
            EXPECT_TRUE(c.tutorialMessageModal->Activated.value_or(false)) << "the objective's page, step " << k.step;
            EXPECT_EQ(c.tutorialMessageModal->contextKey, k.step == 20 ? "20a" : std::to_string(k.step));
        }
        ASSERT_TRUE(game.key("Escape"));
        game.run(0.6f);
        EXPECT_FALSE(c.tutorialObjectiveModalOnly) << "Escape closed the reminder";
    }
    game.controller().laptopScreen->Activate(true, false);
    game.run(0.2f);
    {
        test::LogCapture log;
        ASSERT_TRUE(game.click("laptopExitButton"));
        EXPECT_TRUE(log.has(" = SWIPE RIGHT"));
    }
    game.run(0.6f);
    game.controller().laptopScreen->Activate(true, false);
    game.run(0.2f);
    ASSERT_TRUE(game.click("laptopTutorialButton"));
    game.run(0.6f);
    EXPECT_TRUE(game.controller().messageModalWhite->Activated.value_or(false));
    EXPECT_EQ(game.controller().messageModalWhite->contextKey, "laptopTutorial");
}

// Walks the keyboard focus through the feed and checks, whenever it lands on a row's card, that
// the list has scrolled the card into view.
TEST(FeedScreenTest, TabReachesEveryRowAndTheFeedScrollsToTheFocusedOne) {
    GameHarness game;
    auto& feed = feedOf(game);
    loadUntil(game, 16);
    feedOf(game);
    switchOnFilter(game, {"react_100"});
    engine::Node& viewport = *feed.feedScroll->content->parent();
    engine::Vec2 view[4];
    int rowsReached = 0;
    // The limit is well above 16 because the buttons, switches and check boxes take presses too;
    // these stops are skipped by the name test below.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(game.key("Tab"));
        game.frame();
        const engine::FocusStop* stop = game.app().input().focusedStop();
        ASSERT_NE(stop, nullptr);
        const engine::Node* card = &stop->node();
        if (card->name() != "card") continue;
        ++rowsReached;
        // Corner 1 is a top corner and corner 0 a bottom one. One pixel of slack absorbs rounding:
        // with the window's top at 200, a card starting at 199.5 passes and one at 198 fails.
        viewport.worldCorners(view);
        engine::Vec2 c[4];
        card->worldCorners(c);
        // Window pixels, y down: the card lies within the list's window.
        EXPECT_GE(c[1].y, view[1].y - 1) << card->parent()->name();
        EXPECT_LE(c[0].y, view[0].y + 1) << card->parent()->name();
    }
    EXPECT_GE(rowsReached, 16) << "every row's card is a stop";
}

// Each language and size: the empty feed, the feed mid-level with caught, withheld and passed
// rows, and a full text.
TEST(FeedScreenTest, ScreenshotsOfTheFeed) {
    // Checks only that pictures are produced and not what they show; the files are for looking at.
    // The suffix, such as "-hu-2340", keeps the variants from overwriting each other.
    for (const char* language : {"en", "hu"}) {
        for (int width : {1920, 2340}) {
            const std::string suffix = std::string("-") + language + "-" + std::to_string(width);
            {
                GameHarness empty(at(language, width, 0));
                feedOf(empty);
                EXPECT_FALSE(empty.screenshot("feed-empty" + suffix).empty());
            }
            GameHarness game(at(language, width));
            auto& feed = feedOf(game);
            // Position 2 belongs to row 1, which is unticked before the next round, so it ends up
            // withheld below the line.
            switchOnFilter(game, tagsAt(game, 2));
            game.tap(feed.rowParts()[1].checkBox->button->node());
            loadUntil(game, 8);
            switchOnFilter(game, {"react_100"}, language == std::string("hu") ? "Sok megtekintés" : "Many views");
            game.tap(feed.rowParts()[5].checkBox->button->node());
            game.run(1);
            EXPECT_FALSE(game.screenshot("feed-mid-level" + suffix).empty());
            ASSERT_TRUE(game.key("End"));
            game.run(0.2f);
            EXPECT_FALSE(game.screenshot("feed-below-the-line" + suffix).empty());
            ASSERT_TRUE(game.key("Home"));
            game.tap(*feed.rowParts()[5].row->find("card"));
            game.run(1);
            EXPECT_FALSE(game.screenshot("feed-full-text" + suffix).empty());
        }
    }
}

// The laptop with seen messages and a comment, and an entry's full text.
TEST(FeedScreenTest, ScreenshotsOfTheLaptop) {
    // With 16 loaded, the newest batch stays in the feed and the earlier ones fill the laptop, so
    // the list has entries and `back()` is there to tap.
    for (const char* language : {"en", "hu"}) {
        for (int width : {1920, 2340}) {
            const std::string suffix = std::string("-") + language + "-" + std::to_string(width);
            GameHarness game(at(language, width));
            feedOf(game);
            loadUntil(game, 16);
            LaptopScreen& laptop = *game.controller().laptopScreen;
            laptop.Activate(true, false);
            game.run(1);
            EXPECT_FALSE(game.screenshot("laptop" + suffix).empty());
            game.tap(*laptop.messageLists.back().entry);
            game.run(1);
            EXPECT_FALSE(game.screenshot("laptop-full-text" + suffix).empty());
        }
    }
}

} // namespace
