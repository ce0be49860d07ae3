#pragma once
// A weak reference to a node or component: reads as empty once the target is destroyed.
#include <memory>

namespace engine {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target), raw_(target.get()) {}
    template <typename U> Ref(const Ref<U>& other) {
        if (U* live = other.get()) {
            target_ = other.weak();
            raw_ = live;
        }
    }
    // From a live object that is owned by the scene (nodes and components always are).
    Ref(T* target) {
        if (target) target_ = std::static_pointer_cast<T>(target->shared_from_this());
        raw_ = target;
    }
    Ref(T& target) : Ref(&target) {}

    // Scene objects live and die on the game loop's thread, so a reference that has not expired
    // points at a live object: no need to lock (an atomic round trip) on every read.
    T* get() const { return !target_.expired() && !raw_->isDestroyed() ? raw_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        target_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return target_; }

private:
    std::weak_ptr<T> target_;
    T* raw_ = nullptr;
};

} // namespace engine
