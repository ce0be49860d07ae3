// Hugo's room and the ending of a week, played through the whole game as a player sees them.
#include "engine/render/Image.hpp"
#include "game/dialogs/WarningModal.hpp"
#include "game/feed/MessageCatalogue.hpp"
#include "game/laptop/LaptopScreen.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/levels/GameOverModal.hpp"
#include "game/levels/HugosWeekPage.hpp"
#include "game/levels/MotherOfHensModal.hpp"
#include "game/room/ChickenPet.hpp"
#include "game/room/LittleHumanScreen.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using test::GameHarness;

// The suffix names the screenshots and leaves the height out, so two looks with the same width and
// language would share a file name. The four in kLooks differ in width or language, for example
// "1920-en" and "2340-hu".
struct Look {
    int width, height;
    const char* language;
    std::string suffix() const { return std::to_string(width) + "-" + language; }
    GameHarness::Options options(std::string settingsFile = "") const {
        return GameHarness::Options().size(width, height).language(language).settingsFile(std::move(settingsFile));
    }
};
// Both widths share the height 1080, giving a 16:9 and a longer 19.5:9 screen, each in both
// languages. The 1920 "en" entry must stay: the week-ending test compares against exactly that
// width and language to run its longer second half.
const Look kLooks[] = {{1920, 1080, "en"}, {2340, 1080, "en"}, {1920, 1080, "hu"}, {2340, 1080, "hu"}};

// Dereferences the controller's screen pointer directly, so call it only once the game has been
// checked with ok().
game::LittleHumanScreen& roomOf(GameHarness& game) { return *game.controller().littleHumanScreen; }

// The room pictures the screen draws: the images under "roomLayers" that are switched on.
std::set<std::string> drawnPictures(GameHarness& game) {
    // Without a "roomLayers" node the result is an empty set, so a comparison with expected
    // pictures fails instead of crashing. Being a set, it also hides draw order and counts a path
    // used by two images once.
    std::set<std::string> drawn;
    engine::Node* layers = game.find("roomLayers");
    if (!layers) return drawn;
    std::vector<engine::Node*> stack{layers};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        // Only the image component's own switch is tested, not whether its node is active, so a
        // layer hidden by deactivating its node would still be counted here.
        if (auto* image = n->getComponent<engine::Image>(); image && image->enabled()) drawn.insert(image->path);
        for (const auto& child : n->children()) stack.push_back(child.get());
    }
    return drawn;
}

// Turns the short layer names used in the tests into the path an Image holds: "5/0" becomes
// "Images/little human/room/5/0". The comparison is by exact string, so the prefix has to follow
// any move of the pictures.
std::string picture(const std::string& layer) { return "Images/little human/room/" + layer; }

// A week as the rounds record it, from level 1's posts: four a day, the first of each day withheld.
game::HugosWeek playedWeek(GameHarness& game, int days) {
    game::TitleController& c = game.controller();
    // The list must not be empty, because its size is the divisor that wraps the post index below.
    const std::vector<int>& ids = c.levelMessageIds(1);
    game::HugosWeek week;
    // Day 1 is recorded without posts, seen or withheld, and with zero stats; the loop therefore
    // starts at day 2. With days = 8 the week has eight entries, seven of them with posts.
    week.days.push_back({1, {}, 0, 0, {}});
    game::scoreData score;
    for (int d = 2; d <= days; ++d) {
        game::WeekDay day{d, {}, 0, 0, {}};
        for (int k = 0; k < 4; ++k) {
            // Walks through the level's posts in order, four a day: day 2 takes indices 0 to 3,
            // day 3 takes 4 to 7, day 8 takes 24 to 27. A list shorter than that starts over from
            // its beginning.
            int id = ids[static_cast<size_t>(((d - 2) * 4 + k) % ids.size())];
            // The withheld post is only counted: it gets no entry in seenPosts and leaves the
            // stats alone. Each day from the second on thus ends with withheld 1 and seen 3, which
            // the chart test relies on.
            if (k == 0) {
                day.withheld += 1;
                continue;
            }
            game::scoreData change = game::MessageCatalogue::StatChanges(c.i18n(), id);
            day.seenPosts.push_back({id, change});
            day.seen += 1;
            // Goes over the six stats through member pointers. The clamp at zero comes after each
            // post and not once a day, so order matters: a stat of 1 changed by -2 and then +1
            // ends at 1, where adding everything up first would give 0.
            for (int game::scoreData::*stat : {&game::scoreData::paranoia, &game::scoreData::good, &game::scoreData::food,
                                               &game::scoreData::danger, &game::scoreData::veg, &game::scoreData::nut}) {
                score.*stat = std::max(0, score.*stat + change.*stat);
            }
        }
        // The score lives outside the day loop, so each day stores the running total up to its
        // evening, not that day's change alone.
        day.score = score;
        week.days.push_back(day);
    }
    return week;
}

