#pragma once
// A multicast event of plain values: every listener hears each invoke, in the order they were added.
//
//   button.onClick.addListener([this] { Toggle(); });
//
// Listeners added or removed while the event is being invoked take effect from the next invoke.
// A listener that captures another object should hold it by Ref when that object may go first.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        // A snapshot: a listener may add, remove or clear listeners of this event.
        auto snapshot = listeners_;
        for (const Entry& e : snapshot) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

} // namespace engine
