// The coding screen's panels in the running game: a node's description and values, a filter's
// colours, the codex and its medals; by pointer, touch and keyboard, and what a player sees.
#include "engine/input/Input.hpp"
#include "engine/render/Image.hpp"
#include "engine/ui/Build.hpp"
#include "game/filters/CodexModal.hpp"
#include "game/filters/CodingScreen.hpp"
#include "game/filters/ColorsPanel.hpp"
#include "game/filters/FilterRules.hpp"
#include "game/util/Util.hpp"
#include "game/filters/ValuesPanel.hpp"
#include "game/i18n/Services.hpp"
#include "game/ui/ButtonShaderSwitch.hpp"
#include "game/ui/TeskText.hpp"
#include "game/ui/TextButton.hpp"
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using game::CodexModal;
using game::ColorsPanel;
using game::NodeDescriptionAndValueSelectionModal;
using test::GameHarness;

// Node paths for find and click. They end in a slash because the helpers below append the child's
// name directly.
const std::string kDialog = "game/screens/nodeDescriptionAndValueSelectionModal/window/";
const std::string kCodex = "game/screens/codexModal/window/";
const char* const kNodeTypes[] = {"0001", "0002", "0003", "0004", "0005", "0006", "0007"};

// The reference belongs to the game's scene and must not be used after that GameHarness is gone.
NodeDescriptionAndValueSelectionModal& dialogOf(GameHarness& game) {
    return *game.controller().nodeDescriptionAndValueSelectionModal;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// Rows count from 0 in the code but from 01 in the node names: row(0) ends in value01 and row(9)
// in value10.
std::string row(int index) { return kDialog + "valuesPanel/value" + twoDigits(index + 1); }
// This is the path of the button inside the entry. Tests reach the entry itself, and its
// description, through the button's parent.
std::string bias(int index) { return kCodex + "content/biasList/bias" + twoDigits(index + 1) + "/button"; }

// The value texts of a type in the table that are not empty: the rows the panel must offer.
std::vector<int> valuesInTable(const std::string& type) {
    // Returns indices rather than a count, so gaps between the values would be kept. A missing key
    // does not read as empty, as its text is an "INVALID KEY" message; only an entry that exists
    // and is empty hides its row.
    std::vector<int> rows;
    for (int i = 0; i < game::ValuesPanel::kRowCount; ++i) {
        if (!game::Services::i18n().GetSafe("nodes.temp." + type + "." + game::valueNumber(i)).empty()) rows.push_back(i);
    }
    return rows;
}

TEST(CodingPanelsTest, EveryNodeTypeOffersItsValuesAndTellsThePickedOne) {
    GameHarness game(GameHarness::Options().level(0));
    ASSERT_TRUE(game.ok());
    NodeDescriptionAndValueSelectionModal& dialog = dialogOf(game);
    const game::I18n& table = game::Services::i18n();
    // One game and one dialog serve all types in turn, so rows or marks left over from the type
    // before would fail the checks.
    for (const char* type : kNodeTypes) {
        SCOPED_TRACE(type);
        const std::vector<int> values = valuesInTable(type);
        ASSERT_GE(values.size(), 2u) << "every type of the palette has values to choose from";
        // The last value, picked by pointer, from a node that has none yet.
        std::vector<int> heard;
        // The index -1 stands for no value yet. The callback records into a list, so a second call
        // would be noticed as well as a wrong value.
        dialog.Open(3, type, -1, [&](int v) { heard.push_back(v); });
        // The dialog needs this time to finish opening before its controls are clicked.
        game.run(0.6f);
        EXPECT_EQ(dialog.headerText->TemplateText(), table.GetSafe(std::string("nodes.temp.") + type + ".header"));
        EXPECT_EQ(dialog.messageText->TemplateText(), table.GetSafe(std::string("nodes.temp.") + type + ".description"));
        // With no value chosen the field shows the type's .0000 text.
        EXPECT_EQ(dialog.selectedValueText->TemplateText(), table.GetSafe(std::string("nodes.temp.") + type + ".0000"));
        ASSERT_TRUE(game.click(kDialog + "valueField"));
        game.run(0.3f);
        game::ValuesPanel& panel = *dialog.dropdownValuesPanel;
        ASSERT_TRUE(panel.shown());
        EXPECT_EQ(panel.shownRowCount(), static_cast<int>(values.size()));
        // All rows are visited, not just the offered ones, because the row count alone would not
        // show that the wrong row is switched on.
        for (int i = 0; i < game::ValuesPanel::kRowCount; ++i) {
            const bool offered = std::find(values.begin(), values.end(), i) != values.end();
            EXPECT_EQ(game.find(row(i))->activeSelf(), offered) << "row " << i;
            EXPECT_FALSE(panel.rowSwitches[static_cast<size_t>(i)]->Value()) << "no value chosen yet, no row marked";
        }
        ASSERT_TRUE(game.click(row(values.back())));
        game.run(0.7f);
        EXPECT_EQ(heard, std::vector<int>{values.back()});
        // Activated is an optional, and an empty one counts as closed.
        EXPECT_FALSE(dialog.Activated.value_or(false)) << "a pick closes the dialog";
        EXPECT_EQ(dialog.selectedValueText->TemplateText(), game::nodeValueText(type, values.back()));

        // Opened again on that value, the row is marked; a second click on the field closes the list.
        dialog.Open(3, type, values.back(), [&](int v) { heard.push_back(v); });
        game.run(0.6f);
        ASSERT_TRUE(game.click(kDialog + "valueField"));
        game.run(0.3f);
        // Exactly one mark may be set, on the value the dialog was opened with.
        for (int i : values) EXPECT_EQ(panel.rowSwitches[static_cast<size_t>(i)]->Value(), i == values.back());
        // The field works as a toggle: this click closes the list and leaves the dialog open, so
        // the exit button can still be clicked.
        ASSERT_TRUE(game.click(kDialog + "valueField"));
        game.run(0.3f);
        EXPECT_FALSE(panel.shown());
        EXPECT_FALSE(game.find(kDialog + "valuesPanel")->activeSelf());
        ASSERT_TRUE(game.click(kDialog + "exitButton"));
        game.run(0.6f);
        EXPECT_FALSE(dialog.Activated.value_or(false));
        // The list still holds just the pick from the first opening, although the second opening
        // passed a callback too.
        EXPECT_EQ(heard.size(), 1u) << "closing without a pick tells nothing";
    }
}

TEST(CodingPanelsTest, AMissingTypeShowsItsKeysNeverACrash) {
    GameHarness game(GameHarness::Options().level(0));
    NodeDescriptionAndValueSelectionModal& dialog = dialogOf(game);
    // The start value -2 is neither a row nor the -1 used for no value, so any call of the
    // callback would be visible.
    int heard = -2;
    dialog.Open(0, "9999", -1, [&](int v) { heard = v; });
    game.run(0.6f);
    EXPECT_EQ(dialog.headerText->TemplateText(), "INVALID KEY nodes.temp.9999.header");
    ASSERT_TRUE(game.click(kDialog + "valueField"));
    game.run(0.3f);
    // A missing value text is not empty: every row shows its key, and a pick still answers.
    EXPECT_EQ(dialog.dropdownValuesPanel->shownRowCount(), game::ValuesPanel::kRowCount);
    // Called directly, because no click can reach a row beyond the last one.
    dialog.dropdownValuesPanel->UpdateDragNodeAndShaderButtons(40);
    EXPECT_EQ(heard, -2) << "a row that does not exist picks nothing";
    // The row shows nothing but its key, yet picking it must answer with its index like any other.
    ASSERT_TRUE(game.click(row(1)));
    EXPECT_EQ(heard, 1);
}

TEST(CodingPanelsTest, TheKeyboardOpensTheListMovesThroughItPicksAndCloses) {
    struct Case {
        const char* type;
        int current;
        std::string keys;
        int picked; // -1: nothing picked
        bool dialogOpen;
    };
    // Subject has ten values in two columns of five.
    const Case cases[] = {
        {"0001", -1, "key Return\nwait 0.3\nkey Down\nkey Down\nkey Return", 2, false},
        {"0001", 3, "key Return\nwait 0.3\nkey Up\nkey Return", 2, false},
        {"0001", 0, "key Return\nwait 0.3\nkey Up\nkey space", 4, false},
        {"0003", 1, "key Return\nwait 0.3\nkey Right\nkey Return", 6, false},
        {"0003", 7, "key Return\nwait 0.3\nkey Left\nkey Return", 2, false},
        {"0003", 7, "key Return\nwait 0.3\nkey Left\nkey Left\nkey Return", 0, false},
        {"0001", -1, "key Return\nwait 0.3\nkey Escape", -1, true},
        {"0001", -1, "key Return\nwait 0.3\nkey Escape\nwait 0.3\nkey Escape", -1, false},
        {"0001", -1, "key Escape", -1, false},
    };
    GameHarness game(GameHarness::Options().level(0));
    NodeDescriptionAndValueSelectionModal& dialog = dialogOf(game);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + " " + k.keys);
        int picked = -1;
        dialog.Open(0, k.type, k.current, [&](int v) { picked = v; });
        game.run(0.6f);
        ASSERT_TRUE(game.play(k.keys));
        // Long enough for a pick's closing to end, so that the next case opens a dialog at rest.
        game.run(1.2f);
        EXPECT_EQ(picked, k.picked);
        EXPECT_EQ(dialog.Activated.value_or(false), k.dialogOpen);
        EXPECT_FALSE(dialog.dropdownValuesPanel->shown());
        // The case with a single Escape leaves the dialog open. It is closed here so that the next
        // Open starts from the closed state.
        if (dialog.Activated.value_or(false)) {
            dialog.Deactivate(true);
            game.run(0.1f);
        }
    }
}

