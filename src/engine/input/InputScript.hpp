#pragma once
// Input scripts for headless runs and scenario tests: one command per line, read once, then played
// frame by frame through `Input` as if a player did it. The format is described in README.md.
#include "engine/math/Math.hpp"

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input;
class Node;
class Scene;

class InputScript {
public:
    // The whole script, or nothing after logging the first error with its line number.
    static std::optional<InputScript> parse(std::string_view text, std::string sourceName = "script");
    static std::optional<InputScript> load(const std::string& path);

    enum class Status { Running, Finished, Failed };
    // Plays on for one frame of `dt` seconds; call before `Input::dispatch`. A command that cannot
    // be carried out (a node that is not there, a failed screenshot) logs its line and fails.
    Status step(Scene& scene, Input& input, float dt);
    Status status() const { return status_; }
    // The line of what the last `step` played: the timed command in progress, else the last one
    // started; 0 before the first. Lets a run tell apart the parts of one script.
    int line() const;

    // Takes `screenshot <name>`; answers whether the picture was written.
    std::function<bool(const std::string& name)> screenshot;

    // Where script coordinates (reference canvas, origin top-left, y down) land in window pixels.
    static Vec2 referenceToPixels(Scene& scene, Vec2 reference);

    struct Command;
    ~InputScript();
    InputScript(InputScript&&) noexcept;
    InputScript& operator=(InputScript&&) noexcept;

private:
    InputScript();
    bool start(const Command& command, Scene& scene, Input& input);
    bool advance(Scene& scene, Input& input, float dt);
    bool fail(const Command& command, const std::string& message);

    std::string source_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    // The timed command in progress and how long it has run.
    const Command* current_ = nullptr;
    float elapsed_ = 0;
    Vec2 from_{}, to_{};
    bool pinchHeld_ = false;
    Status status_ = Status::Running;
};

} // namespace engine
