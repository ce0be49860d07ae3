// The filter editor in the running game, played as a player plays it: nodes dragged and
// double-clicked into slots, values set, the filter named, saved, loaded and deleted, by pointer
// and by keyboard alone; the locks that keep drags, drops and swipes apart; what the player sees.
#include "engine/input/Input.hpp"
#include "engine/text/TextField.hpp"
#include "game/dialogs/MessageConfirmModal.hpp"
#include "game/feed/MessageRounds.hpp"
#include "game/feed/MessagesFilteringScreen.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/ui/TeskText.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

namespace {

using game::CodingScreen;
using test::GameHarness;

// Both path prefixes end in a slash so that a node's own name can be appended directly.
const std::string kScreen = "game/screens/CodingScreen/";
const std::string kValues = "game/screens/nodeDescriptionAndValueSelectionModal/window/";

// A running game with the filter editor already open. The accessors fetch the screen and the modal
// from the controller on each call, so the tests hold no second owner of either.
struct Editor {
    // The wait is capped at 600 frames and ends early once the game is no longer ok, so a stuck
    // load cannot hang the test. A constructor cannot use ASSERT, which is why the tests check
    // game.ok() right after building an Editor.
    explicit Editor(GameHarness::Options options) : game(std::move(options)) {
        // The level's first batch arrives first.
        for (int i = 0; i < 600 && game.ok() && game.controller().messagesFilteringScreen->roundLoading(); ++i) game.frame();
        coding().Activate(true, false);
        game.frame();
    }
    CodingScreen& coding() { return *game.controller().codingScreen; }
    game::MessageConfirmModal& modal() { return *game.controller().messageModal; }
    // An unset Activated counts as closed.
    bool modalOpen() { return modal().Activated.value_or(false); }
    // The pool node in `slot`, or -1.
    int nodeIn(int slot) { return coding().pool.slotNodes()[static_cast<size_t>(slot)]; }
    // Slots sit two to a line, so the line is the slot number halved and rounded down: slot 5 is
    // line2/slot5.
    std::string slotPath(int slot) { return kScreen + "sandbox/background/line" + std::to_string(slot / 2) + "/slot" + std::to_string(slot); }
    std::string entryPath(int group) { return kScreen + "nodeTab/palette/entry" + std::to_string(group); }
    std::string fieldPath() { return kScreen + "nameField/input"; }
    // Keywords count from one and palette entries from zero: "0003" parses to 3 and gives entry 2.
    // The leading zeros do no harm, as std::stoi reads base ten by default.
    int entryFor(const std::string& keyword) { return std::stoi(keyword) - 1; }

    // Every pool node is either free in the pool or used in exactly the slot that names it: no node
    // is lost in the drag layer and none sits in two places.
    void expectNoNodeLostOrDuplicated() {
        CodingScreen& c = coding();
        // Goes from the pool to the slots: each node's used flag, its slot number and its actual
        // parent in the scene must agree.
        for (int p = 0; p < game::kPoolNodeCount; ++p) {
            game::Drop& n = c.poolNode(p);
            int slot = c.pool.slotOf(p);
            if (c.pool.used(p)) {
                // Fatal because the next line indexes slots with this number. It leaves only this
                // helper; the calling test carries on with the failure recorded.
                ASSERT_GE(slot, 0) << "pool node " << p;
                EXPECT_EQ(n.node().parent(), c.slots[static_cast<size_t>(slot)].get()) << "pool node " << p;
                EXPECT_TRUE(n.isInSlot) << "pool node " << p;
            } else {
                EXPECT_EQ(slot, -1) << "pool node " << p;
                EXPECT_EQ(n.node().parent(), c.dragNodePoolParent.get()) << "pool node " << p;
            }
        }
        // The drag layer must be empty and both drag flags down, so call this only after a drag or
        // a flight has settled. In mid-drag it fails by design.
        EXPECT_EQ(c.activeDragNodeParent->childCount(), 0u);
        EXPECT_FALSE(c.isDragged);
        EXPECT_FALSE(c.isDropped);
    }