// Ends the week with the stats given, as the last round's game-state update does.
void endWeek(GameHarness& game, int day, game::scoreData score) {
    // The wait that follows is capped at 2000 frames, so a round that does not finish loading
    // makes the test go on and fail rather than hang.
    game::TitleController& c = game.controller();
    // The level's first round, which the feed starts with the level, is over first.
    for (int i = 0; i < 2000 && c.messagesFilteringScreen->roundLoading(); ++i) game.frame();
    c.warningModal->Deactivate(true); // and its warning read
    c.hugosWeek = playedWeek(game, day);
    c.levelDay = day;
    // The final stats come from the argument and not from the recorded week's running totals, so
    // the two need not agree. Day, stats and week all have to be in place before UpdateGameState,
    // which judges the ending from the controller's state.
    c.score = score;
    c.UpdateGameState();
}

TEST(RoomScreenTest, TheRoomOpensTheLevelWithItsButtonsBesideIt) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.suffix());
        // Size and language are options of the harness's construction, so each look needs a game
        // of its own.
        GameHarness game(look.options());
        ASSERT_TRUE(game.ok());
        game.run(0.5f);
        game::LittleHumanScreen& room = roomOf(game);
        EXPECT_TRUE(room.activatedInspectorInfo);
        // The fresh room: furniture, the sunny window, the hen portrait, books, mountains, plain Hugo, the plant.
        EXPECT_EQ(drawnPictures(game), (std::set<std::string>{picture("5/0"), picture("0/0"), picture("1/0"), picture("3/0"),
                                                               picture("4/0"), picture("6/0"), picture("7/0")}));
        for (const char* button : {"codingScreenButton", "messagesScreenButton", "laptopScreenButton", "codexButton", "daysCounter"}) {
            engine::Node* node = game.find(button);
            ASSERT_TRUE(node) << button;
            // On screen, in window pixels.
            engine::Rect r = node->rect().rect;
            // Two opposite corners are carried into window pixels and then ordered with min and
            // max, because the transform may flip an axis. Only the horizontal extent is checked:
            // a wider or narrower screen is what could push these buttons off the side.
            engine::Vec2 low = node->world().apply({r.x, r.y}), high = node->world().apply({r.x + r.w, r.y + r.h});
            EXPECT_GE(std::min(low.x, high.x), 0) << button;
            EXPECT_LE(std::max(low.x, high.x), float(look.width)) << button;
        }
        EXPECT_FALSE(game.screenshot("room-start-" + look.suffix()).empty());
    }
}

