#pragma once
// The windowed loop's pacing to a target rate (120 frames a second): vertical sync where the
// display refreshes at the target rate, so that presenting waits for the screen, else a paced loop that sleeps off the rest of each frame's budget and spins its last moments
// (SDL_Delay alone wakes up to a millisecond late, a tenth of a 120 Hz frame). It also measures
// each frame's interval and counts the frames that came too late (dropped).
#include <cstdint>

namespace engine {

class FramePacer {
public:
    // Whether vertical sync alone keeps the target: the refresh rate is known and the target's.
    // On a 60 or 144 Hz screen it would hold the loop at the screen's rate instead.
    static bool VsyncServes(int refreshHz, int targetFps);
    // Frames missed in an interval: none up to one and a half budgets, then one per budget.
    static uint64_t DroppedIn(double interval, double budget);

    void setTarget(int fps) { target_ = fps; }
    int target() const { return target_; }
    double budget() const { return target_ > 0 ? 1.0 / target_ : 0; }

    // A frame begins at `now` (seconds): the interval since the last one, counted.
    void frameBegan(double now);
    double lastInterval() const { return lastInterval_; }
    uint64_t dropped() const { return dropped_; }
    uint64_t frames() const { return frames_; }

    // Sleeps until the frame that began at `frameStart` has lasted its budget (clock in seconds).
    void waitOut(double frameStart) const;

private:
    int target_ = 120;
    double lastStart_ = -1, lastInterval_ = 0;
    uint64_t dropped_ = 0, frames_ = 0;
};

} // namespace engine