TEST(CodingPanelsTest, TheTutorialPointsAtItsRowAndHearsThePick) {
    GameHarness game(GameHarness::Options().level(0));
    NodeDescriptionAndValueSelectionModal& dialog = dialogOf(game);
    game::ValuesPanel& panel = *dialog.dropdownValuesPanel;
    std::vector<std::pair<int, bool>> picks;
    // The hook names the row to point at for a type, and -1 means none. Here "0001" points at row
    // 1 and the other type at nothing.
    panel.tutorialRow = [](const std::string& type) { return type == "0001" ? 1 : -1; };
    panel.onTutorialPick = [&](int r, bool pointed) { picks.emplace_back(r, pointed); };
    engine::Node& pointer = *game.find(kDialog + "valuesPanel/chickenPointer");
    struct Case {
        const char* type;
        int pick;
        bool pointerShown;
    };
    // Picking row 3 while the tutorial points at row 1 is still reported, as (3, false). With no
    // pointed row the tutorial is told nothing.
    const Case cases[] = {{"0001", 1, true}, {"0001", 3, true}, {"0002", 3, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.type) + " row " + std::to_string(k.pick));
        picks.clear();
        dialog.Open(0, k.type, -1, nullptr);
        game.run(0.6f);
        ASSERT_TRUE(game.click(kDialog + "valueField"));
        game.run(0.3f);
        // The pointer and the tint are checked together, and for "0002" both must be gone again,
        // although the same rows were marked in the cases before.
        EXPECT_EQ(pointer.activeInHierarchy(), k.pointerShown);
        const bool tinted = panel.rowButtons[1]->colors.normalColor == engine::Color::rgba(0x6BE9BEFF);
        EXPECT_EQ(tinted, k.pointerShown);
        ASSERT_TRUE(game.click(row(k.pick)));
        if (k.pointerShown) {
            EXPECT_EQ(picks, (std::vector<std::pair<int, bool>>{{k.pick, k.pick == 1}}));
            // Checked before any further frame is run, so the dialog must have closed within the
            // click.
            EXPECT_FALSE(dialog.Activated.value_or(false)) << "the tutorial's pick closes the dialog at once";
        } else {
            EXPECT_TRUE(picks.empty());
        }
        game.run(0.7f);
    }
}