TEST(RoomScreenTest, TheRoomShowsWhatTheStatsAndTriggersDid) {
    struct Case {
        const char* name;
        int day;
        game::scoreData score;
        std::vector<std::string> shown, hidden;
    };
    // scoreData: paranoia, good, food, danger, veg, nut
    const Case cases[] = {
        {"fear", 3, {5, 0, 0, 0, 0, 0}, {"0/5", "1/5", "3/5", "7/5/2", "7/6/0", "6/5/0"}, {"0/0", "1/0", "6/0"}},
        {"kindness", 3, {0, 7, 0, 0, 0, 0}, {"1/3", "3/3", "6/3/1"}, {"1/0", "3/0", "6/0"}},
        {"danger", 4, {0, 0, 0, 4, 0, 0}, {"0/1", "1/1", "7/1", "6/1/0"}, {"0/0", "6/0"}},
        {"health", 2, {0, 0, 0, 0, 0, 2}, {"1/6", "2/2", "6/6/0"}, {"1/0", "6/0"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameHarness game;
        ASSERT_TRUE(game.ok());
        game::TitleController& c = game.controller();
        // No round is played here: day and stats are written straight into the controller,
        // UpdateGameState derives the room from them, and one frame runs before the images are
        // read.
        c.levelDay = k.day;
        c.score = k.score;
        c.UpdateGameState();
        game.frame();
        std::set<std::string> drawn = drawnPictures(game);
        for (const auto& layer : k.shown) EXPECT_TRUE(drawn.count(picture(layer))) << layer;
        for (const auto& layer : k.hidden) EXPECT_FALSE(drawn.count(picture(layer))) << layer;
        // Exactly what the model shows is drawn.
        std::set<std::string> modelled;
        for (const game::RoomLayer* layer : roomOf(game).roomLayers.pictures()) {
            if (layer->visible) modelled.insert(layer->picture);
        }
        // The shown and hidden lists only sample a few layers. This compares the whole set both
        // ways, so a picture drawn without its model layer being visible fails, as does a visible
        // layer that is not drawn.
        EXPECT_EQ(drawn, modelled);
        if (std::string(k.name) == "kindness") {
            // Hugo's second kindness stage brings out two of his three friends.
            for (int i = 1; i <= 3; ++i) {
                // Friends 1 and 2 must be active and friend 3 not. The result of find is
                // dereferenced at once, so all three nodes have to exist, the inactive one
                // included.
                EXPECT_EQ(game.find("friend-" + std::to_string(i))->activeInHierarchy(), i <= 2) << i;
            }
        }
    }
    // A mixed set of stats, with several raised at once, is drawn in every look. This half only
    // asks that a screenshot is written; which layers belong to which stat is settled by the cases
    // above.
    for (const Look& look : kLooks) {
        GameHarness game(look.options());
        ASSERT_TRUE(game.ok());
        game.controller().levelDay = 3;
        game.controller().score = {4, 5, 0, 3, 4, 2};
        game.controller().UpdateGameState();
        game.run(0.5f);
        EXPECT_FALSE(game.screenshot("room-changed-" + look.suffix()).empty());
    }
}

TEST(RoomScreenTest, TheSavedLookRestoresTheSameRoomPicture) {
    GameHarness played;
    ASSERT_TRUE(played.ok());
    played.controller().levelDay = 2;
    played.controller().score = {3, 4, 0, 3, 4, 3};
    played.controller().UpdateGameState();
    const std::vector<bool> look = played.controller().roomLayersVisibilityList;
    ASSERT_EQ(look, roomOf(played).roomLayers.GetHugoRoomLayersVisbilityList());
    // Guards against an empty proof: if the update had left the room at its default layers,
    // restoring the list would show nothing.
    ASSERT_NE(look, game::RoomLayers().GetHugoRoomLayersVisbilityList()) << "the update changed the room";

    GameHarness restored;
    ASSERT_TRUE(restored.ok());
    // Only the visibility list is handed over. Day and stats of the restored game stay as they
    // were, so an equal picture shows that the list alone is enough to rebuild the room.
    roomOf(restored).roomLayers.SetHugoRoomLayersVisbility(look);
    EXPECT_EQ(drawnPictures(restored), drawnPictures(played));
    for (GameHarness* game : {&played, &restored}) {
        if (engine::Node* chicken = game->find("chicken")) chicken->setActive(false); // the pet moves on its own
        // The first round's warning, if the update brought one, is read.
        game->controller().warningModal->Deactivate(true);
        game->frame();
    }
    engine::SurfacePtr a = played.capture(), b = restored.capture();
    ASSERT_TRUE(a && b);
    // The loops below use the first surface's width and height for both, so buffers of different
    // size must stop the test before any pixel is read.
    ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            // The pitch is in bytes and the pointer steps in 32-bit pixels, hence the division by
            // 4: a 1920-pixel row without padding has a pitch of 7680, which is 1920 steps. Using
            // the pitch rather than the width keeps rows right when they are padded.
            const auto* pa = static_cast<const uint32_t*>(a->pixels) + y * a->pitch / 4 + x;
            const auto* pb = static_cast<const uint32_t*>(b->pixels) + y * b->pitch / 4 + x;
            if (*pa == *pb) continue;
            // The postfix increment compares the old count, so the position is stored for the
            // first differing pixel only, while the count goes on for the rest.
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    // A wrong layer changes thousands of pixels; a few may differ where two pictures' edges meet.
    EXPECT_LT(differing, 20) << "first at " << firstX << ", " << firstY;
}

TEST(RoomScreenTest, TheChickenAnswersATapAndTheButtonsKeysAndSwipesLeadAlongTheRow) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game.run(0.6f);
    game::ChickenPet& pet = *roomOf(game).chicken;
    ASSERT_TRUE(game.click("chickenButton"));
    EXPECT_TRUE(pet.reacting());
    EXPECT_EQ(pet.chickenReactionCounter, 1);
    ASSERT_TRUE(game.click("laptopScreenButton"));
    EXPECT_TRUE(roomOf(game).screenClickInProgress) << "swipes wait while the laptop comes in";
    game.run(0.6f);
    EXPECT_FALSE(roomOf(game).screenClickInProgress);
    EXPECT_FALSE(roomOf(game).activatedInspectorInfo);
    // Swipes and arrow keys run opposite ways: the finger moving right brings in the screen on the
    // left, here the room, while the Right key further down goes to the screen on the right, the
    // laptop.
    ASSERT_TRUE(game.swipe("right"));
    game.run(0.6f);
    EXPECT_TRUE(roomOf(game).activatedInspectorInfo) << "back from the laptop";
    ASSERT_TRUE(game.key("Right"));
    game.run(0.6f);
    EXPECT_TRUE(game.controller().laptopScreen->activatedInspectorInfo) << "on to the laptop by key";
    ASSERT_TRUE(game.key("Left"));
    game.run(0.6f);
    // The filters lie two screens to the left of the room, the feed one.
    game::TitleController& c = game.controller();
    const std::pair<const char*, game::SwitchableScreen*> buttons[] = {{"codingScreenButton", c.codingScreen.get()},
                                                                     {"messagesScreenButton", c.messagesFilteringScreen.get()}};
    for (auto [button, screen] : buttons) {
        ASSERT_TRUE(roomOf(game).activatedInspectorInfo) << button;
        ASSERT_TRUE(game.click(button));
        game.run(0.6f);
        EXPECT_TRUE(screen && screen->activatedInspectorInfo) << button;
        // Brings the room back directly instead of by swipes, since the two buttons lead to
        // screens at different distances. Without it the next turn of the loop would fail its
        // check that the room is active.
        roomOf(game).Activate(true, true);
        game.frame();
    }
}

// Each function key has one job in the room: F3 the frame-rate readout, F4 the stats panel.
TEST(RoomScreenTest, TheFunctionKeysEachToggleTheirOwnPanelInTheRoom) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game.run(0.6f);
    ASSERT_TRUE(roomOf(game).activatedInspectorInfo);
    engine::Node* fps = game.find("fpsCounter");
    engine::Node* stats = roomOf(game).scoreDebugPanel.get();
    ASSERT_TRUE(fps && stats);
    struct Case {
        const char* key;
        bool fpsShown, statsShown;
    };
    // The rows form one sequence, each starting from the state the last one left: F3 opens the
    // first panel, F4 adds the second, F3 closes the first alone, F4 closes the second. Reordering
    // them changes what each row must expect.
    const Case cases[] = {{"F3", true, false}, {"F4", true, true}, {"F3", false, true}, {"F4", false, false}};
    for (const Case& k : cases) {
        ASSERT_TRUE(game.key(k.key));
        EXPECT_EQ(fps->activeSelf(), k.fpsShown) << k.key;
        EXPECT_EQ(stats->activeSelf(), k.statsShown) << k.key;
    }
}

