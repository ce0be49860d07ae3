#pragma once
// The command line of the game binary.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct AppOptions {
    bool headless = false;     // no window: software drawing into a surface, silent audio, fixed step
    std::string dataDir;       // the persistent data folder; empty: the platform's per-user folder
    std::string script;        // an input script to play
    std::string screenshotDir; // where screenshots go (one per request, one at the end)
    std::optional<uint64_t> frames;
    std::optional<double> seconds; // of game time
    bool fixedStep = false;        // 1/120 s per frame instead of the clock
    bool gallery = false;          // the engine gallery instead of the game
    bool showFps = false;          // the frame-rate readout from the start
    int width = 0, height = 0;     // zero: 1920x1080 headless, 1280x720 in a window

    bool usesFixedStep() const { return fixedStep || headless; }
};

struct CommandLine {
    std::optional<AppOptions> options; // none when the line was refused or help was asked for
    std::string error;                 // one line for the log; empty with --help
    int exitCode = 0;                  // 2 for a refused line

    static CommandLine parse(std::span<const std::string_view> args);
    static CommandLine parse(int argc, char** argv);
    static const char* usage();
};

} // namespace engine
