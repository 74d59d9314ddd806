#pragma once

#include <memory>
#include <type_traits>

namespace rollover::engine {

// Base of everything the engine owns and others may hold on to: scene objects and
// components. Holders keep a Ref, which tells when the object is gone.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const char> Watch() const {
        if (!alive_) {
            alive_ = std::make_shared<const char>('\0');
        }
        return alive_;
    }

private:
    // Made when first watched: most objects never are, and need not allocate it.
    mutable std::shared_ptr<const char> alive_;
};

// A non-owning handle that answers "destroyed?": it reads as empty once its object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)  // NOLINT(google-explicit-constructor)
        : object_(object) {
        if (object) {
            alive_ = static_cast<const Object*>(object)->Watch();
        }
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(other.Get()) {}

    T* Get() const { return alive_.expired() ? nullptr : object_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsDestroyed() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

    // Identity even after the object is gone (for remapping and lookups).
    T* Address() const { return object_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<const char> alive_;
};

}  // namespace rollover::engine
