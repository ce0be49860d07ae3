/*
 * Loads and saves the game settings, tutorial topics, creation flags, ironman unlock and per-slot
 * options through a TitleController on temporary folders, and compares both the controller's
 * fields and the bytes on disk. What a JSON file lacks or holds in a wrong type is made up from
 * defaults. Where such a file cannot be used in full, its text is expected under the same name
 * with .bad added, so that a later save cannot lose it. The two plain-text files follow stricter
 * rules: words must match exactly, capitals included.
 */
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/persistence/SettingsFiles.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// The two tables differ in the text of critical.accept, so one lookup tells which language is
// loaded.
engine::Resources twoLanguages(const test::TempFolder& folder) {
    folder.write("I18n/en.json", R"({"critical": {"accept": "OK"}})");
    folder.write("I18n/cz.json", R"({"critical": {"accept": "Ano"}})");
    return engine::Resources({folder.path()});
}

// A controller on its own empty data folder. Members are initialised in the order they are
// declared, so the folders must stay above i18n and the controller, which are built from them.
struct Game {
    test::TempFolder data;
    test::TempFolder assets;
    I18n i18n{twoLanguages(assets)};
    TitleController controller{engine::Storage(data.path()), i18n};
};

} // namespace

TEST(SettingsFiles, DefaultSettingsInFileOrder) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : SettingsFiles::DefaultSettings()) keys.push_back(key);
    // The order is part of the check, as it is the order in which the keys are written to the
    // file.
    const std::vector<std::string> expected{
        "tutorials", "lh_tut_done", "mf_tut_done", "cs_tut_done", "ls_tut_done", "big_fonts", "music", "language",
        "version", "blur", "intro_tut_done", "gold01", "gold02", "gold03", "gold04", "gold05", "gold06", "gold07",
        "gold08", "gold09", "gold10", "language_done", "lvl2_locked", "lvl3_locked", "lvl4_locked", "lvl5_locked",
        "next_lvl", "gdpr_done", "mother_done", "mother_round", "reduce_flicker", "full_screen", "window_size"};
    EXPECT_EQ(keys, expected);

    Game game;
    ASSERT_TRUE(game.controller.WriteGameSettings());
    std::string file = game.data.read("gameSettings.dat");
    // The start and end of the text pin the order on disk, the compact form without spaces, and
    // that true and false are stored as quoted text.
    EXPECT_TRUE(file.starts_with(R"({"tutorials":"true","lh_tut_done":"false",)")) << file;
    EXPECT_TRUE(file.ends_with(R"("mother_round":"0 0 0 0 0","reduce_flicker":"false","full_screen":"false","window_size":"1280x720"})"))
        << file;
}

TEST(SettingsFiles, LoadMergesTheFileIntoTheDefaults) {
    struct Case {
        std::string_view name;
        std::optional<std::string> file;
        std::vector<std::pair<std::string, std::string>> changed; // every other key keeps its default
        std::string_view logLine;
        bool keepsBadCopy;
    };
    // A key is taken only if the defaults have it, so colour is logged and dropped; version is
    // known, but the file's 9 is not taken over either. A file that does not parse, or is no
    // object, leaves the defaults as they are. A wrongly typed member costs only itself: music
    // keeps its default while blur beside it is still read, but the file is copied to .bad because
    // part of it was not understood.
    const Case cases[] = {
        {"known, unknown and version", R"({"music":"false","colour":"red","version":"9"})", {{"music", "false"}},
         "Load Game Settings() WARNING!, processing pair - Key: colour | Value: red | pair.Key DOES NOT EXIST in the active game settings dictionary!",
         false},
        {"taken keys are logged", R"({"gold03":"true","next_lvl":"3"})", {{"gold03", "true"}, {"next_lvl", "3"}},
         "Load Game Settings(), processing pair - Key: next_lvl | Value: 3 | pair.Key exists in active game settings dictionary.",
         false},
        {"no file", std::nullopt, {},
         "Game Settings load from file FAILURE = using default game settings - e.g. big fonts = true", false},
        {"not JSON", R"({"music":"fal)", {}, "gameSettings.dat is not a valid JSON object", true},
        {"not an object", R"(["music"])", {}, "gameSettings.dat is not a valid JSON object", true},
        {"a member that is no text", R"({"music":false,"blur":"false"})", {{"blur", "false"}}, "Key: music | Value: a boolean",
         true},
    };
    for (const auto& c : cases) {
        Game game;
        if (c.file) game.data.write("gameSettings.dat", *c.file);
        test::LogCapture log;
        game.controller.LoadGameSettings();
        // Comparing the whole set, defaults plus the listed changes, also catches a key that
        // changed without being listed.
        auto expected = SettingsFiles::DefaultSettings();
        for (const auto& [key, value] : c.changed) expected[key] = value;
        EXPECT_EQ(game.controller.NewSettings, expected) << c.name;
        EXPECT_TRUE(log.has(c.logLine)) << c.name;
        EXPECT_EQ(game.data.exists("gameSettings.dat.bad"), c.keepsBadCopy) << c.name;
        if (c.keepsBadCopy) {
            EXPECT_EQ(game.data.read("gameSettings.dat.bad"), *c.file) << c.name;
        }
        if (c.file) {
            // The .bad file is a copy and not a rename, so the original must still be there with
            // the same bytes.
            EXPECT_EQ(game.data.read("gameSettings.dat"), *c.file) << c.name << ": the file is left as it was";
        }
    }
}

