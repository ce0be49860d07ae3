/*
 * Runs coroutines from a list of entries, each with a top-level frame and a heap-allocated state
 * shared with the routines it awaits. An awaitable records in that state which coroutine to resume
 * and when; `tick` checks it through `due` and resumes that leaf. Stopping merely marks an entry,
 * and frames are destroyed in `removeFinished` once `ticking_` is back to 0, so a frame is not
 * freed while it is executing.
 */
#include "engine/motion/Routines.hpp"

#include "engine/motion/TimeEpsilon.hpp"
#include "engine/platform/Log.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
detail::RoutineState& stateOf(Routine::Handle h) { return *h.promise().state; }
} // namespace

// Logs and swallows the exception. The coroutine then reaches its final suspend point as if it had
// returned, so an outer routine awaiting it goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::errorf("Routine ended by an exception: ", e.what());
    } catch (...) {
        Log::error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The inner routine joins the outer one's state and becomes its leaf; returning its handle starts
// it at once. Its final suspend resumes `continuation`, so the outer routine goes on without
// waiting for another tick.
std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    auto& inner = handle_.promise();
    inner.state = outer.promise().state;
    inner.continuation = outer;
    inner.state->leaf = handle_;
    inner.state->wake = detail::RoutineState::Wake::Now;
    return handle_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& s = stateOf(h);
    s.leaf = h;
    s.wake = detail::RoutineState::Wake::Time;
    // Both limits must pass: wait(0.5f) at frame 10 and time 2.0 wakes no earlier than frame 11
    // and about time 2.5.
    s.wakeFrame = s.scheduler->frame() + 1;
    s.wakeTime = s.scheduler->time() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = stateOf(h);
    s.leaf = h;
    s.wake = detail::RoutineState::Wake::Frame;
    s.wakeFrame = s.scheduler->frame() + 1;
}

void WaitWhile::await_suspend(Routine::Handle h) {
    auto& s = stateOf(h);
    s.leaf = h;
    s.wake = detail::RoutineState::Wake::While;
    s.wakeFrame = s.scheduler->frame() + 1;
    s.waitWhile = std::move(condition);
}

Routines::~Routines() {
    for (auto& e : entries_) {
        // Routine objects held in the top frame, such as awaited temporaries, go with it and
        // destroy their own frames.
        if (e.top) e.top.destroy();
    }
}

// Takes ownership of the routine. When the owner is inactive, the frame is destroyed unrun as the
// parameter goes away, and the handle returned is not valid.
RoutineHandle Routines::start(Component& owner, Routine routine) {
    if (owner.isDestroyed() || !owner.node().activeInHierarchy()) {
        Log::errorf("Routine not started: ", owner.node().path(), " is inactive");
        return {};
    }
    Routine::Handle top = routine.release();
    if (!top) return {};
    auto state = std::make_unique<detail::RoutineState>();
    state->scheduler = this;
    state->leaf = top;
    // The state lives on the heap, so this pointer survives when `entries_` grows and moves its
    // elements.
    top.promise().state = state.get();
    uint64_t id = nextId_++;
    entries_.push_back({id, Ref<Component>(owner), &owner, top, std::move(state)});
    // The first step runs now; the entry may move if that step starts more routines.
    ++ticking_;
    top.resume();
    --ticking_;
    // A routine that finished in its first step is removed here already, unless this start is
    // nested in another step; its handle then reads as not running.
    if (ticking_ == 0) removeFinished();
    return RoutineHandle(id);
}

void Routines::stop(const RoutineHandle& handle) {
    for (auto& e : entries_) {
        // A routine may stop itself this way: it keeps running to its next suspension and is not
        // resumed again.
        if (e.id == handle.id_) e.stopped = true;
    }
    if (ticking_ == 0) removeFinished();
}

void Routines::stopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e.ownerKey == &owner) e.stopped = true;
    }
    if (ticking_ == 0) removeFinished();
}

bool Routines::isRunning(const RoutineHandle& handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.id == handle.id_ && !e.stopped && !e.state->done;
    });
}

size_t Routines::runningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.stopped && !e.state->done; }));
}

bool Routines::due(const Entry& e) const {
    const auto& s = *e.state;
    // Comes before the condition is called, so a `waitWhile` condition is not evaluated in the
    // frame that began the wait.
    if (frame_ < s.wakeFrame) return false;
    switch (s.wake) {
    case detail::RoutineState::Wake::Now:
    case detail::RoutineState::Wake::Frame: return true;
    // The tolerance keeps rounding in the summed time from delaying the wake by a frame.
    case detail::RoutineState::Wake::Time: return time_ + kTimeEpsilon >= s.wakeTime;
    case detail::RoutineState::Wake::While: return !s.waitWhile || !s.waitWhile();
    }
    return true;
}

void Routines::tick(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
    ++ticking_;
    // Routines started during this tick already ran their first step; they wait for later frames.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.state->done) continue;
        const Component* owner = e.owner.get();
        if (!owner || !owner->node().activeInHierarchy()) {
            // Inactivity ends the routine for good; reactivating the node does not resume it.
            e.stopped = true;
            continue;
        }
        if (!due(e)) continue;
        // Must precede the resume: the next step may store a new condition, which clearing
        // afterwards would erase.
        e.state->waitWhile = nullptr;
        auto leaf = e.state->leaf;
        leaf.resume(); // may append to entries_: `e` is not used after this
    }
    --ticking_;
    removeFinished();
}

void Routines::removeFinished() {
    // Destroying a frame can run destructors that stop other routines: collect first.
    std::vector<Routine::Handle> finished;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [&](Entry& e) {
        if (!e.stopped && !e.state->done) return false;
        finished.push_back(e.top);
        return true;
    });
    std::vector<std::unique_ptr<detail::RoutineState>> states;
    for (auto i = it; i != entries_.end(); ++i) states.push_back(std::move(i->state));
    entries_.erase(it, entries_.end());
    // The list is consistent again by now, so a destructor run from here may call `stop` and
    // re-enter this method.
    for (auto h : finished) h.destroy();
}

} // namespace engine