// A saved filter's entry as the coding screen's list shows it, at the right edge like its drawer.
struct FilterEntry {
    // The image belongs to the scene. The pointer is good until the entry is destroyed, which
    // tests do through the image's parent.
    engine::Image* colour = nullptr;
};
// Builds the entry under the game's screens, with its place measured from the centre and y
// upwards. bind stores the image's address in the result, so callers can open the colours panel on
// it.
FilterEntry addEntry(GameHarness& game, engine::Vec2 at) {
    using namespace engine::ui;
    FilterEntry entry;
    build(game.game().screens(), "testEntry").anchor(Center).at(at.x, at.y).size(560, 120)
        .with<engine::Image>("Images/ui/filter-entry").children([&](engine::Node& e) {
            build(e, "colour").anchor(Left).at(20, 0).size(64, 64).with<engine::Image>([](engine::Image& img) {
                img.path = "Images/coding/filter-colour";
                img.color = engine::Color::rgb(0x5EA585);
            }).bind(entry.colour);
        });
    return entry;
}

TEST(CodingPanelsTest, AColourIsChangedAtOnceWithoutASaveAndKeptWhenNoneIsChosen) {
    struct Case {
        std::string input;
        int swatch; // -1: none chosen
    };
    // Swatch names count from 01, so swatch03 is index 2. By keyboard the focus starts at index 0:
    // Right twice reaches 2 as well, and Left once goes round to 6.
    const Case cases[] = {
        {"click game/screens/colorsPanel/frame/swatch03", 2},
        {"key Escape", -1},
        {"click 200 1000", -1},  // beside the panel
        {"key Right\nkey Right\nkey Return", 2},
        {"key Left\nkey space", 6}, // from the first swatch back round to the last
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.input);
        GameHarness game(GameHarness::Options().level(1));
        game::TitleController& c = game.controller();
        // There are two filters and the panel is opened on the second, so a change made to the
        // wrong one would show.
        c.filters = {std::make_shared<game::filterData>(), std::make_shared<game::filterData>()};
        FilterEntry entry = addEntry(game, {600, 200});
        ColorsPanel& panel = ColorsPanel::Create(game.game().screens(), game.game().context().ui(), c.filters);
        std::vector<int> told;
        panel.onFilterRecoloured.addListener([&](int index) { told.push_back(index); });
        game.frame();
        panel.Activate(1, *entry.colour);
        game.run(0.3f);
        ASSERT_TRUE(panel.shown());
        // A second opening while open does nothing.
        panel.Activate(0, *entry.colour);
        EXPECT_EQ(panel.activeFilterIndex, 1);
        ASSERT_TRUE(game.play(k.input));
        game.run(0.4f);
        EXPECT_FALSE(panel.shown());
        EXPECT_FALSE(game.find("game/screens/colorsPanel")->activeSelf());
        // With no swatch chosen the colour is the same but its text is not: closing writes it back
        // in the eight-digit form, so "#5EA585" becomes "#5EA585FF". Filter 0 was not touched and
        // keeps its six digits.
        const std::string expected = k.swatch < 0 ? "#5EA585FF" : game::Util::ColorToHexString(ColorsPanel::swatchColours()[static_cast<size_t>(k.swatch)]);
        EXPECT_EQ(c.filters[1]->filterImageColorHexString, expected);
        EXPECT_EQ(c.filters[0]->filterImageColorHexString, "#5EA585") << "only the filter opened on";
        EXPECT_EQ(game::Util::ColorToHexString(entry.colour->color), expected) << "the entry's image shows the colour, opaque again";
        // The listener hears the index once on closing, even when no swatch was chosen.
        EXPECT_EQ(told, std::vector<int>{1});
    }
}