    // Presses Tab until the focused stop is `path`'s node; false when it never comes.
    bool tabTo(const std::string& path) {
        // Looked up once and then compared by address. A path that finds no node gives null, the
        // loop is skipped and the result is false.
        engine::Node* target = game.find(path);
        // Focus is checked before Tab is pressed, so a stop that already has focus costs no key
        // press. The limit of 60 presses ends the search when the focus order goes round without
        // reaching the target.
        for (int i = 0; target && i < 60; ++i) {
            engine::FocusStop* focused = game.app().input().focusedStop();
            if (focused && &focused->node() == target) return true;
            if (!game.key("Tab")) return false;
        }
        return false;
    }

    GameHarness game;
};

// Value index of `type` whose tag is `tag` in the current table, or -1.
int valueWithTag(const std::string& type, const std::string& tag) {
    const game::I18n& table = game::Services::i18n();
    // Tries twenty value indices and skips those without a text, so a gap in the numbering does
    // not end the search. The first match wins.
    for (int v = 0; v < 20; ++v) {
        auto text = table.Get("nodes.temp." + type + ".tags." + game::valueNumber(v));
        if (text && *text == tag) return v;
    }
    return -1;
}

// Two tags of one message of the current batch, each reachable by a palette node of the level,
// as (type, value index) pairs; and that message's row.
struct Target {
    // Stays -1, with an empty node list, when no message qualifies; callers must check the number
    // of nodes before using the row.
    int row = -1;
    std::vector<std::pair<std::string, int>> nodes;
};
// Takes the first suitable row in batch order, so the result depends on the level's content but
// not on chance. It reads the rows already loaded, so the batch must have arrived.
Target twoTagTarget(game::TitleController& c, int level) {
    const game::LevelEditorLayout& layout = game::levelEditorLayout(level);
    // The layout lists the groups it hides, so a group is offered when it is absent from that
    // list.
    auto offered = [&](int group) {
        return std::find(layout.paletteGroupsHidden.begin(), layout.paletteGroupsHidden.end(), group) == layout.paletteGroupsHidden.end();
    };
    const auto& rows = c.messagesFilteringScreen->rounds->rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Old messages are passed over, and the id must lie from 1 to messages.size() - 1 because
        // it is used as an index on the next line.
        if (rows[r].isOldMessage || rows[r].messageID <= 0 || rows[r].messageID >= static_cast<int>(c.messages.size())) continue;
        const auto& message = c.messages[static_cast<size_t>(rows[r].messageID)];
        Target t;
        t.row = static_cast<int>(r);
        for (const std::string& tag : message->tags) {
            // The size check in the loop condition stops the search at two nodes, even when the
            // message has more tags.
            for (int g = 0; g < 7 && t.nodes.size() < 2; ++g) {
                const std::string type = game::valueNumber(g);
                // A type already taken is refused, so the two nodes come from different palette
                // entries. A message whose two tags belong to one type alone does not qualify.
                bool typeUsed = std::any_of(t.nodes.begin(), t.nodes.end(), [&](auto& n) { return n.first == type; });
                if (!offered(g) || typeUsed) continue;
                if (int v = valueWithTag(type, tag); v >= 0) {
                    t.nodes.push_back({type, v});
                    // One tag yields at most one node; without the break the same tag could also
                    // be matched under another type and fill both places.
                    break;
                }
            }
        }
        if (t.nodes.size() == 2) return t;
    }
    return {};
}

} // namespace

// Takes the same set of screenshots for two languages and two widths, each in a fresh game, with
// the language and width in the file name so that no picture overwrites another.
TEST(CodingScreenTest, ShowsDrawersAndANodeInFlight) {
    for (const char* language : {"en", "hu"}) {
        for (int width : {1920, 2340}) {
            Editor editor(GameHarness::Options().language(language).level(5).size(width, 1080));
            ASSERT_TRUE(editor.game.ok());
            std::string suffix = std::string("-") + language + "-" + std::to_string(width);
            editor.game.screenshot("coding-neutral" + suffix);
            ASSERT_TRUE(editor.game.click(kScreen + "nodeTabOn"));
            editor.game.run(0.6f);
            editor.game.screenshot("coding-node-tab" + suffix);
            // The pointer goes down and moves but is not released, so the next screenshot shows
            // the node while it is being dragged.
            ASSERT_TRUE(editor.game.play("down " + std::string("200 250") + "\nmove 300 300\nmove 500 400\nmove 700 420"));
            editor.game.screenshot("coding-drag" + suffix);
            // The drop point is measured from the middle of the screen so that it follows the
            // width: x is 1050 at 1920 and 1260 at 2340.
            ASSERT_TRUE(editor.game.play("move " + std::to_string(width / 2 + 320 - 230) + " 330\nup " +
                                         std::to_string(width / 2 + 320 - 230) + " 330\nwait 0.5"));
            CodingScreen& c = editor.coding();
            ASSERT_GE(editor.nodeIn(0), 0) << "the node snapped into slot 0";
            // A node without a value would make SaveButton ask instead of saving, and the three
            // filters expected below would not appear.
            c.SetNodeValue(c.poolNode(editor.nodeIn(0)), 1);
            // Besides a plain name, the list has one with a comma and one with markup and a dollar
            // sign, to show how the labels draw them.
            for (const char* name : {"Scary posts", "Big Joe on MyTown, re-shared", "<b>not bold</b> $0"}) {
                // Each saved as a new filter from the same sandbox.
                c.currentSandboxFilterIndex = static_cast<int>(editor.game.controller().filters.size());
                c.UpdateFilterName(name);
                c.SaveButton();
            }
            ASSERT_EQ(editor.game.controller().filters.size(), 3u);
            editor.game.run(1);
            c.LoadFilter(1);
            editor.game.run(0.5f);
            editor.game.screenshot("coding-sandbox" + suffix);
            ASSERT_TRUE(editor.game.click(kScreen + "filterTabOn"));
            editor.game.run(0.6f);
            editor.game.screenshot("coding-filter-tab" + suffix);
        }
    }
}

// Follows one filter from the palette to the feed. The target message is chosen first, because the
// nodes, their values and the row checked at the end all derive from it.
TEST(CodingScreenTest, AFilterBuiltByDragAndDoubleClickIsNamedSavedAndTagsItsRowsInTheFeed) {
    Editor e(GameHarness::Options().level(3));
    ASSERT_TRUE(e.game.ok());
    game::TitleController& c = e.game.controller();
    Target target = twoTagTarget(c, 3);
    ASSERT_EQ(target.nodes.size(), 2u) << "a message of the first batch carries two tags the palette reaches";

    ASSERT_TRUE(e.game.click(kScreen + "nodeTabOn"));
    e.game.run(0.6f);
    // By drag: the first node dropped onto slot 0.
    ASSERT_TRUE(e.game.play("drag " + e.entryPath(e.entryFor(target.nodes[0].first)) + " " + e.slotPath(0) + " 0.4\nwait 0.5"));
    ASSERT_GE(e.nodeIn(0), 0);
    // By double click: the second flies to the next free slot.
    ASSERT_TRUE(e.game.play("click " + e.entryPath(e.entryFor(target.nodes[1].first)) + "\nclick " +
                            e.entryPath(e.entryFor(target.nodes[1].first)) + "\nwait 0.5"));
    ASSERT_GE(e.nodeIn(1), 0);
    e.expectNoNodeLostOrDuplicated();
    EXPECT_TRUE(e.coding().unsavedChanges);

    // Values through the node's dialog: a click on the node opens it, its field the list, a row picks.
    int asked = -1;
    // The listener reports the pool number of the clicked node, not its slot, so it is compared
    // with nodeIn() below. Starting from -1 makes a click that reaches nobody fail the comparison.
    e.coding().onNodeClick.addListener([&](int pool) { asked = pool; });
    for (int s : {1, 0}) {
        const int value = target.nodes[static_cast<size_t>(s)].second;
        ASSERT_TRUE(e.game.click(e.slotPath(s) + "/node" + std::to_string(e.nodeIn(s)) + "/value"));
        EXPECT_EQ(asked, e.nodeIn(s));
        // Rows in the value list are numbered from one with two digits, while the index starts at
        // zero: index 0 is value01, index 8 is value09 and index 9 is value10.
        ASSERT_TRUE(e.game.play("wait 0.6\nclick " + kValues + "valueField\nwait 0.3\nclick " + kValues + "valuesPanel/value" +
                                (value < 9 ? "0" : "") + std::to_string(value + 1) + "\nwait 1.2"));
        EXPECT_EQ(e.coding().poolNode(e.nodeIn(s)).nodeValueIndex, value);
    }

    ASSERT_TRUE(e.game.play("click " + e.fieldPath() + "\ntype My <b>$0</b> filter\nkey Return"));
    EXPECT_TRUE(e.coding().filterNameInputDone);
    ASSERT_TRUE(e.game.play("click " + kScreen + "save\nwait 1"));
    EXPECT_FALSE(e.modalOpen()) << e.modal().contextKey;
    ASSERT_EQ(c.filters.size(), 1u);
    EXPECT_EQ(c.filters[0]->name, "My <b>$0</b> filter");
    EXPECT_EQ(c.filters[0]->tags.size(), 2u);
    EXPECT_FALSE(e.coding().unsavedChanges);
    // The name is shown as typed, never as markup.
    ASSERT_NE(e.game.find(kScreen + "filterTab/filters/content/01 filter"), nullptr);
    // The label must keep the tags and the $0 as plain characters, which needs both the unchanged
    // text and rich text switched off.
    game::TeskText* label = e.coding().filterButtonShaderSwitchListCodeScreen[0]->elementMainText.get();
    EXPECT_EQ(label->text(), "My <b>$0</b> filter");
    EXPECT_FALSE(label->richText());
    e.game.screenshot("coding-saved");

    // In the feed the filter's switch catches the target row.
    ASSERT_TRUE(e.game.swipe("left"));
    e.game.run(0.7f);
    ASSERT_TRUE(c.messagesFilteringScreen->activatedInspectorInfo);
    // Searched from the feed screen down, because the coding screen has an entry of the same name
    // in its own list.
    engine::Node* feedEntry = c.messagesFilteringScreen->node().findDeep("01 filter");
    ASSERT_NE(feedEntry, nullptr);
    // The switch's local origin carried into world coordinates; the fraction is dropped below
    // because the script takes whole numbers.
    engine::Vec2 toggle = feedEntry->find("switch")->world().apply({0, 0});
    ASSERT_TRUE(e.game.play("click " + std::to_string(int(toggle.x)) + " " + std::to_string(int(toggle.y))));
    e.game.run(0.3f);
    const auto& tagged = c.messagesFilteringScreen->rounds->taggedMessages;
    // taggedMessages holds row indices of the batch, not message ids, so the row found at the
    // start can be looked up directly.
    EXPECT_NE(std::find(tagged.begin(), tagged.end(), target.row), tagged.end()) << "row " << target.row;
    e.game.screenshot("coding-filter-in-feed");
}

