/*
 * Exercises the reading of old save slots against real files: fixtures are copied into slot
 * folders of a temporary directory, a Storage is opened on it, and LegacySaves reads the slot, its
 * settings and its checkpoints back through that Storage. Good slots are compared field by field;
 * bad ones must give defaults or nothing, together with a log line. Deleting is checked on the raw
 * text afterwards, since the mark is a change to the version string inside the save.
 */
#include "game/persistence/LegacySaves.hpp"
#include "game/persistence/SettingsFiles.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using game::LegacySaves;

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened yields an empty string rather than a failure here, so a wrong name shows up only in the
// test that uses it.
std::string fixture(const std::string& relative) {
    std::ifstream in(std::filesystem::path(HF_SOURCE_DIR) / "tests/fixtures/legacy-slots" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LegacySaves, TellsCurrentOldAndTooOldVersionsApart) {
    struct Case {
        const char* version;
        LegacySaves::Age age;
    };
    // Only the exact text 2.6.3 counts as current; 2.6.0 to 2.6.2 are old and 2.5.1 is already too
    // old. The suffix "deleted", which MarkDeleted appends, turns even 2.6.3 into too old.
    const Case cases[] = {{"2.6.3", LegacySaves::Age::current}, {"2.6.0", LegacySaves::Age::old}, {"2.6.2", LegacySaves::Age::old},
                          {"2.6.1", LegacySaves::Age::old},     {"2.5.1", LegacySaves::Age::tooOld}, {"1.0", LegacySaves::Age::tooOld},
                          {"", LegacySaves::Age::tooOld},       {"2.6.3deleted", LegacySaves::Age::tooOld}};
    for (const Case& c : cases) EXPECT_EQ(LegacySaves::AgeOf(c.version), c.age) << c.version;
}

TEST(LegacySaves, ReadsASlotsCharacterSettingsAndCheckpoints) {
    test::TempFolder data;
    for (const char* f : {"Slot0001/save.dat", "Slot0001/gameSettings.dat", "Slot0002/save.dat",
                          "Slot0002/Checkpoints/checkpoints.json", "Slot0003/save.dat"}) {
        data.write(f, fixture(f));
    }
    engine::Storage storage(data.path());
    game::SettingsFiles files(storage);

    struct Case {
        const char* folder;
        const char* name;
        int chapter;
        bool controller, settings;
        const char* version;
        std::vector<std::string> description;
    };
    // The description is the chapter, the text key of the difficulty and an icon. Slot0002 and
    // Slot0003 have no settings, so their last two values come from a default GameSettings.
    const Case cases[] = {
        {"Slot0001", "Mara", 3, true, true, "2.6.1", {"3", "dialogue_screen.settings.hard", "$icon:lock02"}}, // hard before easy
        {"Slot0002", "Tomas", 1, true, false, "2.6.3", {"1", "dialogue_screen.settings.normal", ""}},
        {"Slot0003", "", 1, false, false, "1.0", {"1", "dialogue_screen.settings.normal", ""}}, // the game's own save
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        auto slot = LegacySaves::ReadSlot(storage, files, c.folder);
        ASSERT_TRUE(slot);
        EXPECT_TRUE(slot->saveExists);
        EXPECT_EQ(slot->persistentData.playerName, c.name);
        EXPECT_EQ(slot->persistentData.chapter, c.chapter);
        EXPECT_EQ(slot->hasGameController, c.controller);
        EXPECT_EQ(slot->settings.has_value(), c.settings);
        EXPECT_EQ(slot->version, c.version);
        EXPECT_EQ(LegacySaves::DescriptionValues(slot->persistentData, slot->settings.value_or(game::GameSettings{})), c.description);
    }
    EXPECT_FALSE(LegacySaves::ReadSlot(storage, files, "Slot0001")->persistentData.male);
    // One slot with a controller is enough, even behind one that does not count; Slot0003 has a
    // save but no controller.
    EXPECT_TRUE(LegacySaves::AnyLegacySlot(storage, {"Slot0003", "Slot0002"}));
    EXPECT_FALSE(LegacySaves::AnyLegacySlot(storage, {"Slot0003", "Slot0009"})) << "the game's own save and a missing one";

    auto checkpoints = LegacySaves::ReadCheckpoints(storage, "Slot0002");
    ASSERT_TRUE(checkpoints);
    ASSERT_EQ(checkpoints->size(), 3u);
    EXPECT_EQ(checkpoints->back().description, "The storm over the meadow");
    // Both numbers are padded to two digits but not cut: the last checkpoint gives 01-03, while 12
    // and 105 give 12-105.
    EXPECT_EQ(LegacySaves::CheckpointFile("Slot0002", checkpoints->back(), ".jpg"), "Slot0002/Checkpoints/01-03.jpg");
    EXPECT_EQ(LegacySaves::CheckpointFile("S", {12, 105, ""}, ".dat"), "S/Checkpoints/12-105.dat") << "at least two digits";
    EXPECT_FALSE(LegacySaves::ReadCheckpoints(storage, "Slot0001")) << "a slot without checkpoints";
}

TEST(LegacySaves, RefusesEachBadKindWithALogLine) {
    test::TempFolder data;
    engine::Storage storage(data.path());
    game::SettingsFiles files(storage);
    struct Case {
        const char* file;
        const char* as; // where it is put
        bool slotReads;  // a slot save: read with defaults rather than refused
        const char* log;
    };
    // The three checkpoint cases put no save.dat in their folder, yet ReadSlot is expected to
    // return a slot; only a save of unknown format gives none.
    const Case cases[] = {
        {"bad/truncated.dat", "save.dat", false, "LOADING ERROR: LoadSlotData() - unknown save format"},
        {"bad/array.dat", "save.dat", false, "LOADING ERROR: LoadSlotData() - unknown save format"},
        {"bad/wrong-types.dat", "save.dat", true, "unreadable gameController"},
        {"bad/checkpoints-object.json", "Checkpoints/checkpoints.json", true, "not a JSON array"},
        {"bad/checkpoints-wrong-types.json", "Checkpoints/checkpoints.json", true, "LOADING ERROR: checkpoints"},
        {"bad/checkpoints-empty.json", "Checkpoints/checkpoints.json", true, "no checkpoint"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string folder = "Slot" + std::to_string(++n);
        data.write(folder + "/" + c.as, fixture(c.file));
        // Captures from before both reads, as the expected line belongs to the save in some cases
        // and to the checkpoint list in others.
        test::LogCapture log;
        auto slot = LegacySaves::ReadSlot(storage, files, folder);
        EXPECT_EQ(slot.has_value(), c.slotReads);
        if (slot) {
            EXPECT_FALSE(slot->hasGameController);
            EXPECT_EQ(slot->persistentData.playerName, "") << "defaults, not half a record";
        }
        EXPECT_FALSE(LegacySaves::ReadCheckpoints(storage, folder));
        EXPECT_TRUE(log.has(c.log));
    }
}

TEST(LegacySaves, DeletingMarksTheVersionAndKeepsTheRest) {
    test::TempFolder data;
    data.write("Slot0001/save.dat", fixture("Slot0001/save.dat"));
    engine::Storage storage(data.path());
    ASSERT_TRUE(LegacySaves::MarkDeleted(storage, "Slot0001"));
    const std::string after = data.read("Slot0001/save.dat");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also shows that version and gameController keep their places at the front.
    EXPECT_EQ(after.rfind(R"({"version":"2.6.1deleted","gameController":{"playerName":"Mara")", 0), 0u) << after;
    EXPECT_EQ(after.find('\n'), std::string::npos) << "compact";
    EXPECT_FALSE(LegacySaves::MarkDeleted(storage, "Slot0002")) << "no save there";
    data.write("Slot0003/save.dat", "not json");
    test::LogCapture log;
    EXPECT_FALSE(LegacySaves::MarkDeleted(storage, "Slot0003"));
    EXPECT_EQ(data.read("Slot0003/save.dat"), "not json") << "left as it was";
}

} // namespace
