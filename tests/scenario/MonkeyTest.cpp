// A seeded random player: it taps whatever control it can reach and clicks anywhere, double
// clicks, drags, swipes, pinches, presses keys, types, resizes the window among the shapes of
// screens, switches full screen and switches the language (through the settings dialog's boxes
// when it is open, else the way those boxes do it), from the first start on an empty data folder,
// for a stated stretch of game time. Nothing may crash or trip a
// sanitizer, no error line may appear that a player's input cannot explain, and there is always
// a control to press. A quit from the title starts the game again on the same folder.
//
//   HF_MONKEY_SECONDS=1800 HF_MONKEY_SEED=1234 build/tests/test_scenario --gtest_filter='Monkey*'
// (scripts/soak.sh runs the long form); the seed is printed so that a failure can be replayed.
#include "engine/input/HitTest.hpp"
#include "engine/input/PointerHandler.hpp"
#include "game/title/FirstRunModals.hpp"
#include "game/title/SettingsModal.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::GameHarness;

float envNumber(const char* name, float fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtof(text, nullptr) : fallback;
}

// Whether a press at the node's centre lands on it or on one of its children: on screen and not
// covered by something else.
bool reachable(GameHarness& game, engine::Node& node) {
    if (!node.activeInHierarchy() || node.isDestroyed()) return false;
    const engine::Vec2 screen = game.app().display().pixelSize();
    const engine::Vec2 at = node.world().apply(node.rect().rect.center());
    if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) return false;
    for (engine::Node* hit = engine::hitTest(game.root(), at); hit; hit = hit->parent()) {
        if (hit == &node) return true;
    }
    return false;
}

// The controls a pointer can press now: reachable nodes with an enabled click handler.
std::vector<engine::Node*> reachableControls(GameHarness& game) {
    std::vector<engine::Node*> found;
    std::vector<engine::Node*> stack{&game.root()};
    while (!stack.empty()) {
        engine::Node* node = stack.back();
        stack.pop_back();
        if (!node->activeInHierarchy() || node->isDestroyed()) continue;
        for (const auto& child : node->children()) stack.push_back(child.get());
        auto* handler = node->getComponent<engine::PointerHandler>();
        if (handler && handler->enabled() && handler->listensTo(engine::PointerEventType::Click) && reachable(game, *node)) {
            found.push_back(node);
        }
    }
    return found;
}

class Monkey {
public:
    explicit Monkey(unsigned seed) : random_(seed) {}

    // One action of a player who does not know the game, logged as "Monkey: " and what it did,
    // among the game's own lines; false when the script could not run it.
    bool act(GameHarness& game) {
        const int pick = roll(100);
        if (pick < 35) {
            auto controls = reachableControls(game);
            if (controls.empty()) return true;
            engine::Node& control = *controls[roll(int(controls.size()))];
            say("tap " + control.path());
            game.tap(control);
            return true;
        }
        if (pick < 45) return play(game, "click " + point(game));
        if (pick < 50) {
            const std::string at = point(game);
            return play(game, "click " + at + "\nclick " + at);
        }
        if (pick < 58) return play(game, "drag " + point(game) + " " + point(game) + " " + seconds(0.1f, 0.8f));
        if (pick < 68) {
            static const char* directions[] = {"left", "right", "up", "down"};
            return play(game, std::string("swipe ") + directions[roll(4)]);
        }
        if (pick < 72) return play(game, "pinch " + std::to_string(0.5f + roll(100) / 66.0f));
        if (pick < 88) {
            static const char* keys[] = {"Tab", "shift+Tab", "Return", "Space", "Escape", "Left", "Right", "Up", "Down",
                                         "PageUp", "PageDown", "F3", "F4", "+", "-", "Backspace", "A"};
            return play(game, std::string("key ") + keys[roll(int(std::size(keys)))]);
        }
        if (pick < 92) {
            static const char* words[] = {"Hugo", "filter 1", "žluťoučký kůň", "árvíztűrő", "x"};
            return play(game, std::string("type ") + words[roll(5)]);
        }
        engine::Display& display = game.app().display();
        if (pick < 94) {
            say(display.fullScreen() ? "leave full screen" : "full screen");
            display.setFullScreen(!display.fullScreen());
            return true;
        }
        if (pick < 96) {
            // A desktop's, a long phone's and a tablet's shape, and a small window. Not portrait:
            // the game is laid out for a screen held sideways, and a phone keeps it so.
            static const engine::Vec2 shapes[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}, {800, 600}};
            const engine::Vec2 shape = shapes[roll(4)];
            say("window " + std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
            display.setWindowed(int(shape.x), int(shape.y));
            return true;
        }
        if (pick < 98) {
            const std::string code = game::LanguageModal::kCodes[roll(4)];
            if (engine::Node* box = game.find("use_" + code); box && reachable(game, *box)) {
                say("tap " + box->path());
                game.tap(*box);
            } else {
                say("language " + code);
                game::SettingsModal::ApplyLanguage(game.controller(), game.controller().i18n(), code);
            }
            return true;
        }
        return play(game, "wait " + seconds(0.2f, 2.5f));
    }

private:
    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    // Anywhere in the window, in the script's units: the 1920x1080 canvas and the margins that a
    // wider or taller window shows beside it.
    std::string point(GameHarness& game) {
        const engine::Vec2 seen = game.app().scene().viewport() / game.app().scene().canvasScale();
        const auto from = [&](float extent, float canvas) { return int((canvas - extent) / 2) + roll(std::max(1, int(extent))); };
        return std::to_string(from(seen.x, 1920)) + " " + std::to_string(from(seen.y, 1080));
    }
    std::string seconds(float from, float to) {
        return std::to_string(std::uniform_real_distribution<float>(from, to)(random_));
    }
    static void say(const std::string& what) { engine::Log::info("Monkey: " + what); }
    static bool play(GameHarness& game, const std::string& lines) {
        say(lines);
        return game.play(lines);
    }
    std::mt19937 random_;
};

