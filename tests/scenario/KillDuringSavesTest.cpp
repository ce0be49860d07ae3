// The game killed (SIGKILL) at random moments while it saves, hundreds of times on one data
// folder: after every kill each file is whole (the old or the new version, never a mix, never set
// aside as bad), the days of the save never go back, and the game started again continues at the
// last round it saved. HF_KILLS sets the count (scripts/soak.sh runs 1,000); HF_KILL_SEED replays
// (the suite's is fixed, so that CI runs the same kills every time).
#include "support/GameProcess.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/inotify.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The first-run answers given and the intro tutorial done: a later start reaches the title.
constexpr const char* kSettings = R"({"gdpr_done":"true","language_done":"true","intro_tut_done":"true","music":"false"})";

// In at the title (continue, or a new week of level 1), then rounds one after another: each ends in
// the room with its warnings, read by Escape; at the end the exit, which saves too.
std::string roundsScript(bool continues) {
    std::string s = continues ? "wait 3.5\nclick continueGameButton\nwait 2\n"
                              : "wait 3.5\nclick newGameButton\nwait 1\nclick lvl01Button\nwait 1.5\n";
    for (int round = 0; round < 3; ++round) {
        s += "key Left\nwait 1\nclick loadButton\nwait 9\nkey Escape\nwait 0.6\nkey Escape\nwait 0.6\n";
    }
    return s + "click game/screens/littleHumanScreen/leftButtons/exitButton\nwait 0.6\n"
               "click game/screens/messageModal/window/okButton\nwait 1\n";
}

// The settings dialog from the title, two switches flipped over and over: each flip saves.
std::string settingsScript() {
    const std::string sound = "game/screens/settingsModal/window/canvasAV/";
    std::string s = "wait 3.5\nclick settingsButton\nwait 0.6\n";
    for (int flip = 0; flip < 30; ++flip) s += "click " + sound + (flip % 2 ? "useBlur" : "particlesCheckBox") + "/box\nwait 0.05\n";
    return s;
}

// The day `wholeFiles` gives a week saved as ended: continue leads to the level selection, so the
// next run begins a new week.
constexpr int kEndedWeek = 99;

// Whether each file the game keeps is whole; the save's day (0 without a save) in `day`.
::testing::AssertionResult wholeFiles(const test::TempFolder& data, int& day) {
    day = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data.path())) {
        const std::string name = fs::relative(entry.path(), data.path()).generic_string();
        if (!entry.is_regular_file() || name.ends_with(".tmp")) continue;
        if (name.ends_with(".bad")) return ::testing::AssertionFailure() << name << ": a kill left a file the game could not read";
        const std::string text = data.read(name);
        if (name.ends_with("save.dat") || name == "gameSettings.dat" || name == "gameTutorialDone.dat") {
            auto json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_object()) return ::testing::AssertionFailure() << name << " is not whole: " << text.substr(0, 80);
            if (name == "Slot0000/save.dat") day = json.value("gameover", "") == "True" ? kEndedWeek : json.value("levelDay", 0);
        } else if (name == "tesk.dat" && text != "True" && text != "False") {
            return ::testing::AssertionFailure() << name << " is not whole: " << text;
        } else if (name == "slots.dat" && std::count(text.begin(), text.end(), ' ') != 1) {
            return ::testing::AssertionFailure() << name << " is not whole: " << text;
        }
    }
    return ::testing::AssertionSuccess();
}

enum class Kill { None, WhileWriting, Otherwise };

// Kills the game during its `nth` write of a file, up to 15 ms after the write's temporary file
// appeared (inotify tells at once; the flush to the disk takes milliseconds); or, when it has not
// written that often by `latest`, then.
Kill killWhileSaving(pid_t game, const fs::path& data, std::mt19937& random, int nth, Clock::duration latest) {
    const int watch = ::inotify_init1(IN_NONBLOCK);
    for (const fs::path& folder : {data, data / "Slot0000"}) ::inotify_add_watch(watch, folder.c_str(), IN_CREATE);
    const auto deadline = Clock::now() + latest;
    int status = 0, writes = 0;
    alignas(inotify_event) char buffer[4096];
    while (writes < nth && Clock::now() < deadline) {
        if (::waitpid(game, &status, WNOHANG) == game) {
            ::close(watch);
            return Kill::None; // ended by itself
        }
        for (ssize_t n = ::read(watch, buffer, sizeof buffer); n > 0; n = ::read(watch, buffer, sizeof buffer)) {
            for (char* at = buffer; at < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                if (event->len && std::string_view(event->name).ends_with(".tmp")) ++writes;
                at += sizeof(inotify_event) + event->len;
            }
        }
        if (writes < nth) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::close(watch);
    const bool during = writes >= nth;
    if (during) std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random)));
    ::kill(game, SIGKILL);
    ::waitpid(game, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return Kill::None;
    return during ? Kill::WhileWriting : Kill::Otherwise;
}

} // namespace