TEST(CodingScreenTest, TheSameFilterIsBuiltNamedSavedAndEditedByKeyboardAlone) {
    Editor e(GameHarness::Options().level(3));
    ASSERT_TRUE(e.game.ok());
    CodingScreen& c = e.coding();
    ASSERT_TRUE(e.tabTo(kScreen + "nodeTabOn"));
    ASSERT_TRUE(e.game.play("key Return\nwait 0.6"));
    ASSERT_TRUE(c.nodeTabShown);
    ASSERT_TRUE(e.tabTo(e.entryPath(0)));
    // Return on entry 0 fills slot 0, two Downs move the focus to entry 2, and Return there fills
    // slot 1. That is why the keywords below are 0001 and 0003.
    ASSERT_TRUE(e.game.play("key Return\nwait 0.5\nkey Down\nkey Down\nkey Return\nwait 0.5"));
    EXPECT_EQ(c.poolNode(e.nodeIn(0)).nodeTypeKeyword, "0001");
    EXPECT_EQ(c.poolNode(e.nodeIn(1)).nodeTypeKeyword, "0003");
    e.expectNoNodeLostOrDuplicated();

    // A slot's Enter asks for the node's values; Delete takes the node out.
    int asked = -1;
    c.onNodeClick.addListener([&](int pool) { asked = pool; });
    ASSERT_TRUE(e.tabTo(e.slotPath(1)));
    ASSERT_TRUE(e.game.key("Return"));
    EXPECT_EQ(asked, e.nodeIn(1));
    // The node's dialog: Enter opens its list on the first value, Down and Enter pick the second.
    ASSERT_TRUE(e.game.play("wait 0.6\nkey Return\nwait 0.3\nkey Down\nkey Return\nwait 1.2"));
    EXPECT_EQ(c.poolNode(e.nodeIn(1)).nodeValueIndex, 1);
    ASSERT_TRUE(e.game.play("key Right\nkey Return\nwait 0.5") ) << "focus moves on to slot 2, which opens nothing";
    ASSERT_TRUE(e.tabTo(e.slotPath(0)));
    ASSERT_TRUE(e.game.key("Delete"));
    e.game.run(0.1f);
    EXPECT_EQ(e.nodeIn(0), -1);
    e.expectNoNodeLostOrDuplicated();
    // Slot 1 is still occupied here, so the new node has to go back into the emptied slot 0 and
    // not behind the existing one.
    ASSERT_TRUE(e.tabTo(e.entryPath(0)));
    ASSERT_TRUE(e.game.play("key Return\nwait 0.5"));
    ASSERT_GE(e.nodeIn(0), 0) << "the hole is filled first";
    // The node just placed in slot 0 has no value yet, and the save further down needs one in both
    // slots.
    for (int s = 0; s < 2; ++s) c.SetNodeValue(c.poolNode(e.nodeIn(s)), 1);

    ASSERT_TRUE(e.tabTo(e.fieldPath()));
    // Typing works without a click because Tab has already put the focus on the field; Return then
    // commits the name.
    ASSERT_TRUE(e.game.play("type Keys\nkey Return"));
    EXPECT_TRUE(c.filterNameInputDone);
    ASSERT_TRUE(e.tabTo(kScreen + "save"));
    ASSERT_TRUE(e.game.play("key Return\nwait 1"));
    ASSERT_EQ(e.game.controller().filters.size(), 1u);
    EXPECT_EQ(e.game.controller().filters[0]->name, "Keys");
    EXPECT_EQ(e.game.controller().filters[0]->slots[0].dragNodeType, "0001");

    // Delete asks, and Enter on its first answer deletes.
    ASSERT_TRUE(e.tabTo(kScreen + "delete"));
    ASSERT_TRUE(e.game.play("key Return\nwait 0.6"));
    ASSERT_TRUE(e.modalOpen());
    EXPECT_EQ(e.modal().contextKey, "deleteFilter");
    ASSERT_TRUE(e.game.play("key Return\nwait 0.6"));
    // Deleting empties the entry and keeps its place in the list, so later filters keep their
    // indices.
    EXPECT_EQ(e.game.controller().filters[0], nullptr);
    EXPECT_TRUE(c.pool.empty());
}