// Error lines a player's own input explains: the game says them and goes on.
bool expected(const std::string& line) {
    // A desktop has no app analytics service; it says so once a start.
    for (const char* known : {"App analytics: could not resolve all dependencies"}) {
        if (line.find(known) != std::string::npos) return true;
    }
    return false;
}

// The monkey's actions and the game's lines up to `end`, to see how a failure came about.
std::string linesBefore(const test::LogCapture& log, size_t end) {
    std::string tail;
    for (size_t i = end > 60 ? end - 60 : 0; i < end; ++i) tail += log.lines[i] + "\n";
    return tail;
}

} // namespace

TEST(Monkey, ARandomPlayerNeverCrashesNorStrandsTheGame) {
    // The suite replays one seed, so that CI is the same every run; the soak script picks new ones.
    const unsigned seed = unsigned(envNumber("HF_MONKEY_SEED", 2026));
    const float gameSeconds = envNumber("HF_MONKEY_SECONDS", 120);
    std::printf("monkey seed %u, %.0f s of game time (HF_MONKEY_SEED=%u replays it)\n", seed, gameSeconds, seed);
    SCOPED_TRACE("HF_MONKEY_SEED=" + std::to_string(seed));
    Monkey monkey(seed);
    test::LogCapture log;

    // The folder outlives each run of the game: a quit starts the game again on it.
    test::TempFolder kept;
    auto start = [&] {
        return std::make_unique<GameHarness>(GameHarness::Options().size(960, 540).level(0).withStartUp().prepareData(
            [&](const test::TempFolder& data) { fs::copy(kept.path(), data.path(), fs::copy_options::recursive); }));
    };
    auto game = start();
    ASSERT_TRUE(game->ok());
    float played = 0, nextLook = 1, strandedSince = -1;
    int actions = 0, restarts = 0;
    while (played < gameSeconds) {
        uint64_t before = game->app().framesRun();
        monkey.act(*game);
        ++actions;
        if (game->app().finished()) {
            played += float(game->app().framesRun() - before) * engine::kFixedStep;
            // Quit from the title: what a player finds at the next start.
            fs::remove_all(kept.path());
            fs::copy(game->data.path(), kept.path(), fs::copy_options::recursive);
            game.reset();
            game = start();
            ASSERT_TRUE(game->ok());
            before = game->app().framesRun();
            strandedSince = -1;
            ++restarts;
        }
        game->run(0.05f);
        played += float(game->app().framesRun() - before) * engine::kFixedStep;
        if (played >= nextLook) {
            nextLook = played + 1;
            // The logo holds no control for its few seconds; ten without one is a trap.
            if (!reachableControls(*game).empty()) {
                strandedSince = -1;
            } else if (strandedSince < 0) {
                strandedSince = played;
            } else if (played - strandedSince > 10) {
                ADD_FAILURE() << "no control to press since " << strandedSince << " s: "
                              << game->screenshot("monkey-stranded-" + std::to_string(seed)).string() << "\n"
                              << linesBefore(log, log.lines.size());
                break;
            }
        }
    }
    std::printf("monkey: %d actions, %d restarts, %.0f s played\n", actions, restarts, played);
    for (size_t i = 0; i < log.lines.size(); ++i) {
        const std::string& line = log.lines[i];
        if (line.starts_with("[error] ")) {
            EXPECT_TRUE(expected(line)) << linesBefore(log, i + 1);
        }
    }
    if (HasFailure()) {
        const fs::path file = GameHarness::shotFolder() / ("monkey-" + std::to_string(seed) + ".log");
        std::ofstream out(file);
        for (const auto& line : log.lines) out << line << '\n';
        std::printf("monkey: the whole log is in %s\n", file.string().c_str());
    }
}
