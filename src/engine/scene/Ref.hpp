#pragma once
// A weak reference to a node or component: reads as empty once the target is destroyed.
#include <memory>

namespace engine {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    template <typename U> Ref(const Ref<U>& other) : target_(other.weak()) {}
    // From a live object that is owned by the scene (nodes and components always are).
    Ref(T* target) {
        if (target) target_ = std::static_pointer_cast<T>(target->shared_from_this());
    }
    Ref(T& target) : Ref(&target) {}

    T* get() const {
        auto locked = target_.lock();
        return locked && !locked->isDestroyed() ? locked.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { target_.reset(); }
    const std::weak_ptr<T>& weak() const { return target_; }

private:
    std::weak_ptr<T> target_;
};

} // namespace engine
