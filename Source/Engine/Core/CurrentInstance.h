#pragma once

#include <utility>

namespace rollover::engine {

template <typename T>
class ScopedCurrent;

// The one instance of T that the engine's T::Current() hands out: a back end, a platform, a
// service a front end or a test installs with ScopedCurrent. Nothing installed reads as null,
// and each Current() decides its own fallback.
template <typename T>
class CurrentInstance {
public:
    static T* Get() { return Slot(); }

private:
    friend class ScopedCurrent<T>;
    static T*& Slot() {
        static T* installed = nullptr;
        return installed;
    }
};

// Makes an instance current for as long as the scope lives, then puts back what it replaced,
// so scopes nest. The instance must outlive the scope.
template <typename T>
class ScopedCurrent {
public:
    explicit ScopedCurrent(T& instance)
        : previous_(std::exchange(CurrentInstance<T>::Slot(), &instance)) {}
    ~ScopedCurrent() { CurrentInstance<T>::Slot() = previous_; }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

private:
    T* previous_;
};

}  // namespace rollover::engine