TEST(SettingsFiles, LoadAppliesTheLanguageAndCallsTheDialogHooks) {
    Game game;
    game.data.write("gameSettings.dat", R"({"language":"cz"})");
    int rebuilt = 0;
    std::string version;
    // The hooks have to be set before the load, which is what calls them; the counter would also
    // show a second rebuild.
    game.controller.onRebuildFontSize = [&] { ++rebuilt; };
    game.controller.onShowVersion = [&](const std::string& v) { version = v; };
    game.controller.LoadGameSettings();
    EXPECT_EQ(game.i18n.Language, "cz");
    EXPECT_EQ(game.i18n.GetSafe("critical.accept"), "Ano");
    EXPECT_EQ(rebuilt, 1);
    // The file names only a language, so this version does not come from it.
    EXPECT_EQ(version, "1.0");

    // A language without a table keeps the one loaded; without hooks nothing is called.
    Game other;
    other.data.write("gameSettings.dat", R"({"language":"hu"})");
    other.controller.LoadGameSettings();
    EXPECT_EQ(other.i18n.Language, "en");
    EXPECT_EQ(other.i18n.GetSafe("critical.accept"), "OK");
}

TEST(SettingsFiles, MotherOfHensRounds) {
    struct Case {
        std::string_view text;
        MotherRounds rounds;
        bool complete;
    };
    // Complete means at least five words, not five numbers: x in the second case counts as a word
    // and reads as 0. A sixth word is dropped. In "1  2 3 4" the empty word between the two spaces
    // takes the second place, so 2, 3 and 4 move one level on and the count still reaches five.
    // Too few words leave the remaining levels at 0.
    const Case cases[] = {
        {"2 0 1 0 0", {2, 0, 1, 0, 0}, true},
        {"2 x 1 0 0", {2, 0, 1, 0, 0}, true},
        {"1 2 3 4 5 6", {1, 2, 3, 4, 5}, true},
        {"3 1", {3, 1, 0, 0, 0}, false},
        {"", {0, 0, 0, 0, 0}, false},
        {"1  2 3 4", {1, 0, 2, 3, 4}, true}, // a double space is an empty word
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a parser that left it unset would fail.
        bool complete = !c.complete;
        EXPECT_EQ(SettingsFiles::ParseMotherRounds(c.text, complete), c.rounds) << c.text;
        EXPECT_EQ(complete, c.complete) << c.text;
    }
    EXPECT_EQ(SettingsFiles::FormatMotherRounds({2, 0, 1, 0, 0}), "2 0 1 0 0");

    Game game;
    // The JSON is valid here, but two rounds instead of five make the value short: it is filled up
    // with zeros, logged, and the file is still kept as .bad.
    game.data.write("gameSettings.dat", R"({"mother_round":"3 1"})");
    test::LogCapture log;
    game.controller.LoadGameSettings();
    EXPECT_EQ(game.controller.motherOfHensRoundsPerLevel, (MotherRounds{3, 1, 0, 0, 0}));
    EXPECT_TRUE(log.has("Load Game Settings - mother of hens round: 3 1 0 0 0"));
    EXPECT_TRUE(log.has("mother of hens round is short"));
    EXPECT_EQ(game.data.read("gameSettings.dat.bad"), R"({"mother_round":"3 1"})");
}

