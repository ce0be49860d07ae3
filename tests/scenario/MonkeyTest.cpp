// A seeded random player: it taps whatever control it can reach and clicks anywhere, double
// clicks, drags, swipes, pinches, presses keys, types and switches full screen, from the first
// start on an empty data folder, for a stated stretch of game time. Nothing may crash or trip a
// sanitizer, no error line may appear that a player's input cannot explain, and there is always
// a control to press. A quit from the title starts the game again on the same folder.
//
//   HF_MONKEY_SECONDS=1800 HF_MONKEY_SEED=1234 build/tests/test_scenario --gtest_filter='Monkey*'
// (scripts/soak.sh runs the long form); the seed is printed so that a failure can be replayed.
#include "engine/input/HitTest.hpp"
#include "engine/input/PointerHandler.hpp"
#include "support/GameHarness.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The controls a pointer can press now: an enabled click handler whose centre is on screen and
// not covered by something else.
std::vector<engine::Node*> reachableControls(GameHarness& game) {
    std::vector<engine::Node*> found;
    const engine::Vec2 screen = game.app().display().pixelSize();
    std::vector<engine::Node*> stack{&game.root()};
    while (!stack.empty()) {
        engine::Node* node = stack.back();
        stack.pop_back();
        if (!node->activeInHierarchy() || node->isDestroyed()) continue;
        for (const auto& child : node->children()) stack.push_back(child.get());
        auto* handler = node->getComponent<engine::PointerHandler>();
        if (!handler || !handler->enabled() || !handler->listensTo(engine::PointerEventType::Click)) continue;
        const engine::Vec2 at = node->world().apply(node->rect().rect.center());
        if (at.x < 0 || at.y < 0 || at.x >= screen.x || at.y >= screen.y) continue;
        for (engine::Node* hit = engine::hitTest(game.root(), at); hit; hit = hit->parent()) {
            if (hit == node) {
                found.push_back(node);
                break;
            }
        }
    }
    return found;
}

class Monkey {
public:
    explicit Monkey(unsigned seed) : random_(seed) {}

    // One action of a player who does not know the game; false when the script could not run it.
    bool act(GameHarness& game) {
        const int pick = roll(100);
        if (pick < 35) {
            auto controls = reachableControls(game);
            if (!controls.empty()) game.tap(*controls[roll(int(controls.size()))]);
            return true;
        }
        if (pick < 45) return game.play("click " + point());
        if (pick < 50) {
            const std::string at = point();
            return game.play("click " + at + "\nclick " + at);
        }
        if (pick < 58) return game.play("drag " + point() + " " + point() + " " + seconds(0.1f, 0.8f));
        if (pick < 68) {
            static const char* directions[] = {"left", "right", "up", "down"};
            return game.play(std::string("swipe ") + directions[roll(4)]);
        }
        if (pick < 72) return game.play("pinch " + std::to_string(0.5f + roll(100) / 66.0f));
        if (pick < 88) {
            static const char* keys[] = {"Tab", "shift+Tab", "Return", "Space", "Escape", "Left", "Right", "Up",
                                         "Down", "PageUp", "PageDown", "F3", "+", "-", "Backspace", "A"};
            return game.play(std::string("key ") + keys[roll(16)]);
        }
        if (pick < 92) {
            static const char* words[] = {"Hugo", "filter 1", "žluťoučký kůň", "árvíztűrő", "x"};
            return game.play(std::string("type ") + words[roll(5)]);
        }
        if (pick < 94) {
            game.app().display().setFullScreen(!game.app().display().fullScreen());
            return true;
        }
        return game.play("wait " + seconds(0.2f, 2.5f));
    }

private:
    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    std::string point() { return std::to_string(roll(1920)) + " " + std::to_string(roll(1080)); }
    std::string seconds(float from, float to) {
        return std::to_string(std::uniform_real_distribution<float>(from, to)(random_));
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
                              << game->screenshot("monkey-stranded-" + std::to_string(seed)).string();
                break;
            }
        }
    }
    std::printf("monkey: %d actions, %d restarts, %.0f s played\n", actions, restarts, played);
    for (const auto& line : log.errors) EXPECT_TRUE(expected(line)) << line;
}