TEST(CodingPanelsTest, TheColoursPanelOpensBelowOrAboveItsImageInsideTheWindow) {
    GameHarness game(GameHarness::Options().level(0));
    game::TitleController& c = game.controller();
    c.filters = {std::make_shared<game::filterData>()};
    ColorsPanel& panel = ColorsPanel::Create(game.game().screens(), game.game().context().ui(), c.filters);
    struct Case {
        engine::Vec2 entry;
        bool below;
    };
    // The entry's y is measured upwards from the centre. At 300 there is room for the panel below
    // it; -430 is close to the bottom edge at -540, so the panel must go above. The third entry
    // checks the left side of the window.
    const Case cases[] = {{{600, 300}, true}, {{600, -430}, false}, {{-700, 0}, true}};
    for (const Case& k : cases) {
        FilterEntry entry = addEntry(game, k.entry);
        game.frame();
        panel.Activate(0, *entry.colour);
        game.run(0.3f);
        engine::Node& frame = *game.find("game/screens/colorsPanel/frame");
        engine::Vec2 f[4], img[4];
        frame.worldCorners(f);
        entry.colour->node().worldCorners(img);
        // Corners are in window pixels with y growing downwards, so the smaller y is the top, and
        // a panel below the image has the larger values.
        const float frameTop = std::min(f[0].y, f[1].y), frameBottom = std::max(f[0].y, f[1].y);
        const float imageTop = std::min(img[0].y, img[1].y), imageBottom = std::max(img[0].y, img[1].y);
        SCOPED_TRACE(k.entry.y);
        if (k.below) EXPECT_GT(frameTop, imageBottom);
        else EXPECT_LT(frameBottom, imageTop);
        EXPECT_GE(std::min(f[0].x, f[2].x), 0);
        EXPECT_LE(std::max(f[0].x, f[2].x), 1920);
        // The panel is closed and given time to finish before the entry is destroyed, because it
        // was opened on that entry's image.
        panel.Deactivate();
        game.run(0.3f);
        entry.colour->node().parent()->destroy();
    }
}

