#pragma once
// The scene's routine scheduler: resumes routines whose wait is over, in the order they started.
#include "engine/motion/Routine.hpp"
#include "engine/scene/Ref.hpp"

#include <memory>
#include <vector>

namespace engine {

class Component;

class Routines {
public:
    Routines() = default;
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    ~Routines();

    // Runs the first step now; `owner` ends the routine when it goes (destroyed or inactive node).
    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component& owner);
    bool isRunning(const RoutineHandle& handle) const;
    size_t runningCount() const;

    // Called once per frame with the frame's number and time.
    void tick(uint64_t frame, double time);

    uint64_t frame() const { return frame_; }
    double time() const { return time_; }

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle top;
        std::unique_ptr<detail::RoutineState> state;
        bool stopped = false;
    };
    bool due(const Entry& entry) const;
    void removeFinished();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    double time_ = 0;
    int ticking_ = 0;
};

} // namespace engine