TEST(RoomScreenTest, AWeekEndsWithItsDialogAndTheRoomsScene) {
    struct Case {
        const char* name;
        int day;
        game::scoreData score;
        bool win;
        const char* header;
        const char* prop;
        const char* nextLevel; // "next_lvl" after the ending, from 1
    };
    // The win has good at 6, one past the 5 up to which only a plain win is given, and its other
    // stats low. The loss has paranoia at 6, which ends the week on day 5 before its days are
    // over.
    const Case cases[] = {
        {"win", 8, {1, 6, 1, 1, 1, 0}, true, "info.GOProChicken.header", "winPopcorn", "2"},
        {"loss", 5, {6, 1, 0, 0, 0, 0}, false, "info.GOParanoia.header", "failFeathers", "1"},
    };
    for (const Case& k : cases) {
        for (const Look& look : kLooks) {
            SCOPED_TRACE(std::string(k.name) + " " + look.suffix());
            GameHarness game(look.options());
            ASSERT_TRUE(game.ok());
            game::TitleController& c = game.controller();
            endWeek(game, k.day, k.score);
            EXPECT_TRUE(c.gameOverSwipeBlock);
            game.run(0.6f);
            game::GameOverModal& modal = *(k.win ? c.gameOverModalWin : c.gameOverModalFail);
            ASSERT_TRUE(modal.activated);
            EXPECT_FALSE((k.win ? c.gameOverModalFail : c.gameOverModalWin)->activated);
            EXPECT_NE(modal.messageText->text().find(c.i18n().GetSafe(k.header)), std::string::npos);
            EXPECT_NE(modal.messageText->text().find(k.win ? "<color=#BAFBFF>" : "<color=#2D060C>"), std::string::npos);
            EXPECT_EQ(c.NewSettings["next_lvl"], k.nextLevel);
            EXPECT_EQ(c.NewSettings["lvl2_locked"], k.win ? "false" : "true");
            // The scene: its prop comes in after a frame, the thumb after two seconds, and bobs.
            EXPECT_TRUE(game.find(k.prop)->activeSelf());
            // Together with the 0.6 seconds already run this comes to about 2.9, safely past the
            // two seconds after which the thumb appears.
            game.run(2.3f);
            engine::Node* thumb = game.find(k.win ? "winThumbsUp" : "failThumbsDown");
            EXPECT_TRUE(thumb->activeSelf());
            EXPECT_FALSE(roomOf(game).laptopScreenButton->interactable) << "the room's buttons rest";
            EXPECT_FALSE(roomOf(game).profileText->node().activeSelf()) << "the banner would cover the profile's caption";
            EXPECT_FALSE(game.screenshot(std::string("gameover-") + k.name + "-" + look.suffix()).empty());
            if (look.width != 1920 || std::string(look.language) != "en") continue;
            // Confirming during the scene: the dialog goes, the scene plays on and ends with the chicken idling.
            ASSERT_TRUE(game.click("game/screens/gameOverModalWin/okButton"));
            EXPECT_TRUE(c.motherOfHensModal->Activated.value_or(false));
            game.run(0.6f);
            EXPECT_FALSE(modal.activated);
            EXPECT_TRUE(thumb->activeSelf()) << "the scene plays on";
            EXPECT_FALSE(roomOf(game).chicken->idling());
            game.run(6);
            EXPECT_FALSE(thumb->activeSelf());
            EXPECT_TRUE(roomOf(game).chicken->idling());
            EXPECT_TRUE(roomOf(game).laptopScreenButton->interactable);
            EXPECT_TRUE(roomOf(game).profileText->node().activeSelf());
        }
    }
}

