#pragma once
// The screen the game runs on: sizes, full screen or a window, the refresh rate, vertical sync and
// the frame-rate target (the app's FramePacer decides between vsync and its paced loop). A headless
// run draws into the hidden window of SDL's dummy video driver, so that a resize takes the path of a
// real window's: SDL re-creates the surface, the renderer's output follows and the next frame lays
// out at the new size. Its "screen" is the size it started at; full screen is that size.
#include "engine/math/Math.hpp"

#include <SDL.h>

namespace engine {

class Display {
public:
    Display(SDL_Window* window, SDL_Renderer* renderer, bool headless = false);

    bool headless() const { return headless_; }
    // The drawable size in pixels (larger than the window size on high-DPI screens).
    Vec2 pixelSize() const;
    // The window's size in screen units, the ones pointer events use.
    Vec2 windowSize() const;
    // Pixels per window unit.
    float pixelRatio() const;
    // The desktop resolution of the screen the window is on.
    Vec2 screenSize() const;

    bool fullScreen() const;
    // The window's size, or in full screen the size it returns to.
    Vec2 windowedSize() const;
    // Full screen at the screen's own resolution; leaving it restores the window's size from before.
    void setFullScreen(bool on);
    // Leaves full screen for a window of this size (the resolution change of the settings).
    void setWindowed(int width, int height);

    // The refresh rate of the screen the window is on; 0 when unknown (and headless).
    int refreshRate() const;
    // Presenting waits for the screen's refresh; false when the renderer refused.
    bool setVsync(bool on);
    bool vsync() const { return vsync_; }

    int targetFrameRate() const { return targetFrameRate_; }
    // Zero or less: as fast as the loop runs.
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    void resizeHeadless(Vec2 size);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool headless_;
    Vec2 headlessScreen_;
    Vec2 windowedSize_; // the window's size before full screen
    bool headlessFullScreen_ = false;
    int targetFrameRate_ = 120;
    bool vsync_ = false;
};

} // namespace engine