// Four shards, each on its own folder, so that the runs share the machine's cores.
class KillDuringSaves : public testing::TestWithParam<int> {};
constexpr int kShards = 4;

TEST_P(KillDuringSaves, EveryFileStaysWholeAndContinueResumesTheLastSavedRound) {
    const int kills = (envInt("HF_KILLS", 200) + kShards - 1) / kShards;
    const unsigned seed = unsigned(envInt("HF_KILL_SEED", 2026)) + unsigned(GetParam());
    std::printf("kill run: %d kills, seed %u (HF_KILL_SEED=%u replays shard 0)\n", kills, seed, seed);
    SCOPED_TRACE("HF_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // On the build's disk, not a memory file system: there a flush is instant and no kill could
    // fall inside a write.
    test::TempFolder dir, data(HF_BUILD_DIR);
    data.write("gameSettings.dat", kSettings);
    fs::create_directories(data.path() / "Slot0000");
    dir.write("new.txt", roundsScript(false));
    dir.write("continue.txt", roundsScript(true));
    dir.write("settings.txt", settingsScript());

    int killed = 0, whileWriting = 0, survived = 0, continued = 0, lastDay = 0;
    for (int run = 0; killed < kills && run < kills * 3; ++run) {
        // A week near its end starts again, so that every run has rounds to save.
        if (lastDay >= 5) {
            fs::remove(data.path() / "Slot0000/save.dat");
            lastDay = 0;
        }
        // A kill mid-write leaves the temporary file; the next write replaces it. Gone here, each
        // new one is seen as a write begins.
        for (const auto& entry : fs::recursive_directory_iterator(data.path())) {
            if (entry.path().extension() == ".tmp") fs::remove(entry.path());
        }
        fs::create_directories(data.path() / "Slot0000");
        // Most runs change settings, which saves at once; every fourth plays rounds, whose saves come
        // seconds apart.
        const bool rounds = run % 4 == 0;
        const bool continues = lastDay > 0;
        const std::string script = !rounds ? "settings.txt" : continues ? "continue.txt" : "new.txt";
        const pid_t game = test::startGame(data.path(), dir.path() / script, dir.path() / "run.log");
        ASSERT_GT(game, 0);
        // A settings run always reaches its nth write, however slow the machine (the limit is only
        // there for a game that hangs); a rounds run may also be killed between its saves, wherever
        // its nine seconds end.
        const int nth = std::uniform_int_distribution<int>(1, rounds ? 3 : 25)(random);
        const auto latest = std::chrono::seconds(rounds ? 9 : 60);
        const Kill kill = killWhileSaving(game, data.path(), random, nth, latest);
        killed += kill != Kill::None;
        whileWriting += kill == Kill::WhileWriting;

        int day = 0;
        ASSERT_TRUE(wholeFiles(data, day)) << "after run " << run << "\n" << dir.read("run.log");
        if (day > 0 && lastDay > 0) {
            ASSERT_GE(day, lastDay) << "the save went back a round after run " << run;
        }
        ++survived;

        // Now and then the game itself is the judge: it continues the saved round.
        if (day > 0 && day != kEndedWeek && (continued == 0 || run % 20 == 0)) {
            dir.write("look.txt", "wait 3.5\nclick continueGameButton\nwait 2\n");
            const pid_t look = test::startGame(data.path(), dir.path() / "look.txt", dir.path() / "look.log");
            int status = 0;
            ASSERT_EQ(::waitpid(look, &status, 0), look);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("look.log");
            EXPECT_NE(dir.read("look.log").find("GameScene: continued | level: 1 | day: " + std::to_string(day)), std::string::npos)
                << dir.read("look.log");
            // The look exits by its script's end, which saves the same round again.
            ASSERT_TRUE(wholeFiles(data, day));
            ++continued;
        }
        lastDay = day;
    }
    std::printf("kill run: %d kills (%d while a file was being written), %d runs left every file whole, %d continued\n",
                killed, whileWriting, survived, continued);
    EXPECT_GE(killed, kills) << "most runs are killed, not ended by themselves";
    EXPECT_GT(whileWriting, killed / 4) << "the kills fall while the game saves";
    EXPECT_GT(continued, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, KillDuringSaves, testing::Range(0, kShards));