TEST(SettingsFiles, TutorialTopics) {
    struct Case {
        std::optional<std::string> file;
        std::vector<std::pair<std::string, bool>> expected;
        bool keepsBadCopy;
    };
    std::vector<std::pair<std::string, bool>> defaults;
    // Copied in iteration order, since the cases below compare the order of the topics as well as
    // their values.
    for (const auto& [key, value] : SettingsFiles::DefaultTutorialShown()) defaults.emplace_back(key, value);
    // Unlike the settings, a readable file replaces the default topics instead of being merged
    // into them. Only points_locked, remind_drain and remind_chance are added when absent, as
    // false and behind the file's own topics; an unknown topic such as x is kept. With no file, or
    // one that does not parse, the full default list is used. The text "yes" is no boolean, so
    // basics is dropped, control stays and a .bad copy is made.
    const Case cases[] = {
        {R"({"basics":true})", {{"basics", true}, {"points_locked", false}, {"remind_drain", false}, {"remind_chance", false}},
         false},
        {R"({"remind_chance":true,"x":false})", {{"remind_chance", true}, {"x", false}, {"points_locked", false}, {"remind_drain", false}},
         false},
        {std::nullopt, defaults, false},
        {R"({"basics":tru)", defaults, true},
        {R"({"basics":"yes","control":true})", {{"control", true}, {"points_locked", false}, {"remind_drain", false}, {"remind_chance", false}},
         true},
    };
    for (const auto& c : cases) {
        Game game;
        if (c.file) game.data.write("gameTutorialDone.dat", *c.file);
        game.controller.LoadGameTutorial();
        std::vector<std::pair<std::string, bool>> loaded(game.controller.tutorialShown.begin(),
                                                         game.controller.tutorialShown.end());
        EXPECT_EQ(loaded, c.expected) << c.file.value_or("no file");
        EXPECT_EQ(game.data.exists("gameTutorialDone.dat.bad"), c.keepsBadCopy) << c.file.value_or("no file");
    }
    EXPECT_EQ(defaults.size(), 20u);

    Game game;
    // Only the two reminders are reset: remind_drain goes from true to false in its old place,
    // while basics stays true. The load had already added points_locked and remind_chance, which
    // is why the written file has four topics.
    game.data.write("gameTutorialDone.dat", R"({"basics":true,"remind_drain":true})");
    game.controller.LoadGameTutorial();
    test::LogCapture log;
    ASSERT_TRUE(game.controller.SaveGameTutorialReminders());
    EXPECT_EQ(game.data.read("gameTutorialDone.dat"),
              R"({"basics":true,"remind_drain":false,"points_locked":false,"remind_chance":false})");
    EXPECT_TRUE(log.has("GAME TUTORIAL 'reminders' set to: False | False"));
}