TEST(RoomScreenTest, AWonWeekOpensTheLevelAfterTheNextOneOnly) {
    struct Case {
        int level;
        const char* nextBefore;
        bool win;
        const char* nextAfter;
        const char* lockKey;
        const char* locked;
    };
    // Winning level 3 while it is the next level moves "next_lvl" to 4 and unlocks level 4.
    // Winning level 2 again with 3 already open changes nothing, nor does a loss. Level 5 is the
    // last, so its win leaves "next_lvl" at 5.
    const Case cases[] = {
        {3, "3", true, "4", "lvl4_locked", "false"},
        {2, "3", true, "3", "lvl4_locked", "true"},
        {3, "3", false, "3", "lvl4_locked", "true"},
        {5, "5", true, "5", "lvl5_locked", "false"},
    };
    // One game serves all cases, so each case first writes every setting it depends on; otherwise
    // the unlock from the first row would carry over into the second.
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.level) + " " + k.nextBefore);
        c.NewSettings["next_lvl"] = k.nextBefore;
        c.NewSettings["lvl4_locked"] = "true";
        c.NewSettings["lvl5_locked"] = k.level == 5 ? "false" : "true";
        c.level = k.level;
        c.gameOverWin = k.win;
        game::GameOverModal& modal = *(k.win ? c.gameOverModalWin : c.gameOverModalFail);
        // Setting up the ending's message is itself what advances and saves the progress, using
        // level and gameOverWin, so both must be set before this call.
        modal.SetupMessage(k.win ? "GODefaultWin" : "GOParanoia");
        EXPECT_EQ(c.NewSettings["next_lvl"], k.nextAfter);
        EXPECT_EQ(c.NewSettings[k.lockKey], k.locked);
        // One side is made a std::string so that the texts are compared and not two pointers. The
        // file is searched only where the value changed, since an unchanged one gives no reason to
        // expect a new save.
        if (std::string(k.nextAfter) != k.nextBefore) {
            EXPECT_NE(game.data.read("gameSettings.dat").find(std::string("\"next_lvl\":\"") + k.nextAfter + "\""),
                      std::string::npos)
                << "saved";
        }
        modal.Deactivate(true);
    }
}