game::filterData filterWithTags(std::vector<std::string> tags) {
    game::filterData f;
    f.tags = std::move(tags);
    return f;
}

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CodingPanelsTest, MedalsAreAwardedOnceKeptInTheSettingsAndBackInANewGame) {
    struct Case {
        std::vector<std::string> tags;
        std::vector<int> medals;
    };
    // Medals count from 1. One filter can win two at once, as the third case does, and four tags
    // can together win a single one. The last case shares the tag sub_chick with the third but
    // wins nothing, so that tag alone is not enough.
    const Case cases[] = {
        {{"emo_lang_fear"}, {1}},
        {{"source_rad_food", "react_2k", "re_sent_like", "re_sent_heart"}, {8}},
        {{"sub_nature", "react_5k", "sub_chick"}, {2, 3}},
        {{"sub_chick"}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tags.front());
        std::string settingsFile;
        {
            GameHarness game(GameHarness::Options().level(1));
            CodexModal& codex = *game.controller().codexModal;
            EXPECT_EQ(codex.AwardMedalsFor(filterWithTags(k.tags)), static_cast<int>(k.medals.size()));
            // The same filter again must award 0, because the medals already won are left out of
            // the count.
            EXPECT_EQ(codex.AwardMedalsFor(filterWithTags(k.tags)), 0) << "a medal is won once";
            EXPECT_EQ(game.controller().achievementsNewParticles, !k.medals.empty());
            for (int b = 1; b <= CodexModal::kMedalCount; ++b) {
                const bool won = std::find(k.medals.begin(), k.medals.end(), b) != k.medals.end();
                EXPECT_EQ(codex.medalWon(b), won) << b;
                // The lists count from 0 and the medals from 1, hence b - 1. A freshly won medal
                // has its particles switched on.
                EXPECT_EQ(codex.biasMedalParticleList[static_cast<size_t>(b - 1)]->node().activeSelf(), won) << b;
            }
            // Read inside the block, while the first game and its data folder still exist.
            settingsFile = readFile(game.data.path() / "gameSettings.dat");
        }
        // The next game reads the settings file: the medals are gold again, without glitter.
        GameHarness next(GameHarness::Options().level(1).settingsFile(settingsFile));
        CodexModal& codex = *next.controller().codexModal;
        for (int b = 1; b <= CodexModal::kMedalCount; ++b) {
            const bool won = std::find(k.medals.begin(), k.medals.end(), b) != k.medals.end();
            EXPECT_EQ(codex.medalWon(b), won) << b;
            // A won medal is recognised by its picture, whose path contains "unlocked".
            EXPECT_EQ(codex.biasMedalImageList[static_cast<size_t>(b - 1)]->path.find("unlocked") != std::string::npos, won) << b;
            EXPECT_FALSE(codex.biasMedalParticleList[static_cast<size_t>(b - 1)]->node().activeSelf());
        }
        // Medals come back from the file, but the hint that they are new does not.
        EXPECT_FALSE(next.controller().achievementsNewParticles);
    }
}

