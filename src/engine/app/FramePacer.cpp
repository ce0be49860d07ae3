#include "engine/app/FramePacer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>

namespace engine {

namespace {
double clockNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
} // namespace

bool FramePacer::VsyncServes(int refreshHz, int targetFps) {
    // Displays report 119 for their 119.88 Hz modes.
    return refreshHz > 0 && targetFps > 0 && std::abs(refreshHz - targetFps) <= 1;
}

uint64_t FramePacer::DroppedIn(double interval, double budget) {
    if (budget <= 0 || interval < 1.5 * budget) return 0;
    return static_cast<uint64_t>(std::llround(interval / budget)) - 1;
}

void FramePacer::frameBegan(double now) {
    if (lastStart_ >= 0) {
        lastInterval_ = now - lastStart_;
        dropped_ += DroppedIn(lastInterval_, budget());
    }
    lastStart_ = now;
    ++frames_;
}

void FramePacer::waitOut(double frameStart) const {
    const double end = frameStart + budget();
    // Sleep in whole milliseconds while more than 1.5 ms are left, then spin the rest.
    for (double left = end - clockNow(); left > 0.0015; left = end - clockNow()) {
        SDL_Delay(std::max<Uint32>(1, Uint32((left - 0.0015) * 1000)));
    }
    while (clockNow() < end) {
    }
}

} // namespace engine