TEST(RoomScreenTest, HugosWeekChartsTheDaysAndOpensThePostsThatHurtMost) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.suffix());
        GameHarness game(look.options());
        ASSERT_TRUE(game.ok());
        // Good at 6 with the other stats low makes this a win, which the rest of the test needs:
        // every path below goes through the winning dialog.
        endWeek(game, 8, {2, 6, 1, 3, 1, 1});
        game.run(0.6f);
        ASSERT_TRUE(game.click("game/screens/gameOverModalWin/weekButton"));
        game::GameOverModal& modal = *game.controller().gameOverModalWin;
        game::HugosWeekPage& page = *modal.week;
        EXPECT_TRUE(page.node().activeInHierarchy());
        EXPECT_FALSE(modal.bg->activeSelf());
        const auto worst = game.controller().hugosWeek.mostHurtful(game::HugosWeekPage::kHurtfulShown);
        // Both the click on post0 and the use of worst[0] further down need at least one hurtful
        // post.
        ASSERT_FALSE(worst.empty());
        EXPECT_EQ(page.hurtful(), worst);
        // One marker per stat and day, and the day's counts under the chart.
        for (const char* marker : {"paranoia-1", "good-8", "nut-5", "seen-8", "withheld-2"}) {
            EXPECT_TRUE(page.node().findDeep(marker)) << marker;
        }
        // Day 8 had four posts and the first was withheld, which leaves 3 seen.
        EXPECT_EQ(page.node().findDeep("seen-8")->getComponent<game::TeskText>()->text(), "3");
        game.run(0.3f);
        EXPECT_FALSE(game.screenshot("week-" + look.suffix()).empty());

        // Row post0 belongs to the first entry of the worst list, so the full text has to contain
        // that post's text.
        ASSERT_TRUE(game.click("game/screens/gameOverModalWin/week/window/list/post0"));
        EXPECT_NE(page.fullText->text().find(game.controller().i18n().GetSafe(
                      game::MessageCatalogue::Key(worst[0].id, "text"))),
                  std::string::npos);
        game.frame();
        EXPECT_FALSE(game.screenshot("week-post-" + look.suffix()).empty());
        ASSERT_TRUE(game.click("game/screens/gameOverModalWin/week/window/fullText/toListButton"));
        EXPECT_TRUE(page.postButtons[0]->node().activeInHierarchy());
        ASSERT_TRUE(game.click("game/screens/gameOverModalWin/week/window/backButton"));
        EXPECT_TRUE(modal.bg->activeSelf());
        EXPECT_FALSE(page.node().activeSelf());
        // Escape on the week goes back to the banner, not on to the Mother of Hens.
        ASSERT_TRUE(game.click("game/screens/gameOverModalWin/weekButton"));
        ASSERT_TRUE(game.key("Escape"));
        EXPECT_FALSE(page.node().activeSelf());
        EXPECT_TRUE(modal.activated) << "the ending stays";
    }
}