TEST(CodingScreenTest, LocksKeepDragsDropsAndSwipesApartWithoutLosingANode) {
    Editor e(GameHarness::Options().level(3));
    ASSERT_TRUE(e.game.ok());
    CodingScreen& c = e.coding();
    // The palette must be open and at rest before the case table is built, since the table reads
    // the entries' positions into its scripts at once.
    ASSERT_TRUE(e.game.play("click " + kScreen + "nodeTabOn\nwait 0.6"));
    const std::string entry0 = e.entryPath(0), entry1 = e.entryPath(1);
    auto centre = [&](const std::string& path) {
        engine::Node* n = e.game.find(path);
        // At 1920 x 1080 window pixels are the script's canvas units.
        const engine::Rect& r = n->rect().rect;
        engine::Vec2 p = n->world().apply({r.x + r.w / 2, r.y + r.h / 2});
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    };

    struct Case {
        const char* what;
        std::string script;
        int nodesAfter; // nodes in slots once it settled
    };
    // The first two scripts leave the pointer down on purpose; the matching branch in the loop
    // adds the disturbance and then releases it. The other two are complete in themselves.
    const Case cases[] = {
        {"a double click during a drag is refused; the drag's node lands",
         "down " + centre(entry0) + "\nmove 700 400\nmove 900 400", 1},
        {"a swipe during a drag changes nothing; the node dropped far away goes back",
         "down " + centre(entry0) + "\nmove 900 400\nmove 1280 570", 0},
        {"a drop onto the occupied slot, far from the free one, goes back",
         "drag " + entry1 + " " + e.slotPath(0) + " 0.3\nwait 0.5", 1},
        {"four quick clicks (a second pair during the flight) place one node",
         "click " + entry1 + "\nclick " + entry1 + "\nclick " + entry1 + "\nclick " + entry1 + "\nwait 0.6", 1},
    };
    // The extra steps are chosen by words in the description ("double click", "swipe",
    // "occupied"), so rewording a case can silently change what it runs. The fourth says "quick
    // clicks" to stay out of the first branch.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Empties the slots so that the count of placed nodes starts from zero in each case.
        c.ClearSandboxSlots(false);
        if (std::string(k.what).find("occupied") != std::string::npos) {
            ASSERT_TRUE(e.game.play("drag " + entry0 + " " + e.slotPath(0) + " 0.3\nwait 0.5"));
            ASSERT_GE(e.nodeIn(0), 0);
        }
        // Only the occupied-slot case has a node here; the others get -1.
        int before = e.nodeIn(0);
        ASSERT_TRUE(e.game.play(k.script));
        if (std::string(k.what).find("double click") != std::string::npos) {
            ASSERT_TRUE(c.isDragged);
            // A second finger's two quick presses on another entry.
            for (int press = 0; press < 2; ++press) c.paletteEntries[1]->onPointerDown({});
            e.game.run(0.3f);
            ASSERT_TRUE(e.game.play("move " + centre(e.slotPath(0)) + "\nup " + centre(e.slotPath(0)) + "\nwait 0.5"));
        }
        if (std::string(k.what).find("swipe") != std::string::npos) {
            ASSERT_TRUE(c.isDragged);
            // Passed to the controller directly for the same reason: the script's own swipe would
            // need the pointer that holds the node.
            e.game.controller().SwipeDetected({-600, 0});
            e.game.run(0.6f);
            EXPECT_TRUE(c.activatedInspectorInfo) << "the coding screen stays";
            ASSERT_TRUE(e.game.play("up 1280 570\nwait 0.3"));
        }
        int placed = 0;
        for (int s = 0; s < 8; ++s) placed += e.nodeIn(s) >= 0;
        EXPECT_EQ(placed, k.nodesAfter);
        if (std::string(k.what).find("occupied") != std::string::npos) {
            // Counting one node is not enough, as a swap would also leave one; the node in slot 0
            // must be the one that was there before.
            EXPECT_EQ(e.nodeIn(0), before);
        }
        e.expectNoNodeLostOrDuplicated();
    }

    // A node dragged out of its slot leaves the filter.
    ASSERT_TRUE(e.game.play("drag " + entry0 + " " + e.slotPath(0) + " 0.3\nwait 0.5"));
    ASSERT_GE(e.nodeIn(0), 0);
    // Cleared first so that the flag found set afterwards can only come from dragging the node
    // out.
    c.unsavedChanges = false;
    ASSERT_TRUE(e.game.play("drag " + e.slotPath(0) + "/node" + std::to_string(e.nodeIn(0)) + " 1500 900 0.3\nwait 0.2"));
    EXPECT_EQ(e.nodeIn(0), -1);
    EXPECT_TRUE(c.unsavedChanges);
    e.expectNoNodeLostOrDuplicated();

    // A drag that is cut short (input locked mid-drag) returns its node.
    c.ClearSandboxSlots(false);
    ASSERT_TRUE(e.game.play("down " + centre(entry0) + "\nmove 900 400\nmove 1000 420"));
    ASSERT_TRUE(c.isDragged);
    // The lock is held over some frames so that the running drag meets it. The release comes after
    // unlocking and must find no drag left to finish.
    e.game.app().input().setLocked(true);
    e.game.run(0.1f);
    e.game.app().input().setLocked(false);
    ASSERT_TRUE(e.game.play("up 1000 420\nwait 0.1"));
    e.expectNoNodeLostOrDuplicated();
}

