#include "engine/app/App.hpp"

#include "engine/input/FocusRing.hpp"
#include "engine/platform/Log.hpp"
#include "engine/text/FontLibrary.hpp"

#include <SDL_image.h>

#include <cstdio>
#include <string>

namespace engine {

App::App(AppOptions options, Resources resources)
    : options_(std::move(options)), resources_(std::move(resources)), storage_(Storage::open(options_.dataDir)),
      browser_(!options_.headless) {
    int width = options_.width, height = options_.height;
    if (width <= 0 || height <= 0) {
        width = options_.headless ? 1920 : 1280;
        height = options_.headless ? 1080 : 720;
    }
    FontLibrary::configureShared(resources_);
    // Without a sound card the device is silent too, and the game goes on.
    audio_ = options_.headless ? AudioDevice::silent(mixer_) : AudioDevice::open(mixer_);
    subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    // Headless: SDL's dummy video driver, whatever the environment names, opens a window that is
    // only a surface in memory; the hint goes back so that it chooses nothing else.
    if (options_.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const bool started = SDL_InitSubSystem(subsystems_) == 0;
    if (options_.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        Log::errorf("App: cannot start SDL: ", SDL_GetError());
        subsystems_ = 0;
        return;
    }
    if (options_.headless) {
        window_.reset(SDL_CreateWindow("Hugo's Feed", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
        if (window_) sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    } else {
        window_.reset(SDL_CreateWindow("Hugo's Feed", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (window_) {
            sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
            if (!sdlRenderer_) sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (!sdlRenderer_) {
        Log::errorf("App: cannot open ", options_.headless ? "the headless surface" : "a window", ": ", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_.get(), resources_);
    // Nobody sees a headless frame unless its pixels are read.
    renderer_->rasteriseOnDemand = options_.headless;
    display_ = std::make_unique<Display>(window_.get(), sdlRenderer_.get(), options_.headless);
    scene_ = std::make_unique<Scene>();
    FocusRing::install(*scene_, input_);
    syncViewport();
    if (!options_.script.empty()) {
        script_ = InputScript::load(options_.script);
        scriptBroken_ = !script_;
        if (script_) script_->screenshot = [this](const std::string& name) { return requestScreenshot(name); };
    }
    lastCounter_ = SDL_GetPerformanceCounter();
}

App::~App() {
    // The scene's components may still hold textures of the renderer: both go before SDL.
    scene_.reset();
    audio_.reset(); // stops the mixing thread before the mixer goes
    display_.reset();
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

bool App::finished() const {
    if (quitting_ || failed_) return true;
    if (script_ && script_->status() != InputScript::Status::Running && !options_.frames && !options_.seconds) {
        return true;
    }
    if (options_.frames && framesRun_ >= *options_.frames) return true;
    // A little slack: fixed steps of 1/120 s do not add up to round seconds exactly.
    if (options_.seconds && scene_ && scene_->time() >= *options_.seconds - 1e-6) return true;
    return false;
}

int App::run() {
    if (!ok()) return 1;
    while (frame()) {
    }
    // Ended by a quit rather than by --frames or --seconds: the last drawn frame is still there.
    if (!options_.screenshotDir.empty() && !finalShotTaken_) writeFinalShot();
    return failed_ ? 1 : 0;
}

bool App::frame(float dt) {
    if (!ok() || finished()) return false;
    frameStart_ = SDL_GetPerformanceCounter();
    pacer_.frameBegan(double(frameStart_) / double(SDL_GetPerformanceFrequency()));
    float step = dt >= 0 ? dt : nextDelta();
    pollEvents();
    if (quitting_) return false;
    syncViewport();
    if (script_ && script_->status() == InputScript::Status::Running &&
        script_->step(*scene_, input_, step) == InputScript::Status::Failed) {
        failed_ = true;
    }
    input_.dispatch(*scene_);
    scene_->step(step);
    audio_->advance(step);
    renderer_->draw(*scene_);
    ++framesRun_;
    bool last = finished();
    // Read back before presenting: a window's back buffer is undefined afterwards.
    writeRequestedScreenshots();
    if (last && !options_.screenshotDir.empty()) writeFinalShot();
    SDL_RenderPresent(sdlRenderer_.get());
    // The start-up's end mark, which the start-up benchmark waits for.
    if (framesRun_ == 1) Log::info("App: first frame presented");
    limitFrameRate();
    return !last;
}

void App::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            if (!quitting_) onQuitRequested.invoke();
            quitting_ = true;
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            onEnterBackground.invoke();
        } else {
            input_.handleEvent(event);
        }
    }
}

void App::syncViewport() {
    Vec2 pixels = display_->pixelSize();
    if (pixels.x > 0 && pixels.y > 0 && !(pixels == scene_->viewport())) scene_->setViewport(pixels);
}

float App::nextDelta() {
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    if (options_.usesFixedStep()) return kFixedStep;
    // A stall (a debugger, a dragged window) must not fling every tween to its end.
    return static_cast<float>(std::clamp(elapsed, 0.0, 0.1));
}

void App::limitFrameRate() {
    if (options_.headless) return;
    const int target = display_->targetFrameRate();
    const int refresh = display_->refreshRate();
    // Decided again when the target or the screen changes (the window moved to another display).
    if (target != pacedTarget_ || refresh != pacedRefresh_) {
        pacedTarget_ = target;
        pacedRefresh_ = refresh;
        pacer_.setTarget(target);
        display_->setVsync(FramePacer::VsyncServes(refresh, target));
        Log::infof("App: ", target > 0 ? std::to_string(target) + " frames a second" : "no frame-rate target", " | screen ",
                   refresh, " Hz | ", display_->vsync() ? "vertical sync" : "paced loop");
    }
    if (target <= 0 || display_->vsync()) return;
    pacer_.waitOut(double(frameStart_) / double(SDL_GetPerformanceFrequency()));
}

bool App::requestScreenshot(std::string name) {
    if (options_.screenshotDir.empty()) {
        Log::info("App: screenshot requested, but no --screenshot folder was given");
        return false;
    }
    if (name.empty()) {
        char numbered[32];
        std::snprintf(numbered, sizeof numbered, "shot-%04d", ++shotsTaken_);
        name = numbered;
    }
    pendingShots_.push_back(std::move(name));
    return true;
}

void App::writeFinalShot() {
    finalShotTaken_ = true;
    if (!saveScreenshot(std::filesystem::path(options_.screenshotDir) / "final.png")) failed_ = true;
}

void App::writeRequestedScreenshots() {
    for (const auto& name : pendingShots_) {
        if (!saveScreenshot(std::filesystem::path(options_.screenshotDir) / (name + ".png"))) failed_ = true;
    }
    pendingShots_.clear();
}

bool App::saveScreenshot(const std::filesystem::path& file) {
    SurfacePtr pixels = capture();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!pixels || ec || IMG_SavePNG(pixels.get(), file.string().c_str()) != 0) {
        Log::errorf("App: cannot write screenshot ", file.string(), ": ", ec ? ec.message() : SDL_GetError());
        return false;
    }
    Log::infof("App: screenshot ", file.string());
    return true;
}

} // namespace engine