TEST(SettingsFiles, CreationFlags) {
    struct Case {
        std::string_view file;
        CreationFlags flags;
        bool corrupted;
    };
    // Only the word True sets a flag; lower-case true reads as false without counting as corrupt.
    // The number of words decides that: two are too few, and the trailing space in the last case
    // makes a fifth, empty word, so its four True words are dropped as well.
    const Case cases[] = {
        {"False True False False", {false, true, false, false}, false},
        {"True True True True", {true, true, true, true}, false},
        {"true true true true", {false, false, false, false}, false},
        {"True True", {false, false, false, false}, true},
        {"True True True True ", {false, false, false, false}, true},
    };
    for (const auto& c : cases) {
        Game game;
        game.data.write("creationTutorialDone.dat", c.file);
        test::LogCapture log;
        game.controller.LoadCreationInfo();
        auto& t = game.controller;
        EXPECT_EQ((CreationFlags{t.creationInfo1, t.creationInfo2, t.creationInfo3, t.creationInfo4}), c.flags) << c.file;
        // The raw text is kept as read, even when the flags could not be taken from it.
        EXPECT_EQ(t.creationInfo, c.file);
        EXPECT_EQ(log.has("CREATION SCREEN TUTORIAL LOG FILE CORRUPTED"), c.corrupted) << c.file;
    }

    Game game;
    game.controller.LoadCreationInfo();
    // Without a file the text is lower case. Writing replaces it with capitalised words built from
    // the four flags, so the field and the file agree afterwards.
    EXPECT_EQ(game.controller.creationInfo, "false false false false");
    game.controller.creationInfo2 = true;
    ASSERT_TRUE(game.controller.WriteCreationInfo());
    EXPECT_EQ(game.data.read("creationTutorialDone.dat"), "False True False False");
    EXPECT_EQ(game.controller.creationInfo, "False True False False");
}

TEST(SettingsFiles, IronmanUnlock) {
    Game fresh;
    fresh.controller.LoadIronmanUnlock();
    EXPECT_FALSE(fresh.controller.ironmanModeUnlocked);
    // A first load creates the file in the locked state.
    EXPECT_EQ(fresh.data.read("tesk.dat"), "False");

    // The first element spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it could not supply it. Only the exact text True unlocks: lower case, a
    // trailing newline or an empty file stay locked, and an existing file is not rewritten.
    for (auto [text, unlocked] : {std::pair{"True", true}, {"true", false}, {"True\n", false}, {"", false}}) {
        Game game;
        game.data.write("tesk.dat", text);
        game.controller.LoadIronmanUnlock();
        EXPECT_EQ(game.controller.ironmanModeUnlocked, unlocked) << text;
        EXPECT_EQ(game.data.read("tesk.dat"), text);
    }
}

TEST(SettingsFiles, SlotOptionsRecord) {
    Game game;
    auto& files = game.controller.settingsFiles();
    // No file gives no value, which is different from an unreadable file: that gives default
    // settings, as checked at the end of this test.
    EXPECT_EQ(files.ReadSlotGameSettings("Slot0001"), std::nullopt);

    game.controller.settings.valueDisplay = ValueDisplay::words;
    game.controller.settings.ironmanMode = true;
    // No slot is listed yet, and the record goes to Slot0001.
    ASSERT_TRUE(game.controller.SaveSlotGameSettings());
    std::string file = game.data.read("Slot0001/gameSettings.dat");
    EXPECT_TRUE(file.starts_with(R"({"version":"2.6.3","mode":"rpg","valueDisplay":"words",)")) << file;
    EXPECT_EQ(files.ReadSlotGameSettings("Slot0001"), game.controller.settings);

    // With a list, the current index selects the folder by position, so index 1 means Slot0007 and
    // not Slot0001. Index 5 is past the two entries, and the save is refused.
    game.controller.slotFolders = {"Slot0000", "Slot0007"};
    game.controller.currentSlotIndex = 1;
    ASSERT_TRUE(game.controller.SaveSlotGameSettings());
    EXPECT_TRUE(game.data.exists("Slot0007/gameSettings.dat"));
    game.controller.currentSlotIndex = 5;
    EXPECT_FALSE(game.controller.SaveSlotGameSettings());

    // The wrongly typed volume falls back to its default of 75, while textAnim in the same file is
    // still taken.
    game.data.write("Slot0002/gameSettings.dat", R"({"masterVolume":"x","textAnim":false})");
    auto partial = files.ReadSlotGameSettings("Slot0002");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->masterVolume, 75);
    EXPECT_FALSE(partial->textAnim);
    EXPECT_TRUE(game.data.exists("Slot0002/gameSettings.dat.bad"));

    game.data.write("Slot0003/gameSettings.dat", "not json");
    EXPECT_EQ(files.ReadSlotGameSettings("Slot0003"), GameSettings{});
    EXPECT_EQ(game.data.read("Slot0003/gameSettings.dat.bad"), "not json");
}
