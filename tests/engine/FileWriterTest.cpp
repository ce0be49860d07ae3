// The background writer the running game saves through: the newest text reaches the disk, every
// write is told back, and nothing handed over is lost when the writer ends.
#include "engine/platform/FileWriter.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(FileWriter, TheNewestTextOfAPathReachesTheDisk) {
    test::TempFolder data;
    FileWriter writer{Storage(data.path())};
    // All these writes share one path, so a waiting text may be replaced by a newer one. How many
    // reach the disk depends on timing; only the last text is certain.
    for (int round = 1; round <= 200; ++round) writer.write("Slot0000/save.dat", "round " + std::to_string(round));
    writer.write("other.dat", "beside it");
    // Without the flush the reads below could come before the background writes are done.
    writer.flush();
    EXPECT_EQ(data.read("Slot0000/save.dat"), "round 200");
    EXPECT_EQ(data.read("other.dat"), "beside it");

    const auto outcomes = writer.takeOutcomes();
    ASSERT_FALSE(outcomes.empty());
    EXPECT_LE(outcomes.size(), 201u) << "a write replaced before its turn is never made";
    for (const auto& outcome : outcomes) EXPECT_TRUE(outcome.written) << outcome.path;
    EXPECT_TRUE(writer.takeOutcomes().empty()) << "each outcome is told once";
}

TEST(FileWriter, AFailedWriteIsToldBackAndThePendingOnesAreWrittenAtTheEnd) {
    test::TempFolder data;
    // A plain file takes the place of the folder that file/save.dat would need, which makes that
    // write fail.
    data.write("file", "not a folder");
    {
        test::LogCapture log;
        FileWriter writer{Storage(data.path())};
        writer.write("file/save.dat", "cannot go there");
        writer.flush();
        const auto outcomes = writer.takeOutcomes();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].path, "file/save.dat");
        EXPECT_FALSE(outcomes[0].written);
        EXPECT_TRUE(log.has("Storage: cannot write"));
        // No flush follows: the writer leaves its scope with this text pending, and its end has to
        // write it before the read below.
        writer.write("last.dat", "handed over just before the end");
    }
    EXPECT_EQ(data.read("last.dat"), "handed over just before the end");
}
