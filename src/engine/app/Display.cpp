/*
 * Asks SDL for the window's sizes and modes and changes them, with a second path for headless
 * runs, where the screen size and the full-screen state are members rather than SDL's answer. Both
 * paths share the saved window size, which has to be taken before full screen is entered. Where a
 * failed query is checked, a fallback value takes its place; failed full-screen and vsync switches
 * are logged.
 */
#include "engine/app/Display.hpp"

#include "engine/platform/Log.hpp"

namespace engine {

namespace {
// A software surface larger than this would take hundreds of megabytes.
constexpr int kMaxHeadlessSide = 8192;
} // namespace

Display::Display(SDL_Window* window, SDL_Renderer* renderer, bool headless)
    : window_(window), renderer_(renderer), headless_(headless) {
    // Brings the renderer in line with vsync_, which starts false: setVsync skips the SDL call
    // when the request equals that member.
    SDL_RenderSetVSync(renderer_, 0);
    headlessScreen_ = windowSize();
}

Vec2 Display::pixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return windowSize();
    return {float(w), float(h)};
}

Vec2 Display::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

float Display::pixelRatio() const {
    Vec2 window = windowSize();
    // 2560 pixels across a window 1280 units wide give 2; a width of zero gives 1 instead of a
    // division by it.
    return window.x > 0 ? pixelSize().x / window.x : 1.f;
}

Vec2 Display::screenSize() const {
    if (headless_) return headlessScreen_;
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return windowSize();
    return {float(mode.w), float(mode.h)};
}

int Display::refreshRate() const {
    if (headless_) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Display::setVsync(bool on) {
    // Headless leaves vsync_ false for good, so asking for off succeeds and asking for on reports
    // failure.
    if (headless_ || on == vsync_) return on == vsync_;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        Log::errorf("Display: cannot switch vertical sync ", on ? "on" : "off", ": ", SDL_GetError());
        return false;
    }
    vsync_ = on;
    return true;
}

bool Display::fullScreen() const {
    if (headless_) return headlessFullScreen_;
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test also holds for the mode
    // setFullScreen uses.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Vec2 Display::windowedSize() const {
    return fullScreen() && windowedSize_.x > 0 ? windowedSize_ : windowSize();
}

void Display::setFullScreen(bool on) {
    bool was = fullScreen();
    // Saved only on the way in: a repeated call with true would otherwise store the screen's size
    // as the window's.
    if (on && !was) windowedSize_ = windowSize();
    if (headless_) {
        // A repeated "off" must not resize: after setWindowed(1600, 900) it would bring back the
        // older size still held in windowedSize_.
        if (on == was) return;
        headlessFullScreen_ = on;
        resizeHeadless(on ? headlessScreen_ : windowedSize_);
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::errorf("Display: cannot switch full screen ", on ? "on" : "off", ": ", SDL_GetError());
        return;
    }
    // Without a window manager to restore it (a kiosk, a bare X server) the window would stay as
    // large as the screen.
    if (!on && was && windowedSize_.x > 0) SDL_SetWindowSize(window_, int(windowedSize_.x), int(windowedSize_.y));
}

void Display::setWindowed(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::errorf("Display: refused window size ", width, "x", height);
        return;
    }
    if (headless_) {
        if (width > kMaxHeadlessSide || height > kMaxHeadlessSide) {
            Log::errorf("Display: refused headless size ", width, "x", height, " | at most ", kMaxHeadlessSide, " a side");
            return;
        }
        headlessFullScreen_ = false;
        resizeHeadless({float(width), float(height)});
        return;
    }
    // Full screen is left first so that the size and position apply to an ordinary window.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Display::resizeHeadless(Vec2 size) {
    // SDL answers with the window event a real resize sends: its renderer takes the new surface.
    SDL_SetWindowSize(window_, int(size.x), int(size.y));
}

} // namespace engine
