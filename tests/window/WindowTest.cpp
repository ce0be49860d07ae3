// The real window, on a virtual X server: the game binary as a player starts it, and an app whose
// window changes size and mode while it runs.
#include "engine/app/App.hpp"
#include "engine/render/Panel.hpp"
#include "game/core/GameScene.hpp"
#include "game/core/TitleController.hpp"
#include "support/Pixels.hpp"
#include "support/TempFolder.hpp"
#include "window/VirtualScreen.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

using namespace engine;

// Mesa's GL driver keeps a few allocations until it is unloaded, and its loader unloads it when the
// X display closes: LSan then reports them from a module it can no longer name, so no suppression
// can match. Unloading nothing in this test process keeps the driver named for the suppressions
// below; the leak check itself stays on.
extern "C" int dlclose(void*) { return 0; }

// Held for the life of the process by system libraries (the D-Bus connection of SDL's input
// method, Mesa's driver), not by the game; tests/lsan.supp says the same for runs through
// scripts/test.sh, these also hold for a plain ctest run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\nleak:_dri.so\n"; }

namespace {

// Runs a command with stdout and stderr into `log`; SDL gets the X11 driver instead of the dummy
// one the tests are given. The exit code, or -1 when it could not be started.
int runCommand(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0) env.emplace_back(*e);
    }
    env.emplace_back("SDL_VIDEODRIVER=x11");
    // The binary is a sanitizer build too: the same allocations of system libraries are not ours.
    if (!std::getenv("LSAN_OPTIONS")) env.emplace_back("LSAN_OPTIONS=suppressions=" HF_SOURCE_DIR "/tests/lsan.supp");
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

SurfacePtr load(const std::filesystem::path& file) { return SurfacePtr(IMG_Load(file.c_str())); }

bool near(SDL_Color a, SDL_Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(WindowedBinary, DrawsWhatTheHeadlessRunDraws) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int width, height;
    };
    const Case cases[] = {
        {"game", {"--frames", "30"}, 960, 540},
        {"gallery", {"--gallery", "--seconds", "0.5"}, 800, 600},
    };
    ASSERT_EQ(runCommand({"sh", "-c", "command -v xvfb-run && command -v xauth"}, "/dev/null"), 0)
        << "xvfb-run and xauth are not installed: run scripts/install-deps.sh test";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        auto line = [&](const char* shots) {
            std::vector<std::string> args{HF_BUILD_DIR "/hugos-feed", "--size", size, "--fixed-step", "--screenshot",
                                          (dir.path() / shots).string(), "--data-dir", (dir.path() / shots / "data").string()};
            args.insert(args.end(), c.args.begin(), c.args.end());
            return args;
        };
        // A screen without GL, as on a machine without a graphics driver: the window falls back
        // to SDL's software renderer (the GL path is the in-process tests' below), and Mesa's
        // driver, which LSan cannot name once unloaded, stays out of the sanitizer build.
        std::vector<std::string> windowed{"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24 -extension GLX"};
        for (auto& a : line("window")) windowed.push_back(a);
        std::vector<std::string> headless = line("headless");
        headless.push_back("--headless");

        ASSERT_EQ(runCommand(windowed, dir.path() / "window.log"), 0) << contents(dir.path() / "window.log");
        ASSERT_EQ(runCommand(headless, dir.path() / "headless.log"), 0) << contents(dir.path() / "headless.log");
        SurfacePtr window = load(dir.path() / "window" / "final.png"), reference = load(dir.path() / "headless" / "final.png");
        ASSERT_TRUE(window && reference) << contents(dir.path() / "window.log");
        EXPECT_EQ(window->w, c.width);
        EXPECT_EQ(window->h, c.height);
        ASSERT_EQ(window->w, reference->w);
        ASSERT_EQ(window->h, reference->h);

        // The window's renderer (OpenGL or software) rasterises edges a little differently, so
        // the frames are compared on a grid: nearly every sample matches, and so do the samples
        // where the scene is not its background (a blank frame matches only the background).
        SDL_Color background = test::pixelAt(reference.get(), 1, 1);
        int samples = 0, matching = 0, scene = 0, sceneMatching = 0;
        for (int y = 2; y < c.height; y += 7) {
            for (int x = 2; x < c.width; x += 7) {
                SDL_Color want = test::pixelAt(reference.get(), x, y), got = test::pixelAt(window.get(), x, y);
                bool same = near(want, got, 8);
                ++samples;
                matching += same;
                if (!near(want, background, 2)) {
                    ++scene;
                    sceneMatching += same;
                }
            }
        }
        EXPECT_GT(scene, samples / 20) << "the headless frame shows hardly anything";
        EXPECT_GT(matching, samples * 97 / 100) << matching << " of " << samples;
        EXPECT_GT(sceneMatching, scene * 9 / 10) << sceneMatching << " of " << scene;
    }
}

