#pragma once
// Timed routines as C++20 coroutines. A routine's first step runs at once inside the call that
// starts it; later steps run on later frames; a wait of 0 seconds still lasts one frame.
//
//   Routine blink(Image& image) {
//       while (true) { image.setVisible(false); co_await wait(0.5f); image.setVisible(true); co_await nextFrame(); }
//   }
//   auto handle = component.startRoutine(blink(image));
//
// A routine may `co_await` another routine: the inner one starts at once and the outer one goes
// on when it has finished. Routines belong to a component and stop with it (destroyed, or its node
// made inactive); they run after the tweens and before the component updates of each frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routines;

namespace detail {
// Shared by a top-level routine and every routine it awaits: what the innermost one waits for.
struct RoutineState {
    enum class Wake { Now, Frame, Time, While };
    Routines* scheduler = nullptr;
    std::coroutine_handle<> leaf;
    Wake wake = Wake::Now;
    uint64_t wakeFrame = 0;
    double wakeTime = 0;
    std::function<bool()> waitWhile;
    bool done = false;
};
} // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resume {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle finished) noexcept {
                    auto& p = finished.promise();
                    if (p.continuation) return p.continuation;
                    if (p.state) p.state->done = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resume{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inline.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}

private:
    friend class Routines;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// Identifies a started routine; stays valid (and reads as not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool valid() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Routines;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

// Awaitables.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline NextFrame nextFrame() { return {}; }
// Checked from the next frame on; goes on in the first frame where the condition is false.
inline WaitWhile waitWhile(std::function<bool()> condition) { return {std::move(condition)}; }
inline WaitWhile waitUntil(std::function<bool()> condition) {
    return {[c = std::move(condition)] { return !c(); }};
}

} // namespace engine