TEST(CodingPanelsTest, AWonMedalIsAnnouncedOnTheNoticeLine) {
    GameHarness game(GameHarness::Options().level(1));
    CodexModal& codex = *game.controller().codexModal;
    game::TeskText& notice = game::TeskText::Create("", std::nullopt, game.game().screens(), "notice");
    notice.node().rect().anchoredPosition = {0, -44};
    // Hidden first, so that being active later can only come from the announcement.
    notice.node().setActive(false);
    codex.unlockNotice = notice;
    codex.unlockNoticeRect = {}; // the text's own node is the line
    codex.AddCodexAchievementMedal(4);
    // Half a second in, the notice is up and at its resting height. The 3.5 s further down bring
    // the total to 4 s, by which time it must be gone.
    game.run(0.5f);
    EXPECT_TRUE(notice.node().activeSelf());
    EXPECT_EQ(notice.TemplateText(), "t(critical.coding_screen.unlock)");
    EXPECT_NEAR(notice.node().rect().anchoredPosition.y, -44, 0.01);
    game.run(3.5f);
    EXPECT_FALSE(notice.node().activeSelf()) << "the notice fades and goes";
    // Medal 4 was given directly above, and these tags then bring no new medal.
    EXPECT_EQ(codex.AwardMedalsFor(filterWithTags({"source_my_town", "source_big_joe"})), 0);
    codex.AddCodexAchievementMedal(11);
    EXPECT_FALSE(codex.medalWon(11)) << "no such medal: one log line, nothing else";
}

TEST(CodingPanelsTest, TheCodexUnfoldsOneBiasAtATimeByPointerAndKeyboard) {
    GameHarness game(GameHarness::Options().level(1));
    CodexModal& codex = *game.controller().codexModal;
    // Won before the codex is opened, so that there is a hint to end and a glitter to keep.
    codex.AddCodexAchievementMedal(1);
    codex.Activate(false);
    game.run(0.6f);
    EXPECT_FALSE(game.controller().achievementsNewParticles) << "opening the codex ends the room's hint";
    EXPECT_TRUE(codex.biasMedalParticleList[0]->node().activeSelf()) << "the new medal glitters until its bias is read";
    // The description is a sibling of the bias's button, so it is looked up through the button's
    // parent.
    auto descriptionShown = [&](int i) { return game.find(bias(i))->parent()->find("description")->activeSelf(); };
    struct Step {
        std::string input;
        int unfolded; // -1: none
    };
    // The steps build on each other. Clicking bias 1 folds bias 0, and clicking it again folds it
    // too. Down then moves the focus from 1 to 2, where Return unfolds and space folds. The focus
    // stays there, so ten times Down leads from 2 to 12.
    const Step steps[] = {
        {"click " + bias(0), 0},
        // Each unfolded bias is scrolled to the top, so the next one is in view.
        {"click " + bias(1), 1},
        {"click " + bias(1), -1},
        // Keys: the focus is on bias 2 (the click focused it quietly); down once is bias 3.
        {"key Down\nkey Return", 2},
        {"key space", -1},
        {"key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Return", 12},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.input);
        ASSERT_TRUE(game.play(s.input));
        game.run(0.8f);
        EXPECT_EQ(codex.expandBiasIndex, s.unfolded);
        // All biases are checked after each step, so an old one left open beside the new one would
        // fail.
        for (int i = 0; i < CodexModal::kBiasCount; ++i) EXPECT_EQ(descriptionShown(i), i == s.unfolded) << i;
    }
    // Bias 0 was unfolded in the first step, which ended the glitter of medal 1.
    EXPECT_FALSE(codex.biasMedalParticleList[0]->node().activeSelf());
    // The unfolded bias is scrolled into the view.
    engine::Vec2 view[4], entry[4];
    game.find(kCodex + "content")->worldCorners(view);
    game.find(bias(12))->worldCorners(entry);
    // The entry's top and bottom must lie within the content area, with one pixel allowed for
    // rounding.
    EXPECT_GE(std::min(entry[0].y, entry[1].y), std::min(view[0].y, view[1].y) - 1);
    EXPECT_LE(std::max(entry[0].y, entry[1].y), std::max(view[0].y, view[1].y) + 1);
    ASSERT_TRUE(game.key("Escape"));
    game.run(0.8f);
    EXPECT_FALSE(codex.Activated.value_or(false));
    EXPECT_EQ(codex.expandBiasIndex, -1) << "closing folds the open bias";
}