// An app in a real window on its own virtual screen.
class WindowedApp : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
    static inline test::VirtualScreen* screen = nullptr;

    static void SetUpTestSuite() { screen = new test::VirtualScreen(kScreenWidth, kScreenHeight); }
    static void TearDownTestSuite() {
        delete screen;
        screen = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(screen->ok()) << screen->error();
        screen->useInThisProcess();
        AppOptions o;
        o.width = 640;
        o.height = 360;
        o.fixedStep = true;
        o.dataDir = (dir.path() / "data").string();
        app = std::make_unique<App>(o, Resources({HF_BUILD_DIR "/assets"}));
        ASSERT_TRUE(app->ok());
        ASSERT_FALSE(app->display().headless());
        app->display().setTargetFrameRate(0); // no pacing in a test
    }
    void TearDown() override { app.reset(); }

    // The X server applies a size change when it gets to it: frames run until the scene has the
    // size (at most a few seconds of them), then the caller checks.
    void frameUntilViewport(Vec2 pixels) {
        Uint64 deadline = SDL_GetTicks64() + 3000;
        do {
            ASSERT_TRUE(app->frame());
        } while (!(app->scene().viewport() == pixels) && SDL_GetTicks64() < deadline);
        ASSERT_TRUE(app->frame()); // and one drawn at it
    }

    test::TempFolder dir;
    std::unique_ptr<App> app;
};

TEST_F(WindowedApp, ResizeRelaysOutTheSceneEdgeToEdge) {
    // A backdrop stretched over the root and a marker in each corner; the clear colour shows
    // wherever the scene does not reach (bars).
    constexpr uint32_t kClear = 0x2D060C, kBackdrop = 0x023738, kMarker = 0xD5E26C;
    app->renderer().clearColor = Color::rgb(kClear);
    Node& root = app->scene().root();
    Node& backdrop = root.addChild("backdrop");
    backdrop.rect().stretch();
    backdrop.addComponent<Panel>().color = Color::rgb(kBackdrop);
    const Vec2 corners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (Vec2 corner : corners) {
        Node& marker = backdrop.addChild("marker");
        marker.rect().anchorMin = marker.rect().anchorMax = marker.rect().pivot = corner;
        marker.rect().sizeDelta = {120, 120};
        marker.addComponent<Panel>().color = Color::rgb(kMarker);
    }

    struct Case {
        const char* name;
        int width, height;
        bool throughDisplay; // else as a player's drag does: SDL resizes the window
    };
    const Case cases[] = {
        {"phone 19.5:9", 1170, 540, true},
        {"tablet 4:3", 1024, 768, false},
        {"tablet 4:3 through the display", 800, 600, true},
        {"phone 19.5:9 by the window", 780, 360, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.throughDisplay) app->display().setWindowed(c.width, c.height);
        else SDL_SetWindowSize(SDL_RenderGetWindow(app->renderer().sdl()), c.width, c.height);
        Vec2 size{float(c.width), float(c.height)};
        frameUntilViewport(size);
        const Display& display = app->display();
        EXPECT_EQ(app->scene().viewport(), size);
        EXPECT_EQ(display.pixelSize(), size);
        EXPECT_EQ(display.windowSize(), size);
        EXPECT_FLOAT_EQ(display.pixelRatio(), 1);
        EXPECT_FALSE(display.fullScreen());
        float scale = std::min(c.width / 1920.f, c.height / 1080.f);
        EXPECT_FLOAT_EQ(app->scene().canvasScale(), scale);

        SurfacePtr frame = app->capture();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->w, c.width);
        ASSERT_EQ(frame->h, c.height);
        // A marker is 120 units wide: probe a few pixels inside and outside its edge.
        int w = c.width, h = c.height, inside = static_cast<int>(120 * scale) - 3, outside = inside + 6;
        auto colour = [&](int x, int y) {
            SDL_Color p = test::pixelAt(frame.get(), x, y);
            return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
        };
        // Markers sit in the window's corners; the edges between them are the backdrop.
        for (auto [x, y] : {std::pair{1, 1}, {inside, inside}, {w - 2, 1}, {w - 1 - inside, h - 1 - inside}, {1, h - 2}}) {
            EXPECT_EQ(colour(x, y), kMarker) << x << "," << y;
        }
        for (auto [x, y] : {std::pair{w / 2, 1}, {w / 2, h - 2}, {1, h / 2}, {w - 2, h / 2}, {outside, outside}, {w - 1 - outside, h - 1 - outside}}) {
            EXPECT_EQ(colour(x, y), kBackdrop) << x << "," << y;
        }
    }
}

