#pragma once
// The process-wide defaults every number text relies on: the classic "C" locale for C and C++
// formatting and parsing (printf, strtod, streams, std::to_string), whatever locale the system or a
// library chose, so that saves, settings and analytics read the same everywhere. Background work
// (the services' workers) runs below normal priority.
namespace game {

class InitEnvironmentDefaults {
public:
    // Once per process; the game scene runs it when it is built.
    static void EnsureLoaded();
    static bool loaded() { return loaded_; }
    // The defaults themselves, again each time (EnsureLoaded runs it once).
    static void Apply();
    // For a worker thread as it starts: below normal priority.
    static void LowerThreadPriority();

private:
    static inline bool loaded_ = false;
};

} // namespace game