// Calls UpdateFilterName directly for the rules, and types into the field only for the length
// limit at the end.
TEST(CodingScreenTest, NamesAreAcceptedOrRefusedAsTheRulesSay) {
    Editor e(GameHarness::Options().level(1));
    ASSERT_TRUE(e.game.ok());
    CodingScreen& c = e.coding();
    auto saved = std::make_shared<game::filterData>();
    saved->name = "Chicks";
    e.game.controller().filters.push_back(saved);
    // One past the stored filter, so the sandbox counts as a new filter and "Chicks" clashes with
    // another entry rather than with its own name.
    c.currentSandboxFilterIndex = 1;
    const std::string defaultName = game::Services::i18n().GetSafe("filters.default_name");
    struct Case {
        std::string typed;
        bool accepted;
        std::string question; // opened, or empty
    };
    // Empty names, bare line breaks and the default name are refused without a question; a name in
    // use is refused with one. The comparison respects case, so "chicks" passes beside "Chicks".
    const Case cases[] = {
        {"", false, ""},
        {"\n\r\n", false, ""},
        {defaultName, false, ""},
        {"Chicks", false, "saveNameExists"},
        {"chicks", true, ""},
        {"Fear\nand chicks", true, ""},
        {"<b>$1</b> t(x)", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        e.modal().Deactivate(true);
        // Without clearing the key, a question from an earlier case would still be there and be
        // taken for this one's.
        e.modal().contextKey.clear();
        c.UpdateFilterName(k.typed);
        EXPECT_EQ(c.filterNameInputDone, k.accepted);
        EXPECT_EQ(e.modal().contextKey, k.question);
        if (k.accepted) {
            std::string oneLine = k.typed;
            // Line breaks are removed and not replaced by a space, so "Fear\nand chicks" becomes
            // "Fearand chicks".
            std::erase(oneLine, '\n');
            std::erase(oneLine, '\r');
            EXPECT_EQ(c.filterNameInputField->text(), oneLine);
        } else {
            // A refused name is not left standing: the field is emptied.
            EXPECT_EQ(c.filterNameInputField->text(), "");
        }
    }
    // A name longer than the field takes is cut where typing stops.
    c.filterNameInputField->setText("");
    // Of the 40 characters typed, the first 24 remain.
    ASSERT_TRUE(e.game.play("click " + e.fieldPath() + "\ntype " + std::string(40, 'x') + "\nkey Return"));
    EXPECT_EQ(c.filterNameInputField->text(), std::string(24, 'x'));
}

TEST(CodingScreenTest, SaveChecksAndTheScreensQuestionsAreAnsweredAsTheirKeysSay) {
    Editor e(GameHarness::Options().level(3));
    ASSERT_TRUE(e.game.ok());
    CodingScreen& c = e.coding();
    game::TitleController& controller = e.game.controller();
    // Places a node as the palette would and waits half a second, so that it is in its slot before
    // nodeIn() is asked.
    auto place = [&](int entry) {
        c.PlacePaletteEntry(entry);
        e.game.run(0.5f);
    };
    // Answers without pressing a button, handing the screen the open question's own key and first
    // template value. These are read before the modal is closed.
    auto answer = [&](const std::string& a) {
        c.OnConfirmAnswer(a, e.modal().contextKey, e.modal().messageText->GetTemplateValue(0));
        e.modal().Deactivate(true);
        e.game.run(0.6f);
    };

    // The checks in their order: nothing, a node without value (even without a name), no name.
    c.SaveButton();
    EXPECT_EQ(e.modal().contextKey, "nothingToSave");
    place(0);
    place(1);
    // Slot 0 gets a value and slot 1 does not, while the name is missing too. The answer
    // "noValueToSave" therefore shows which check comes first.
    c.SetNodeValue(c.poolNode(e.nodeIn(0)), 0);
    c.SaveButton();
    EXPECT_EQ(e.modal().contextKey, "noValueToSave");
    c.SetNodeValue(c.poolNode(e.nodeIn(1)), 0);
    c.SaveButton();
    EXPECT_EQ(e.modal().contextKey, "noSaveName");
    c.UpdateFilterName("First");
    c.SaveButton();
    ASSERT_EQ(controller.filters.size(), 1u);

    // A second filter; then loading the first with unsaved changes asks, and "ok" loads it.
    answer("cancel");
    // Starts a fresh sandbox; saving again without it would overwrite "First" and the list would
    // stay at one filter.
    c.newFilterButton();
    place(2);
    c.SetNodeValue(c.poolNode(e.nodeIn(0)), 0);
    c.UpdateFilterName("Second");
    c.SaveButton();
    ASSERT_EQ(controller.filters.size(), 2u);
    // This extra node exists only to create the unsaved change that makes LoadFilter ask.
    place(3);
    c.LoadFilter(0);
    EXPECT_EQ(e.modal().contextKey, "unsavedChangesLoadFilter");
    answer("ok");
    e.game.run(0.5f);
    EXPECT_EQ(c.currentSandboxFilterIndex, 0);
    EXPECT_EQ(c.filterNameInputField->text(), "First");
    // Compared by type and not by pool number, since a load may use other pool nodes than the ones
    // the filter was built from.
    EXPECT_EQ(c.poolNode(e.nodeIn(1)).nodeTypeKeyword, controller.filters[0]->slots[1].dragNodeType);
    EXPECT_EQ(c.pool.current(), 8) << "a load leaves the highest free node current";

    // Saving the loaded filter under a new name overwrites it in place.
    c.UpdateFilterName("First again");
    c.SaveButton();
    EXPECT_EQ(controller.filters.size(), 2u);
    EXPECT_EQ(controller.filters[0]->name, "First again");

    // Exit with unsaved changes: "ok" stays with the changes, "cancel" discards, keeps the name and leaves.
    place(2);
    c.ExitButton();
    EXPECT_EQ(e.modal().contextKey, "unsavedChangesExit");
    answer("ok");
    EXPECT_TRUE(c.unsavedChanges);
    EXPECT_TRUE(c.activatedInspectorInfo);
    // Answering "ok" left the change in place, so the same question comes up again and can now be
    // answered the other way.
    c.ExitButton();
    answer("cancel");
    EXPECT_FALSE(c.unsavedChanges);
    EXPECT_TRUE(c.pool.empty());
    EXPECT_EQ(c.filterNameInputField->text(), "First again");
    EXPECT_TRUE(c.filterNameInputDone);

    // Delete asks with the filter's name; "ok" leaves a hole that later filters do not fill.
    c.Activate(true, false);
    // No question is expected this time, as the exit above discarded the unsaved changes.
    c.LoadFilter(1);
    e.game.run(0.5f);
    c.DeleteButton();
    EXPECT_EQ(e.modal().contextKey, "deleteFilter");
    EXPECT_EQ(e.modal().messageText->GetTemplateValue(0), "Second");
    answer("ok");
    ASSERT_EQ(controller.filters.size(), 2u);
    EXPECT_EQ(controller.filters[1], nullptr);
    EXPECT_EQ(c.filterObjectsListCodeScreen[1].get(), nullptr);
    // The index goes to 2, one past the end, and not to the hole at 1, so the next save is
    // appended.
    EXPECT_EQ(c.currentSandboxFilterIndex, 2);

    // A save whose tags fulfil an achievement row wins its medal through the codex.
    ASSERT_NE(controller.NewSettings["gold01"], "true");
    place(0);
    // The value is looked up by its tag so that the test does not depend on the order of the
    // values. The type "0001" is the one entry 0 places.
    c.SetNodeValue(c.poolNode(e.nodeIn(0)), valueWithTag("0001", "emo_lang_fear"));
    c.UpdateFilterName("Fear");
    c.SaveButton();
    EXPECT_EQ(controller.NewSettings["gold01"], "true");
}

// Fills the controller's list by hand, as a loaded game would, and restores the entries one by
// one.
TEST(CodingScreenTest, ARestoredGameRebuildsTheListWithItsHoles) {
    Editor e(GameHarness::Options().level(3));
    ASSERT_TRUE(e.game.ok());
    game::TitleController& controller = e.game.controller();
    // The empty string stands for a deleted filter and becomes a null entry between the two real
    // ones.
    for (const char* name : {"zero", "", "two"}) {
        if (!*name) {
            controller.filters.push_back(nullptr);
            continue;
        }
        auto f = std::make_shared<game::filterData>();
        f->name = name;
        f->filterImageColorHexString = "#D5E26CFF";
        // Eight default slots, as many as the sandbox has.
        f->slots.resize(8);
        controller.filters.push_back(f);
    }
    // Called for the hole as well, so that the screen's list keeps the same length and indices as
    // the controller's.
    for (int i = 0; i < 3; ++i) e.coding().RestoreSavedFilterAfterLoading(i);
    const auto& list = e.coding().filterObjectsListCodeScreen;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name(), "01 filter");
    EXPECT_EQ(list[1].get(), nullptr);
    // The number in the name comes from the index plus one, so the entry after the hole is "03
    // filter" and not "02 filter".
    EXPECT_EQ(list[2]->name(), "03 filter");
    for (const auto& sw : e.coding().filterButtonShaderSwitchListCodeScreen) {
        // The hole has no switch, so its place in this list is null and must be skipped.
        if (sw) {
            EXPECT_FALSE(sw->Value()) << "a restored entry is not selected";
        }
    }
    // Holes count too: after three entries the sandbox stands at index 3, ready for a new filter.
    EXPECT_EQ(e.coding().currentSandboxFilterIndex, 3);
}