TEST_F(WindowedApp, FullScreenOnAndOff) {
    Display& display = app->display();
    ASSERT_TRUE(app->frame());
    EXPECT_EQ(display.screenSize(), (Vec2{kScreenWidth, kScreenHeight}));

    display.setFullScreen(true);
    EXPECT_TRUE(display.fullScreen());
    frameUntilViewport({kScreenWidth, kScreenHeight});
    EXPECT_EQ(app->scene().viewport(), (Vec2{kScreenWidth, kScreenHeight}));
    EXPECT_TRUE(display.fullScreen());

    display.setFullScreen(false);
    EXPECT_FALSE(display.fullScreen());
    frameUntilViewport({640, 360});
    EXPECT_EQ(app->scene().viewport(), (Vec2{640, 360}));

    // The settings' resolution change leaves full screen for a window of the size asked for.
    display.setFullScreen(true);
    frameUntilViewport({kScreenWidth, kScreenHeight});
    display.setWindowed(1024, 768);
    EXPECT_FALSE(display.fullScreen());
    frameUntilViewport({1024, 768});
    EXPECT_EQ(app->scene().viewport(), (Vec2{1024, 768}));
    EXPECT_EQ(display.windowSize(), (Vec2{1024, 768}));
}

// The game in a window of the size the settings remember: the window as the player left it, then
// full screen on the next run, which returns to that size when left.
TEST_F(WindowedApp, TheGameRemembersItsWindowBetweenRuns) {
    app.reset();
    AppOptions o; // no size asked for: the settings decide
    o.fixedStep = true;
    o.dataDir = (dir.path() / "data").string();
    auto run = [&](const std::function<void(App&, game::GameScene&)>& play) {
        App game(o, Resources({HF_BUILD_DIR "/assets"}));
        ASSERT_TRUE(game.ok());
        game.display().setTargetFrameRate(0);
        game::GameScene& scene = game::GameScene::Build(game, {"en", false});
        ASSERT_TRUE(game.frame());
        play(game, scene);
    };
    run([](App& game, game::GameScene& scene) {
        EXPECT_EQ(game.display().windowSize(), (Vec2{1280, 720})) << "the first run's window";
        game.display().setWindowed(1024, 600);
        for (Uint64 deadline = SDL_GetTicks64() + 3000; game.scene().viewport() != Vec2{1024, 600} && SDL_GetTicks64() < deadline;) {
            ASSERT_TRUE(game.frame());
        }
        game.display().setFullScreen(true);
        scene.controller().quitApplication(); // as the title's quit button and the settings' save and quit
    });
    std::ifstream file(dir.path() / "data" / "gameSettings.dat");
    const std::string settings((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(settings.find(R"("full_screen":"true","window_size":"1024x600")"), std::string::npos) << settings;
    run([](App& game, game::GameScene&) {
        EXPECT_TRUE(game.display().fullScreen());
        game.display().setFullScreen(false);
        EXPECT_EQ(game.display().windowSize(), (Vec2{1024, 600}));
    });
}

} // namespace
