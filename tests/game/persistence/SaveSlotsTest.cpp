/*
 * Runs the slot scan on temporary data folders filled file by file, first through SaveSlots::Scan
 * and then through TitleController::ScanSaveSlots, whose fields hold the same results. A scan
 * derives three things from the folders and slots.dat: the list of slots with a usable save, the
 * next slot number and the current index. The tests compare these with the slots.dat left behind
 * and with the log, and check that repairing the list leaves the saves alone.
 */
#include "game/core/TitleController.hpp"
#include "game/i18n/I18n.hpp"
#include "game/persistence/SaveSlots.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace game;

namespace {
constexpr std::string_view kSave = R"({"version":"1.0","level":1})";
}

TEST(SaveSlots, ScanListsSlotsAndRepairsTheSlotList) {
    struct Case {
        std::string_view name;
        std::vector<std::pair<std::string, std::string_view>> files;
        std::vector<std::string> slots;
        // Same order as the two words in slots.dat: next slot number, then current index.
        int next, current;
        std::string slotsFile;
        // Empty where no log line is checked.
        std::string_view logLine;
    };
    // Slot0001 without a save is not listed, yet its number still counts: the next slot is 2, not
    // 1. An index past the list, as 2 in "3 2" with one slot, falls back to 0 while the next
    // number 3 stays. A single word "7" leaves the passed-in 1 and 0 in force and the file as it
    // was; "x 0" has its two words, so it is read, with x as 0. The newline in "10 0\n" does not
    // disturb the numbers and stays in the file.
    const Case cases[] = {
        {"first start", {}, {}, 1, 0, "1 0", "TITLE CONTROLLER START: 'slots.dat' NOT FOUND - current slot index: 0"},
        {"one slot, one folder without a save",
         {{"Slot0000/save.dat", kSave}, {"Slot0001/gameSettings.dat", "{}"}},
         {"Slot0000"}, 2, 0, "2 0", "'slots.dat' NOT FOUND (but save folders exist) - current slot index: 0"},
        {"index beyond the slots", {{"Slot0000/save.dat", kSave}, {"slots.dat", "3 2"}}, {"Slot0000"}, 3, 0, "3 0",
         "MANUAL DELETE DETECTED - FIXING 'slots.dat' - current slot index: 0"},
        {"deleted slot", {{"Slot0000/save.dat", R"({"version":"1.0deleted"})"}, {"slots.dat", "2 0"}}, {}, 2, 0, "2 0",
         "MANUAL DELETE DETECTED"},
        {"not slots", {{"Slo/save.dat", kSave}, {"Sl/save.dat", kSave}, {"slot0001/save.dat", kSave}}, {}, 1, 0, "1 0",
         "'slots.dat' NOT FOUND - current slot index: 0"},
        {"unreadable save skipped",
         {{"Slot0000/save.dat", kSave}, {"Slot0002/save.dat", "{broken"}, {"Slot0003/save.dat", "[1]"},
          {"Slot0004/save.dat", kSave}, {"slots.dat", "5 1"}},
         {"Slot0000", "Slot0004"}, 5, 1, "5 1", "LOADING ERROR: LoadWithAssetPreload() - unknown save format"},
        {"wrong word count", {{"Slot0000/save.dat", kSave}, {"slots.dat", "7"}}, {"Slot0000"}, 1, 0, "7",
         "TITLE CONTROLLER START 'slots.dat' LOADED - BUT NOT 2 WORDS FOUND: 1 0 | words: 1"},
        {"words that are no numbers", {{"Slot0000/save.dat", kSave}, {"slots.dat", "x 0"}}, {"Slot0000"}, 0, 0, "x 0",
         ""},
        {"save without a version", {{"Slot0009/save.dat", "{}"}, {"slots.dat", "10 0\n"}}, {"Slot0009"}, 10, 0, "10 0\n",
         ""},
    };
    for (const auto& c : cases) {
        test::TempFolder data;
        for (const auto& [path, content] : c.files) data.write(path, content);
        test::LogCapture log;
        auto slots = SaveSlots::Scan(engine::Storage(data.path()), 1, 0);
        EXPECT_EQ(slots.slotFolders, c.slots) << c.name;
        EXPECT_EQ(slots.nextSlotNumber, c.next) << c.name;
        EXPECT_EQ(slots.currentSlotIndex, c.current) << c.name;
        EXPECT_EQ(data.read("slots.dat"), c.slotsFile) << c.name;
        EXPECT_TRUE(c.logLine.empty() || log.has(c.logLine)) << c.name;
        for (const auto& [path, content] : c.files) {
            // slots.dat is left out because the scan may rewrite it; its expected text is compared
            // above.
            EXPECT_TRUE(path == "slots.dat" || data.read(path) == content) << c.name << ": saves are never touched";
        }
    }
}

// Every start without a slot used to write (and sync) the same slot list again.
TEST(SaveSlots, ASlotListThatNeedsNoFixIsNotWrittenAgain) {
    // A day back is far more than the time resolution of a file system, so even a rewrite with the
    // same content would show in the time.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Neither folder has a slot, so the repair is logged, but the repaired values equal the text
    // already there: "4 0" keeps 4 as the next number.
    for (const char* content : {"1 0", "4 0"}) {
        test::TempFolder data;
        data.write("slots.dat", content);
        std::filesystem::last_write_time(data.path() / "slots.dat", old);
        test::LogCapture log;
        SaveSlots::Scan(engine::Storage(data.path()), 1, 0);
        EXPECT_TRUE(log.has("MANUAL DELETE DETECTED")) << content;
        EXPECT_EQ(data.read("slots.dat"), content);
        EXPECT_EQ(std::filesystem::last_write_time(data.path() / "slots.dat"), old) << content;
    }
}

TEST(SaveSlots, ControllerFindsTheCurrentSlotsSaveAndCheckpoints) {
    test::TempFolder data, assets;
    data.write("Slot0000/save.dat", kSave);
    data.write("Slot0001/save.dat", kSave);
    data.write("Slot0001/Checkpoints/checkpoints.json", "[]");
    // Index 1 picks Slot0001, the one of the two slots with a checkpoint list; the file counts as
    // checkpoints even though its array is empty.
    data.write("slots.dat", "3 1");
    I18n i18n(engine::Resources({assets.path()}));
    TitleController controller(engine::Storage(data.path()), i18n);
    test::LogCapture log;
    controller.ScanSaveSlots();
    EXPECT_EQ(controller.slotFolders, (std::vector<std::string>{"Slot0000", "Slot0001"}));
    EXPECT_EQ(controller.nextSlotNumber, 3);
    EXPECT_EQ(controller.currentSlotIndex, 1);
    EXPECT_TRUE(controller.saveExists);
    EXPECT_TRUE(controller.checkpointsExist);
    EXPECT_TRUE(log.has("FOLDERS: 2 | SLOTS: 2 | next slot number: 3 | current slot index: 1"));
    EXPECT_TRUE(log.has("TITLE CONTROLLER START - SAVE EXISTS: True | CHECK POINT EXITS: True"));
    EXPECT_FALSE(log.has("1 SLOT ONLY"));

    test::TempFolder empty;
    TitleController fresh(engine::Storage(empty.path()), i18n);
    fresh.ScanSaveSlots();
    EXPECT_FALSE(fresh.saveExists);
    EXPECT_TRUE(fresh.slotFolders.empty());
    EXPECT_EQ(empty.read("slots.dat"), "1 0");
}