TEST(RoomScreenTest, TheMotherOfHensTurnsThroughTheLevelsBiasesAndRemembersIt) {
    // Declared outside the block so that the saved settings outlive the first game, which is
    // destroyed before the second one starts from them.
    std::string settings;
    {
        GameHarness game(GameHarness::Options().level(3));
        ASSERT_TRUE(game.ok());
        game::MotherOfHensModal& mother = *game.controller().motherOfHensModal;
        const std::string tip01 = game.controller().i18n().GetSafe("critical.tutorial.mother_of_hens.tip_01").substr(0, 40);
        struct Step {
            int bias;
            const char* rounds;
            bool firstTip;
        };
        // Level 3 has three biases, 5, 6 and 0, and its turn is the third number of
        // "mother_round": it goes 1, 2, 0 and back to 1. The first tip belongs to the very first
        // call only, so the fourth step meets bias 5 again without it.
        const Step steps[] = {{5, "0 0 1 0 0", true}, {6, "0 0 2 0 0", false}, {0, "0 0 0 0 0", false}, {5, "0 0 1 0 0", false}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.rounds);
            mother.SetupMessage("test");
            EXPECT_EQ(mother.bias, step.bias);
            EXPECT_NE(mother.optA, mother.optB);
            EXPECT_GE(std::min(mother.optA, mother.optB), 1);
            // Options are numbered from 1, so the bias's option count is itself a valid choice.
            EXPECT_LE(std::max(mother.optA, mother.optB), game::MotherOfHensModal::optCountPerBias[step.bias]);
            EXPECT_EQ(game.controller().NewSettings["mother_round"], step.rounds);
            EXPECT_EQ(mother.headerText->text().find(tip01) != std::string::npos, step.firstTip);
            EXPECT_EQ(mother.headerText->text().find("INVALID KEY"), std::string::npos);
            EXPECT_EQ(mother.optionAText->text().find("INVALID KEY"), std::string::npos);
        }
        // Taken before the dialog is answered, because option B restarts the level. The saved turn
        // is the fourth step's 1, which is why the next game goes on with bias 6.
        settings = game.data.read("gameSettings.dat");
        mother.Activate(false);
        game.run(0.6f);
        EXPECT_FALSE(game.screenshot("mother-of-hens-1920-en").empty());
        ASSERT_TRUE(game.click("optionBButton"));
        game.run(0.6f);
        // An unset value counts as still open here, so the check passes only if the dialog was
        // really closed.
        EXPECT_FALSE(mother.Activated.value_or(true));
        EXPECT_EQ(game.controller().level, 3) << "the same week again, from its start";
        EXPECT_EQ(game.controller().levelDay, 1);
    }
    // Another run of the game goes on from the saved turn, with the later tip.
    GameHarness again(GameHarness::Options().level(3).settingsFile(settings));
    ASSERT_TRUE(again.ok());
    again.controller().motherOfHensModal->SetupMessage("test");
    EXPECT_EQ(again.controller().motherOfHensModal->bias, 6);

    // Level 2's second bias has two options: always 1 and 2.
    game::MotherOfHensModal& mother = *again.controller().motherOfHensModal;
    for (int i = 0; i < 20; ++i) {
        // The upper bound is exclusive: with two options the call gets 1 and 3 and can only draw 1
        // and 2. The draw is random, hence the repeats, and the set comparison accepts either
        // order.
        mother.RandomizeTwoDifferent(1, game::MotherOfHensModal::optCountPerBias[4] + 1);
        EXPECT_EQ(std::set<int>({mother.optA, mother.optB}), (std::set<int>{1, 2}));
    }
    for (const Look& look : kLooks) {
        GameHarness game(look.options());
        ASSERT_TRUE(game.ok());
        game.controller().motherOfHensModal->SetupMessage("test");
        game.controller().motherOfHensModal->Activate(false);
        game.run(0.6f);
        EXPECT_FALSE(game.screenshot("mother-of-hens-" + look.suffix()).empty());
    }
}

} // namespace

TEST(RoomScreenTest, TheCodexButtonOpensTheCodexAndEscapeClosesIt) {
    GameHarness game;
    ASSERT_TRUE(game.ok());
    game.run(0.6f);
    game::CodexModal* codex = game.controller().codexModal.get();
    ASSERT_NE(codex, nullptr);
    ASSERT_TRUE(game.click("codexButton"));
    game.run(0.6f);
    // Activated is an optional, and comparing it with a filled one tells closed from not yet set:
    // an empty value fails both this check and the one after Escape.
    EXPECT_EQ(codex->Activated, std::optional<bool>(true));
    ASSERT_TRUE(game.key("Escape"));
    game.run(0.6f);
    EXPECT_EQ(codex->Activated, std::optional<bool>(false));
    EXPECT_TRUE(roomOf(game).activatedInspectorInfo) << "the room stays";
}
