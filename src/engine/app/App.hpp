#pragma once
// The game loop. Each frame: input events (SDL's and injected ones, dispatched by `Input`), then `Scene::step(dt)` (routines, tweens, component
// updates, layout, deferred destroys), then drawing and presenting. Time comes from the clock, or
// in fixed steps of 1/120 s (`--fixed-step`, and always headless). The loop ends on quit, after
// `--frames` frames or `--seconds` of game time, or when the `--script` is played out (unless
// --frames or --seconds ask for more), or when the script fails.
//
// In a window the app is resizable and high-DPI aware: the scene's viewport is the drawable size
// in pixels, re-laid out whenever it changes. Headless it draws with the software renderer into the
// hidden window of SDL's dummy video driver, `--size` (1920x1080 by default) and resizable as a
// window is (Display), shows nothing on any screen and mixes its sound on the silent
// device, which follows the game's clock exactly. It builds the draw list every frame but
// rasterises only frames whose pixels are read (screenshots, `capture`).
#include "engine/app/Browser.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/Display.hpp"
#include "engine/app/FramePacer.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/platform/Resources.hpp"
#include "engine/platform/Storage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Scene.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr float kFixedStep = 1.f / 120.f;

class App {
public:
    // Opens the window (or the headless surface) and reads the script; on failure `ok()` is false
    // and a line is logged.
    App(AppOptions options, Resources resources = Resources::packaged());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    bool ok() const { return renderer_ != nullptr && !scriptBroken_; }
    const AppOptions& options() const { return options_; }

    Scene& scene() { return *scene_; }
    Renderer& renderer() { return *renderer_; }
    Display& display() { return *display_; }
    Browser& browser() { return browser_; }
    // Fed with the window's events; tests and scripts inject theirs here.
    Input& input() { return input_; }
    Storage& storage() { return storage_; }
    Mixer& mixer() { return mixer_; }
    AudioDevice& audio() { return *audio_; }
    const Resources& resources() const { return resources_; }

    // Runs frames until the end; the last frame goes to "final.png" when a screenshot folder was
    // given. The exit code: 0, or 1 when the app could not start, the script failed or a
    // screenshot could not be written.
    int run();
    // One frame of `dt` seconds (a negative dt: the fixed step or the clock, as configured).
    // False once the app should stop.
    bool frame(float dt = -1);
    void quit() { quitting_ = true; }
    // Heard before the app may lose what it holds: a quit asked for from outside (the window
    // closed, or SIGTERM and SIGINT, which SDL turns into a quit) and the platform sending the app
    // to the background, where it may be killed without a word.
    Event<> onQuitRequested, onEnterBackground;
    bool finished() const;

    // Saves the next drawn frame as "<name>.png" (numbered "shot-0001" when no name is given) in
    // the screenshot folder; without a folder the request is logged and dropped (false).
    bool requestScreenshot(std::string name = {});
    // Writes the last drawn frame as a PNG file; false with a log line on failure.
    bool saveScreenshot(const std::filesystem::path& file);
    // The last drawn frame as RGBA pixels (bug reports).
    SurfacePtr capture() { return renderer_ ? renderer_->readPixels() : nullptr; }

    uint64_t framesRun() const { return framesRun_; }
    // Frame intervals and dropped frames as measured by the clock (also in fixed-step runs).
    const FramePacer& pacer() const { return pacer_; }

private:
    void pollEvents();
    void syncViewport();
    float nextDelta();
    void limitFrameRate();
    void writeRequestedScreenshots();
    void writeFinalShot();

    AppOptions options_;
    Resources resources_;
    Storage storage_;
    Browser browser_;
    Input input_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> audio_;
    Uint32 subsystems_ = 0;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Scene> scene_;
    bool quitting_ = false;
    uint64_t framesRun_ = 0;
    Uint64 lastCounter_ = 0;
    Uint64 frameStart_ = 0;
    FramePacer pacer_;
    int pacedRefresh_ = -1, pacedTarget_ = -1; // what the vsync choice was made for
    int shotsTaken_ = 0;
    bool finalShotTaken_ = false;
    std::optional<InputScript> script_;
    bool scriptBroken_ = false;
    bool failed_ = false; // the script failed or a screenshot was not written
    std::vector<std::string> pendingShots_;
};

} // namespace engine
