#pragma once
// The whole game built in-process as the binary builds it (GameScene over the packaged assets),
// headless at a chosen size on a fresh data folder, and driven through real input events: the
// engine's input-script commands (click a named node, drag, swipe, key, type, wait, screenshot),
// played frame by frame at the fixed step.
//
//   test::GameHarness game;                    // 1920x1080, English, level 1 started
//   ASSERT_TRUE(game.play("swipe left\nwait 1"));
//   game.screenshot("room-after-swipe");       // build/shots/room-after-swipe.png
#include "engine/app/App.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/scene/Node.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "support/TempFolder.hpp"

#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test {

class GameHarness {
public:
    // GameHarness(Options().size(2340, 1080).language("hu"))
    struct Options {
        int width = 1920, height = 1080;
        std::string lang = "en";
        // Level to start through the level button's path; 0: none (the scene as built).
        int startLevel = 1;
        // Instead of a level: the intro tutorial as the title's tutorial button starts it.
        bool introTutorial = false;
        // The logo and the first-run dialogs as the binary starts them; off, the scene is there at once.
        bool startUp = false;
        // Settings written to the fresh data folder before the game reads them ("gameSettings.dat").
        std::string settings;
        // More files for the data folder, as (name, content), written before the game starts.
        std::vector<std::pair<std::string, std::string>> files;
        // Anything else put into the data folder before the game starts.
        std::function<void(const TempFolder&)> prepare;

        Options& size(int w, int h) { width = w; height = h; return *this; }
        Options& language(std::string code) { lang = std::move(code); return *this; }
        Options& level(int number) { startLevel = number; return *this; }
        Options& settingsFile(std::string content) { settings = std::move(content); return *this; }
        Options& withStartUp() { startUp = true; return *this; }
        // A folder of tests/fixtures/ copied into the fresh data folder before the game reads it.
        std::string fixture;
        Options& dataFrom(std::string folder) { fixture = std::move(folder); return *this; }
        Options& file(std::string name, std::string content) { files.emplace_back(std::move(name), std::move(content)); return *this; }
        Options& prepareData(std::function<void(const TempFolder&)> fill) { prepare = std::move(fill); return *this; }
        Options& tutorial() { introTutorial = true; startLevel = 0; return *this; }
    };

    // Where the screenshots of all scenario tests go, to be looked at.
    static std::filesystem::path shotFolder() { return std::filesystem::path(HF_BUILD_DIR) / "shots"; }

    GameHarness() : GameHarness(Options{}) {}
    explicit GameHarness(Options options) {
        if (!options.fixture.empty()) {
            std::filesystem::copy(std::filesystem::path(HF_SOURCE_DIR) / "tests/fixtures" / options.fixture, data.path(),
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        if (!options.settings.empty()) data.write("gameSettings.dat", options.settings);
        for (const auto& [name, content] : options.files) data.write(name, content);
        if (options.prepare) options.prepare(data);
        std::filesystem::create_directories(shotFolder());
        engine::AppOptions app;
        app.headless = true;
        app.width = options.width;
        app.height = options.height;
        app.dataDir = data.path().string();
        app.screenshotDir = shotFolder().string();
        app_ = std::make_unique<engine::App>(app, engine::Resources({HF_BUILD_DIR "/assets"}));
        if (!app_->ok()) return;
        game_ = &game::GameScene::Build(*app_, {options.lang, options.startUp});
        if (options.startLevel > 0) game_->PlayLevel(options.startLevel);
        if (options.introTutorial) {
            game_->controller().StartTutorialFromTitle();
            game_->NewGameStart(1);
        }
        frame();
    }

    bool ok() const { return app_ && app_->ok() && game_; }
    engine::App& app() { return *app_; }
    game::GameScene& game() { return *game_; }
    game::TitleController& controller() { return game_->controller(); }
    engine::Node& root() { return app_->scene().root(); }
    // A node by path from the root or by a name that occurs once, as scripts name them.
    engine::Node* find(std::string_view name) {
        if (engine::Node* node = root().find(name)) return node;
        return root().findDeep(name);
    }

    // Plays script lines to their end; false (the failing line is logged) when one fails.
    bool play(std::string_view lines) {
        auto script = engine::InputScript::parse(lines, "harness");
        if (!script) return false;
        script->screenshot = [this](const std::string& name) { return app_->requestScreenshot(name); };
        while (script->step(app_->scene(), app_->input(), engine::kFixedStep) == engine::InputScript::Status::Running) {
            frame();
        }
        bool played = script->status() == engine::InputScript::Status::Finished;
        frame(); // the events of the last command are dispatched
        // The saves handed to the background writer are on the disk, as they are a moment later in play.
        controller().FlushSaves();
        return played;
    }
    bool click(std::string_view node) { return play("click " + std::string(node)); }
    // A press and release at the node's centre, as the mouse does it (for nodes whose names hold
    // spaces, which script lines cannot name).
    void tap(const engine::Node& node) {
        const engine::Vec2 at = node.world().apply(node.rect().rect.center());
        app_->input().pointerMove(0, at);
        app_->input().pointerDown(0, at);
        frame();
        app_->input().pointerUp(0, at);
        frame();
    }
    bool key(std::string_view name) { return play("key " + std::string(name)); }
    bool swipe(std::string_view direction) { return play("swipe " + std::string(direction)); }
    bool type(std::string_view text) { return play("type " + std::string(text)); }
    bool wait(float seconds) { return play("wait " + std::to_string(seconds)); }

    void frame() { app_->frame(engine::kFixedStep); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void run(float seconds) { step(static_cast<int>(seconds / engine::kFixedStep + 0.5f)); }

    // Draws one more frame and writes it as "<name>.png" in shotFolder(); the file, or empty.
    std::filesystem::path screenshot(const std::string& name) {
        if (!app_->requestScreenshot(name)) return {};
        frame();
        auto file = shotFolder() / (name + ".png");
        return std::filesystem::exists(file) ? file : std::filesystem::path{};
    }
    // The frame last drawn.
    engine::SurfacePtr capture() { return app_->capture(); }

    TempFolder data;

private:
    std::unique_ptr<engine::App> app_;
    game::GameScene* game_ = nullptr;
};

} // namespace test