TEST(CodingPanelsTest, TheCodexOpensOnTheBiasItIsAskedFor) {
    GameHarness game(GameHarness::Options().level(1));
    CodexModal& codex = *game.controller().codexModal;
    // Set before the codex opens: Activate must keep the index and unfold that bias, whereas
    // closing sets it back to -1.
    codex.expandBiasIndex = 9;
    codex.Activate(false);
    game.run(1);
    EXPECT_EQ(codex.expandBiasIndex, 9);
    EXPECT_TRUE(game.find(bias(9))->parent()->find("description")->activeSelf());
}

// The panels joined to the coding screen: a node's value through its dialog, a saved medal
// filter announced and won, its entry recoloured from the filter drawer.
TEST(CodingPanelsTest, TheCodingScreenOpensThePanelsAndASaveWinsItsMedal) {
    GameHarness game(GameHarness::Options().level(1));
    ASSERT_TRUE(game.ok());
    game::TitleController& c = game.controller();
    game::CodingScreen& coding = *c.codingScreen;
    coding.Activate(true, true);
    game.run(0.6f);
    coding.PlacePaletteEntry(0); // Emotion
    game.run(0.6f);
    // The slot holds the number of a pooled node, and a negative number means that it is empty.
    // The same number is part of the node's name in the path below.
    const int pool = coding.pool.slotNodes()[0];
    ASSERT_GE(pool, 0);
    // "fear" is the medal's value: its number differs between the tables, so it is looked up.
    int fear = -1;
    for (int v = 0; v < game::ValuesPanel::kRowCount; ++v) {
        // The tag, not the displayed text, identifies the value, so the lookup does not depend on
        // wording. If no row has the tag, fear stays -1 and the test stops before a row path is
        // built from it.
        if (game::Services::i18n().GetSafe("nodes.temp.0001.tags." + game::valueNumber(v)) == "emo_lang_fear") fear = v;
    }
    ASSERT_GE(fear, 0);
    const std::string slot = "game/screens/CodingScreen/sandbox/background/line0/slot0/node" + std::to_string(pool) + "/value";
    // The waits let the dialog and its list finish opening before the next click, and the last one
    // lets the dialog close before the node's value is read.
    ASSERT_TRUE(game.play("click " + slot + "\nwait 0.6\nclick " + kDialog + "valueField\nwait 0.3\nclick " + row(fear) + "\nwait 0.7"));
    EXPECT_EQ(coding.poolNode(pool).nodeValueIndex, fear);
    EXPECT_TRUE(coding.unsavedChanges);

    coding.UpdateFilterName("Scary");
    // Saving is what awards the medal: the filter holds the one node with the fear value, which is
    // enough for medal 1.
    coding.SaveButton();
    game.run(0.5f);
    EXPECT_TRUE(c.codexModal->medalWon(1));
    EXPECT_TRUE(c.achievementsNewParticles);
    EXPECT_TRUE(coding.tutorialText->node().activeInHierarchy()) << "the unlock notice shows on the screen";
    EXPECT_EQ(coding.tutorialText->TemplateText(), "t(critical.coding_screen.unlock)");
    game.screenshot("panels-coding-unlock");

    ASSERT_TRUE(game.play("click game/screens/CodingScreen/filterTabOn\nwait 0.7"));
    // The entry sits in the drawer's list, so its button is searched for below the entry and then
    // clicked at its centre by coordinates.
    engine::Node* button = coding.filterObjectsListCodeScreen[0]->findDeep("colourButton");
    ASSERT_NE(button, nullptr);
    engine::Vec2 corners[4];
    button->worldCorners(corners);
    const engine::Vec2 at = (corners[0] + corners[2]) / 2; // window pixels, which are canvas units at 1920x1080
    ASSERT_TRUE(game.play("click " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + "\nwait 0.3"));
    // This panel is the coding screen's own, below CodingScreen, not one created directly under
    // the screens as in the tests above.
    EXPECT_TRUE(game.find("game/screens/CodingScreen/colorsPanel")->activeSelf());
    game.screenshot("panels-coding-colours");
    ASSERT_TRUE(game.play("click game/screens/CodingScreen/colorsPanel/frame/swatch06\nwait 0.4"));
    EXPECT_EQ(c.filters[0]->filterImageColorHexString, game::Util::ColorToHexString(ColorsPanel::swatchColours()[5]));
    // Saving had cleared the flag, and choosing a colour must not set it again although the
    // filter's stored colour has changed.
    EXPECT_FALSE(coding.unsavedChanges) << "a colour needs no save";
}

