#include "engine/app/Display.hpp"

#include "engine/platform/Log.hpp"

namespace engine {

Display::Display(SDL_Window* window, SDL_Renderer* renderer, Vec2 headlessSize)
    : window_(window), renderer_(renderer), headlessSize_(headlessSize) {
    SDL_RenderSetVSync(renderer_, 0);
}

Vec2 Display::pixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return headlessSize_;
    return {float(w), float(h)};
}

Vec2 Display::windowSize() const {
    if (!window_) return headlessSize_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

float Display::pixelRatio() const {
    Vec2 window = windowSize();
    return window.x > 0 ? pixelSize().x / window.x : 1.f;
}

Vec2 Display::screenSize() const {
    if (!window_) return headlessSize_;
    SDL_DisplayMode mode;
    int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return windowSize();
    return {float(mode.w), float(mode.h)};
}

int Display::refreshRate() const {
    if (!window_) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Display::setVsync(bool on) {
    if (!window_ || on == vsync_) return on == vsync_;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        Log::errorf("Display: cannot switch vertical sync ", on ? "on" : "off", ": ", SDL_GetError());
        return false;
    }
    vsync_ = on;
    return true;
}

bool Display::fullScreen() const {
    if (!window_) return headlessFullScreen_;
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Vec2 Display::windowedSize() const {
    return fullScreen() && windowedSize_.x > 0 ? windowedSize_ : windowSize();
}

void Display::setFullScreen(bool on) {
    if (!window_) {
        headlessFullScreen_ = on;
        return;
    }
    bool was = fullScreen();
    if (on && !was) windowedSize_ = windowSize();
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
    if (!window_) {
        headlessFullScreen_ = false;
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

} // namespace engine
