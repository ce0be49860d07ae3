// The data folder, packaged resources and whole-file reads: what saves and loads stand on.
#include "engine/platform/Files.hpp"
#include "engine/platform/Resources.hpp"
#include "engine/platform/Storage.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(Storage, WritesReplaceWholeFilesThroughATemporaryOne) {
    test::TempFolder data;
    Storage storage(data.path());
    // Captures from before the first read, so the final check also shows that reading a missing
    // file logs no error.
    test::LogCapture log;

    EXPECT_FALSE(storage.read("slot1/save.dat")) << "nothing written yet";
    ASSERT_TRUE(storage.write("slot1/save.dat", "a long first version"));
    // The explicit length of 8 keeps the bytes after the zero, where a plain literal would end at
    // "v2". Being shorter than the first version, it would also reveal leftover old bytes.
    ASSERT_TRUE(storage.write("slot1/save.dat", std::string("v2\0bytes", 8)));
    EXPECT_EQ(storage.read("slot1/save.dat"), std::string("v2\0bytes", 8)) << "replaced whole, binary kept";
    EXPECT_FALSE(data.exists("slot1/save.dat.tmp"));
    EXPECT_EQ(storage.listFolders(""), std::vector<std::string>{"slot1"});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// A write that cannot finish logs, reports false and leaves what was saved before as it was.
TEST(Storage, AFailedWriteKeepsWhatWasThere) {
    test::TempFolder data;
    Storage storage(data.path());
    ASSERT_TRUE(storage.write("settings.dat", "saved"));
    // Gives "busy" a child, so the later write to that name meets a folder that is not empty.
    ASSERT_TRUE(storage.createFolder("busy/inner"));
    test::LogCapture log;

    // A file where a folder is needed: the temporary file cannot even be made.
    EXPECT_FALSE(storage.write("settings.dat/nested.dat", "x"));
    EXPECT_TRUE(log.has("Storage: cannot write"));
    // The rename onto a folder that holds files fails: the temporary file goes again.
    EXPECT_FALSE(storage.write("busy", "x"));
    EXPECT_TRUE(log.has("Storage: write failed"));
    EXPECT_FALSE(data.exists("busy.tmp"));

    EXPECT_EQ(storage.read("settings.dat"), "saved");
    EXPECT_TRUE(storage.isFolder("busy/inner"));
}

TEST(Storage, RefusesPathsThatLeaveTheDataFolder) {
    test::TempFolder outside;
    // The root sits one level below the temporary folder, so "../secret.txt" names a real file
    // that a missed check would expose. In "slot/../../secret.txt" the first ".." only cancels
    // "slot" and the second leaves the root.
    Storage storage(outside.path() / "data");
    outside.write("secret.txt", "keep");
    for (const char* path : {"../secret.txt", "slot/../../secret.txt", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        // A fresh capture for each path, so an earlier refusal cannot satisfy the check for a
        // later one.
        test::LogCapture log;
        EXPECT_FALSE(storage.read(path));
        EXPECT_FALSE(storage.write(path, "overwritten"));
        EXPECT_FALSE(storage.exists(path));
        EXPECT_FALSE(storage.remove(path));
        EXPECT_TRUE(log.has("Storage: refused"));
    }
    // Read through the temporary folder, not the storage, to see that neither the write nor the
    // remove reached the file.
    EXPECT_EQ(outside.read("secret.txt"), "keep");
}

TEST(Resources, TheFirstRootHoldingAFileWins) {
    test::TempFolder over, packaged;
    packaged.write("I18n/en.json", "packaged");
    packaged.write("I18n/cz.json", "{}");
    over.write("I18n/en.json", "override");
    over.write("I18n/notes.txt", "not a table");
    Resources resources({over.path(), packaged.path()});

    EXPECT_EQ(resources.readText("I18n/en", {".json"}), "override");
    // Names from both roots are merged: "en" appears once though both hold it, extensions are
    // dropped, and the .txt file is filtered out.
    EXPECT_EQ(resources.list("I18n", {".json"}), (std::vector<std::string>{"I18n/cz", "I18n/en"}));

    test::LogCapture log;
    EXPECT_FALSE(resources.readText("I18n/hu", {".json"}));
    EXPECT_TRUE(log.has("Resources: no resource I18n/hu"));
}

TEST(ReadFile, GivesTheWholeFileOrNothing) {
    test::TempFolder folder;
    // Seven bytes with a zero and a line ending inside, so stopping at the zero or translating
    // newlines would show.
    const std::string bytes("\x89PNG\0\r\n", 7);
    folder.write("picture.png", bytes);
    folder.write("empty.txt", "");
    EXPECT_EQ(readFile(folder.path() / "picture.png"), bytes);
    // An empty file is a successful read of no bytes, distinct from the missing file below.
    EXPECT_EQ(readFile(folder.path() / "empty.txt"), "");
    EXPECT_FALSE(readFile(folder.path() / "missing.txt"));
    EXPECT_FALSE(readFile(folder.path())) << "a folder is not a file";
}