// What a player sees, in English and in the longest language, on a wide screen and a phone.
TEST(CodingPanelsTest, Screenshots) {
    struct Size {
        int w, h;
    };
    for (const char* language : {"en", "hu"}) {
        for (Size size : {Size{1920, 1080}, Size{2340, 1080}}) {
            const std::string suffix = std::string("-") + language + "-" + std::to_string(size.w);
            // Each language and size gets a new game, so medals and open panels do not carry over
            // from one set of pictures to the next.
            GameHarness game(GameHarness::Options().language(language).size(size.w, size.h).level(3));
            ASSERT_TRUE(game.ok());
            NodeDescriptionAndValueSelectionModal& dialog = dialogOf(game);
            dialog.Open(0, "0003", 6, nullptr);
            game.run(0.6f);
            // A picture must have been produced, but its look is not compared; that is left to
            // whoever views it.
            EXPECT_FALSE(game.screenshot("panels-description" + suffix).empty());
            ASSERT_TRUE(game.click(kDialog + "valueField"));
            game.run(0.4f);
            EXPECT_FALSE(game.screenshot("panels-values" + suffix).empty());
            // Closed by code, so that the dialog does not cover the picture of the colours panel.
            dialog.Deactivate(true);

            game::TitleController& c = game.controller();
            c.filters = {std::make_shared<game::filterData>()};
            FilterEntry entry = addEntry(game, {600, 250});
            ColorsPanel& colours = ColorsPanel::Create(game.game().screens(), game.game().context().ui(), c.filters);
            game.frame();
            colours.Activate(0, *entry.colour);
            // One Right moves the focus to the second swatch, so the picture shows the focus away
            // from its starting place.
            ASSERT_TRUE(game.play("wait 0.3\nkey Right"));
            game.run(0.3f);
            EXPECT_FALSE(game.screenshot("panels-colours" + suffix).empty());
            colours.Deactivate();
            entry.colour->node().parent()->destroy();

            CodexModal& codex = *c.codexModal;
            // Awarded before opening, so that the codex is pictured with a medal won.
            codex.AwardMedalsFor(filterWithTags({"emo_lang_fear", "sub_nature"}));
            codex.Activate(false);
            game.run(0.6f);
            ASSERT_TRUE(game.click(bias(2)));
            game.run(0.8f);
            EXPECT_FALSE(game.screenshot("panels-codex" + suffix).empty());
        }
    }
}

} // namespace
