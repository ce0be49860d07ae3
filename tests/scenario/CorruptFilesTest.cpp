// Every file the game keeps, damaged the ways disks, crashes and other programs damage files: cut
// short, zeroed, bit-flipped, replaced by a folder or grown huge. The game still starts, keeps
// what it could not read as "<file>.bad", says so in the log, and loses nothing else.
#include "game/title/FirstRunModals.hpp"
#include "game/title/TitleScreen.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;
using test::GameHarness;
using Files = std::map<std::string, std::string>;

Files filesOf(const test::TempFolder& data) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(data.path())) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), data.path()).generic_string()] = data.read(fs::relative(entry.path(), data.path()).generic_string());
    }
    return files;
}

// A data folder as a player leaves it: the first-run answers, the title passed, a level begun
// and one round played, then quit from the title.
const Files& playedFolder() {
    static const Files files = [] {
        // A collector that never answers: the events wait in their queue file.
        GameHarness game(GameHarness::Options()
                             .size(480, 270)
                             .level(0)
                             .withStartUp()
                             .settingsFile(R"({"gdpr_done":"true","language_done":"true","music":"true","intro_tut_done":"true"})")
                             .file("services.json", R"({"analytics":{"collectorUrl":"https://127.0.0.1:9/batch"}})"));
        game.run(3.5f);
        // A new game outside the tutorial, whose steps would hold the round.
        EXPECT_TRUE(game.play("click newGameButton\nwait 1\nclick lvl01Button\nwait 1.5"));
        EXPECT_TRUE(game.play("key Left\nwait 1\nclick loadButton\nwait 40"));
        EXPECT_TRUE(game.controller().levelDay >= 2) << "a round was played";
        game.controller().WriteSaveFile();
        game.controller().FlushSaves();
        game.controller().settingsFiles().WriteSettings(game.controller().NewSettings);
        game.controller().settingsFiles().WriteTutorialShown(game.controller().tutorialShown);
        return filesOf(game.data);
    }();
    return files;
}

struct Damage {
    const char* name;
    // Whether the damaged file can still be a good one (a cut at its very end, a flip in a text).
    bool mayStillRead;
    std::function<void(const test::TempFolder&, const std::string& path, const std::string& good)> apply;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"empty", false, [](auto& data, auto& path, auto&) { data.write(path, ""); }},
        {"cut after one byte", false, [](auto& data, auto& path, auto& good) { data.write(path, good.substr(0, 1)); }},
        {"cut in half", true, [](auto& data, auto& path, auto& good) { data.write(path, good.substr(0, good.size() / 2)); }},
        {"last byte lost", true, [](auto& data, auto& path, auto& good) { data.write(path, good.substr(0, good.size() - 1)); }},
        {"zeros", false, [](auto& data, auto& path, auto& good) { data.write(path, std::string(good.size(), '\0')); }},
        {"bits flipped", true,
         [](auto& data, auto& path, auto& good) {
             std::string bad = good;
             for (size_t at : {bad.size() / 5, bad.size() / 2, bad.size() - 1}) bad[at] = char(bad[at] ^ 0x41);
             data.write(path, bad);
         }},
        {"a folder", false,
         [](auto& data, auto& path, auto&) {
             fs::remove(data.path() / path);
             data.write(path + "/inside.txt", "a folder where a file belongs");
         }},
        {"huge", false, [](auto& data, auto& path, auto&) { data.write(path, std::string(64u << 20, '{')); }},
    };
    return all;
}

bool mentions(const test::LogCapture& log, const std::string& path) {
    const std::string file = fs::path(path).filename().string();
    for (const auto& line : log.errors) {
        if (line.find(file) != std::string::npos) return true;
    }
    return false;
}

} // namespace

class CorruptFiles : public testing::TestWithParam<std::string> {};

TEST_P(CorruptFiles, DamagedEachWayTheGameStillStartsAndLosesNothingElse) {
    const Files& good = playedFolder();
    const std::string path = GetParam();
    ASSERT_TRUE(good.count(path)) << path << " is kept by a played game";
    {
        for (const Damage& damage : damages()) {
            SCOPED_TRACE(std::string(path) + ", " + damage.name);
            std::string damaged;
            test::LogCapture log;
            // Small: the files are what is tested, and each start plays the logo through.
            GameHarness game(GameHarness::Options().size(480, 270).level(0).withStartUp().prepareData([&](const test::TempFolder& data) {
                for (const auto& [name, content] : good) data.write(name, content);
                damage.apply(data, path, good.at(path));
                if (fs::is_regular_file(data.path() / path)) damaged = data.read(path);
            }));
            ASSERT_TRUE(game.ok());
            game.run(3.5f);
            game::TitleController& c = game.controller();
            EXPECT_TRUE(c.titleScreen->activatedInspectorInfo || (c.gdprModal && c.gdprModal->Activated))
                << "the title (or, with the settings lost, the first-run dialog) is up";

            const Files now = filesOf(game.data);
            for (const auto& [name, content] : good) {
                if (name == path) continue;
                auto kept = now.find(name);
                if (name == "analytics-queue.json" && kept != now.end()) {
                    // A live file: the run queues events of its own after the ones kept before.
                    auto events = [](const std::string& text) {
                        auto json = nlohmann::json::parse(text, nullptr, false);
                        return json.is_object() && json.contains("events") ? json["events"].size() : size_t(0);
                    };
                    EXPECT_GE(events(kept->second), events(content)) << name << " lost events";
                    continue;
                }
                EXPECT_TRUE(kept != now.end() && kept->second == content) << name << " is lost or changed";
            }
            const bool setAside = game.data.exists(std::string(path) + ".bad");
            if (path == "services.json" && fs::is_regular_file(game.data.path() / path)) {
                // The game never writes the player's own configuration: it stays as it is, to be mended.
                if (damaged.size() < (1u << 20)) {
                    EXPECT_EQ(game.data.read(path), damaged);
                }
                if (!damage.mayStillRead) {
                    EXPECT_TRUE(mentions(log, path)) << "one clear line names the file";
                }
            } else if (!damage.mayStillRead) {
                EXPECT_TRUE(setAside) << "what cannot be read is kept aside";
            }
            if (setAside) {
                EXPECT_TRUE(mentions(log, path)) << "one clear line names the file";
                if (!damaged.empty() && damaged.size() < (1u << 20)) {
                    EXPECT_EQ(game.data.read(std::string(path) + ".bad"), damaged);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKeptFile, CorruptFiles,
                         testing::Values("gameSettings.dat", "gameTutorialDone.dat", "tesk.dat", "slots.dat", "Slot0000/save.dat",
                                         "services.json", "analytics-queue.json"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });
