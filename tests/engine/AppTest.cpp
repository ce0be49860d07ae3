/*
 * Exercises the application from its command line to its last frame. Parsed options configure an
 * App, which steps a scene through run() or single frame() calls, and the tests then compare exit
 * codes, game time, layout and pixels. Most App tests run headless at 320x180, a sixth of the
 * 1920x1080 layout, so expected pixel positions follow by dividing layout units by six. Tests that
 * expect errors swap the global log sink for one that writes to a local list, and must put the old
 * one back before that list is gone.
 */
#include "engine/app/App.hpp"
#include "engine/app/Browser.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/platform/Log.hpp"
#include "engine/render/Panel.hpp"
#include "support/Pixels.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

using namespace engine;

namespace {

// Copies the braced arguments into a vector for the call. The vector is gone on return, but the
// views inside it point at string literals, which last for the whole program.
CommandLine parse(std::initializer_list<std::string_view> args) {
    std::vector<std::string_view> list(args);
    return CommandLine::parse(list);
}

TEST(CommandLine, ReadsEveryOption) {
    auto line = parse({"--headless", "--data-dir", "/tmp/d", "--script", "s.txt", "--screenshot", "shots",
                       "--frames", "30", "--seconds", "2.5", "--fixed-step", "--gallery", "--size", "800x600", "--fps"});
    // ASSERT, because the options are dereferenced on the next line.
    ASSERT_TRUE(line.options);
    const AppOptions& o = *line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.frames, 30u);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_TRUE(o.gallery);
    EXPECT_TRUE(o.showFps);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);

    // An empty line is valid and gives the defaults. A frame limit that was not given is an empty
    // optional rather than 0.
    auto plain = parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->headless);
    EXPECT_FALSE(plain.options->usesFixedStep());
    EXPECT_FALSE(plain.options->frames);
    EXPECT_FALSE(plain.options->showFps) << "the readout is off by default";
    // Headless alone turns the fixed step on, without --fixed-step.
    EXPECT_TRUE(parse({"--headless"}).options->usesFixedStep());
}

TEST(CommandLine, RefusesBadLinesWithExitCodeTwo) {
    struct Case {
        std::vector<std::string_view> args;
        // Text the error must contain: the offending word, or the option itself when its value is
        // missing or empty.
        const char* errorMentions;
    };
    // The number cases cover a missing value, a word and a negative. The sizes cover a missing
    // height, a zero width and a third part after a valid 800x600.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "extra"}, "extra"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-3"}, "-3"},
        {{"--seconds", "soon"}, "soon"},
        {{"--seconds", "-1"}, "-1"},
        {{"--size", "800"}, "800"},
        {{"--size", "0x600"}, "0x600"},
        {{"--size", "800x600x2"}, "800x600x2"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--screenshot"}, "--screenshot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorMentions);
        auto line = CommandLine::parse(c.args);
        EXPECT_FALSE(line.options);
        EXPECT_EQ(line.exitCode, 2);
        EXPECT_NE(line.error.find(c.errorMentions), std::string::npos) << line.error;
    }
    // Help also returns no options, but with exit code 0. A caller therefore has to take the exit
    // code from the result and cannot treat missing options as a failure.
    auto help = parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
}

TEST(Browser, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"HTTP://example.org", true},   {"mailto:team@example.org", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"https:", false},
        {"https://", false},                   {"example.org", false},         {"", false},
    };
    std::vector<std::string> errors;
    // setSink returns the sink it replaces. The new one holds a reference to errors, so it must
    // not stay installed after this test.
    auto previous = Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Browser browser(false); // records, opens nothing
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each case, so the count below belongs to this address alone: one error when
        // refused, none when opened.
        errors.clear();
        EXPECT_EQ(Browser::allowed(c.url), c.allowed);
        EXPECT_EQ(browser.open(c.url), c.allowed);
        EXPECT_EQ(errors.size(), c.allowed ? 0u : 1u);
    }
    Log::setSink(previous);
    // The record holds the accepted addresses in call order and exactly as given, with the
    // capitals of HTTP kept.
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org",
                                                          "mailto:team@example.org"}));
}

// Gives each test headless options and a temporary folder for its data and screenshots.
class HeadlessApp : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Tests in one process share the path, so it is removed after each of them.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hf-app-" + std::to_string(::getpid()));
    void TearDown() override { std::filesystem::remove_all(dir); }

    // At 320x180 one pixel is six layout units, in both directions. The folders are only named
    // here, not created.
    AppOptions options() const {
        AppOptions o;
        o.headless = true;
        o.width = 320;
        o.height = 180;
        o.dataDir = (dir / "data").string();
        o.screenshotDir = (dir / "shots").string();
        return o;
    }
    static Resources assets() { return Resources({HF_BUILD_DIR "/assets"}); }
};

// A component that counts its frames and asks for a screenshot on one of them.
struct Shooter : Component {
    // Not owned. The component lives in this App's scene, so the pointer stays valid while update
    // runs.
    App* app;
    int frames = 0;
    explicit Shooter(App* a) : app(a) {}
    void update(float) override {
        // The counter goes up first, so frames are counted from 1. The request on frame 3 has no
        // name and is saved as shot-0001.png.
        if (++frames == 2) app->requestScreenshot("second");
        if (frames == 3) app->requestScreenshot();
    }
};

// IMG_Load returns null when the file is missing or unreadable. Callers assert on the pointer
// before they read pixels.
SurfacePtr load(const std::filesystem::path& file) { return SurfacePtr(IMG_Load(file.string().c_str())); }

TEST_F(HeadlessApp, RunsFixedFramesAndWritesScreenshots) {
    auto o = options();
    o.frames = 4;
    App app(o, assets());
    ASSERT_TRUE(app.ok());
    EXPECT_EQ(app.scene().viewport(), (Vec2{320, 180}));
    app.renderer().clearColor = Color::rgb(0x023738);
    Node& square = app.scene().root().addChild("square");
    square.rect().sizeDelta = {540, 540}; // 90 pixels at this size
    square.addComponent<Panel>().color = Color::rgb(0xD5E26C);
    auto& shooter = square.addComponent<Shooter>(&app);

    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.framesRun(), 4u);
    EXPECT_EQ(shooter.frames, 4);
    // Time advances by the fixed step per frame, so the result does not depend on how fast the
    // machine runs.
    EXPECT_NEAR(app.scene().time(), 4 * kFixedStep, 1e-6);

    // Two files come from the Shooter's requests; final.png is written by the run itself when it
    // ends.
    for (const char* name : {"second.png", "shot-0001.png", "final.png"}) {
        SCOPED_TRACE(name);
        SurfacePtr shot = load(dir / "shots" / name);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, 320);
        // The square covers x from 115 to 205, so (160, 90) lies inside it and (2, 2) shows the
        // clear colour.
        SDL_Color centre = test::pixelAt(shot.get(), 160, 90), corner = test::pixelAt(shot.get(), 2, 2);
        EXPECT_EQ(centre.r, 0xD5);
        EXPECT_EQ(centre.g, 0xE2);
        EXPECT_EQ(corner.g, 0x37);
        EXPECT_EQ(corner.b, 0x38);
    }
}

// Moves 20 pixels to the right each frame; reads the pixels itself on frame 3 and asks for a
// screenshot on frame 5.
struct Walker : Component {
    App* app;
    int frames = 0;
    SurfacePtr captured;
    explicit Walker(App* a) : app(a) {}
    void update(float) override {
        ++frames;
        // Layout units from the centre, six to a pixel. On frame 1 this is -480 units, or 80
        // pixels left of 160, which puts the centre at x = 80, as centreAfter(1) says.
        node().rect().anchoredPosition.x = float(frames) * 120 - 600;
        // Runs inside update, before frame 3 is drawn, so the capture shows frame 2.
        if (frames == 3) captured = app->capture();
        // A request is served after the frame has been drawn, so unlike the capture above it shows
        // the frame in which it was made.
        if (frames == 5) app->requestScreenshot("fifth");
    }
    // Where the square's centre is after `frame`'s update, in pixels from the left.
    static int centreAfter(int frame) { return 60 + 20 * frame; }
};

TEST_F(HeadlessApp, RasterisesOnlyTheFramesWhosePixelsAreRead) {
    auto o = options();
    o.frames = 8;
    App app(o, assets());
    ASSERT_TRUE(app.ok());
    app.renderer().clearColor = Color::rgb(0x023738);
    Node& square = app.scene().root().addChild("square");
    // The half width of 15 pixels is less than the 20 pixel step. A point 20 pixels to either side
    // of the centre is therefore background, which lets the checks below tell one frame from its
    // neighbours.
    square.rect().sizeDelta = {180, 180}; // 30 pixels
    square.addComponent<Panel>().color = Color::rgb(0xD5E26C);
    auto& walker = square.addComponent<Walker>(&app);
    EXPECT_EQ(app.run(), 0);
    // Eight frames run but three are rasterised, so drawing is put off until somebody reads the
    // pixels. Another reader on a different frame would raise this count.
    EXPECT_EQ(app.renderer().rasterisedFrames(), 3u) << "the read on frame 3, the shot of frame 5 and final.png";

    struct Shot {
        const char* name;
        SurfacePtr pixels;
        int frame; // whose picture it must be
    };
    // The captured surface is moved out of the component, which is left without one.
    Shot shots[] = {{"read during frame 3: the last drawn frame", std::move(walker.captured), 2},
                    {"fifth.png", load(dir / "shots" / "fifth.png"), 5},
                    {"final.png", load(dir / "shots" / "final.png"), 8}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        ASSERT_TRUE(shot.pixels);
        // Gives 100 for frame 2, 160 for frame 5 and 220 for frame 8, all on the middle row, y =
        // 90.
        int x = Walker::centreAfter(shot.frame);
        EXPECT_EQ(test::pixelAt(shot.pixels.get(), x, 90).r, 0xD5) << "the square";
        EXPECT_EQ(test::pixelAt(shot.pixels.get(), x - 20, 90).r, 0x02) << "where it was a frame earlier";
        EXPECT_EQ(test::pixelAt(shot.pixels.get(), x + 20, 90).r, 0x02) << "where it goes next";
    }
}

TEST_F(HeadlessApp, StopsAfterSecondsOfGameTime) {
    auto o = options();
    o.seconds = 0.5;
    // An empty folder name turns screenshots off, including final.png, so the folder must not
    // appear.
    o.screenshotDir.clear();
    App app(o, assets());
    EXPECT_EQ(app.run(), 0);
    // Half a second in 60 frames means a fixed step of 1/120 second.
    EXPECT_EQ(app.framesRun(), 60u);
    EXPECT_FALSE(std::filesystem::exists(dir / "shots"));
}

TEST_F(HeadlessApp, ReportsAnUnwritableScreenshotFolder) {
    // The parent folder must exist first, because ofstream creates a file but no folders.
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement. A folder cannot be created below a
    // regular file, so the path "blocker/shots" has to fail.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    auto o = options();
    o.frames = 1;
    o.screenshotDir = (dir / "blocker" / "shots").string();
    std::vector<std::string> errors;
    // Installed before the App is built, so an error logged during construction would count
    // towards the single one expected.
    auto previous = Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    App app(o, assets());
    EXPECT_EQ(app.run(), 1);
    // Restored before the ASSERT below, which can leave the test early while the sink still refers
    // to the local list.
    Log::setSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("screenshot"), std::string::npos);
}

TEST_F(HeadlessApp, ResizesLikeAWindow) {
    auto o = options();
    App app(o, assets());
    Display& display = app.display();
    EXPECT_TRUE(display.headless());
    EXPECT_FLOAT_EQ(display.pixelRatio(), 1);
    EXPECT_EQ(display.targetFrameRate(), 120);
    EXPECT_EQ(display.screenSize(), (Vec2{320, 180})) << "a headless screen is the size it started at";
    // A bar along the bottom edge, as wide as the window: the next frame lays it out and draws it.
    Node& bar = app.scene().root().addChild("bar");
    // Anchors count from the bottom, so y = 0 is the lower edge. With x anchored from 0 to 1, a
    // width delta of 0 makes the bar as wide as its parent.
    bar.rect().anchorMin = {0, 0};
    bar.rect().anchorMax = {1, 0};
    bar.rect().pivot = {0.5f, 0};
    // 120 units stay taller than the sampled row at each size below: at the smallest scale,
    // 180/1920, the bar is still about 11 pixels high.
    bar.rect().sizeDelta = {0, 120};
    bar.addComponent<Panel>().color = Color::rgb(0xD5E26C);

    struct Case {
        const char* name;
        std::function<void()> change;
        Vec2 pixels;
        bool fullScreen;
    };
    // The order matters, because each case starts from the state the last one left. Leaving full
    // screen must return to the 180x390 of the portrait case, and the refused size must keep the
    // 200x150 set just before it.
    const Case cases[] = {
        {"wider, 19.5:9", [&] { display.setWindowed(390, 180); }, {390, 180}, false},
        {"4:3", [&] { display.setWindowed(240, 180); }, {240, 180}, false},
        {"portrait", [&] { display.setWindowed(180, 390); }, {180, 390}, false},
        {"full screen fills the screen", [&] { display.setFullScreen(true); }, {320, 180}, true},
        {"leaving it brings the window back", [&] { display.setFullScreen(false); }, {180, 390}, false},
        {"full screen again, then a size", [&] { display.setFullScreen(true), display.setWindowed(200, 150); }, {200, 150}, false},
        {"a size no memory holds is refused", [&] { display.setWindowed(100000, 100000); }, {200, 150}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The display reports the new size at once. The viewport is checked after frame(), which
        // carries the size into the scene.
        EXPECT_EQ(display.pixelSize(), c.pixels);
        EXPECT_EQ(display.fullScreen(), c.fullScreen);
        ASSERT_TRUE(app.frame());
        EXPECT_EQ(app.scene().viewport(), c.pixels);
        // The smaller ratio wins, so the whole 1920x1080 layout fits. At 390x180 the height
        // decides, 180/1080 or about 0.167; at 180x390 the width does, 180/1920 or about 0.094.
        EXPECT_FLOAT_EQ(app.scene().canvasScale(), std::min(c.pixels.x / 1920.f, c.pixels.y / 1080.f));
        Vec2 corners[4];
        bar.worldCorners(corners);
        // Corner 0 is the bottom left and corner 3 the bottom right. World y grows downwards, so
        // the bottom edge lies at the full height.
        EXPECT_NEAR(corners[0].x, 0, 0.5);
        EXPECT_NEAR(corners[3].x, c.pixels.x, 0.5);
        EXPECT_NEAR(corners[0].y, c.pixels.y, 0.5);
        // The drawn frame has the new size, the bar in both bottom corners.
        SurfacePtr frame = app.capture();
        ASSERT_TRUE(frame);
        EXPECT_EQ(Vec2(float(frame->w), float(frame->h)), c.pixels);
        // Samples one pixel in from the left and right edges and one row above the bottom, where a
        // frame or bar of the wrong size would show the background.
        for (int x : {1, frame->w - 2}) {
            SDL_Color at = test::pixelAt(frame.get(), x, frame->h - 2);
            // Packs the three channels into one number to compare with the panel colour. The
            // shifts bind tighter than the ors.
            EXPECT_EQ(at.r << 16 | at.g << 8 | at.b, 0xD5E26C) << "x " << x;
        }
    }
}

} // namespace

namespace {

TEST_F(HeadlessApp, PlaysTheScriptAndEndsWithIt) {
    struct Case {
        const char* name;
        const char* script;
        bool starts;
        int exitCode;
        std::vector<const char*> shots;
        double minTime, maxTime; // game time when the run ended
    };
    // The first script waits 0.2 seconds in total, hence the range 0.19 to 0.22. The second stops
    // at the failed click, long before its one second wait, yet still writes final.png. The third
    // is refused before a frame runs, so time stays 0.
    const Case cases[] = {
        {"played out", "wait 0.1\nscreenshot middle\nwait 0.1\n", true, 0, {"middle.png", "final.png"}, 0.19, 0.22},
        {"a node that is not there", "wait 0.05\nclick nowhere\nwait 1\n", true, 1, {"final.png"}, 0.04, 0.08},
        {"a malformed line", "wait soon\n", false, 1, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since a final.png left by the one before would satisfy the check.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "input.txt") << c.script;
        auto o = options();
        o.script = (dir / "input.txt").string();
        // Swallows the log output of the cases that are meant to fail.
        auto previous = Log::setSink([](LogLevel, std::string_view) {});
        App app(o, assets());
        EXPECT_EQ(app.ok(), c.starts);
        // Called even when the App did not start; run() then returns 1 and game time stays at 0.
        int code = app.run();
        Log::setSink(previous);
        EXPECT_EQ(code, c.exitCode);
        for (const char* shot : c.shots) EXPECT_TRUE(std::filesystem::exists(dir / "shots" / shot)) << shot;
        EXPECT_GE(app.scene().time(), c.minTime);
        EXPECT_LE(app.scene().time(), c.maxTime);
    }
}

} // namespace

namespace {

// Uses a real window instead of the headless fixture, so the size reaches the scene by way of SDL.
TEST(WindowApp, ViewportFollowsTheWindowSize) {
    AppOptions o;
    o.width = 400;
    o.height = 300;
    // A limit well above the two frames this test steps, so frame() does not report the end of the
    // run.
    o.frames = 100;
    App app(o, Resources({HF_BUILD_DIR "/assets"}));
    ASSERT_TRUE(app.ok()) << "needs SDL_VIDEODRIVER=dummy or a display";
    EXPECT_FALSE(app.display().headless());
    EXPECT_FALSE(app.options().usesFixedStep());
    app.display().setTargetFrameRate(0); // no pacing in a test
    Node& bar = app.scene().root().addChild("bar");
    bar.rect().anchorMin = {0, 0};
    bar.rect().anchorMax = {1, 0};
    bar.rect().pivot = {0.5f, 0};
    // The bar has no Panel, because this test checks layout and not pixels.
    bar.rect().sizeDelta = {0, 100};
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(app.scene().viewport(), (Vec2{400, 300}));

    // The window is resized between two frames, and the next frame must pick up the new size
    // without a new App.
    app.display().setWindowed(640, 360);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(app.scene().viewport(), (Vec2{640, 360}));
    // Anchored edges follow the window: the stretched bar spans the new width.
    Vec2 corners[4];
    bar.worldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 0.5);
    EXPECT_NEAR(corners[3].x, 640, 0.5);
    // The bottom edge has moved from 300 to 360, so the bar follows the height as well as the
    // width.
    EXPECT_NEAR(corners[0].y, 360, 0.5);
}

} // namespace
