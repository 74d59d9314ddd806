#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace rollover::engine {

template <class Signature>
class Callback;

// A copyable callable like std::function, without what std::function keeps for asking what it
// holds (target(), target_type()): that needs the type information of every callable stored,
// and the component registry stores hundreds of lambdas, whose long type names would otherwise
// be part of the program the browser downloads. Calling an empty one throws
// std::bad_function_call.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    template <class F>
    requires(!std::same_as<std::decay_t<F>, Callback> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Callback(F&& function)  // NOLINT(google-explicit-constructor)
        : object_(new std::decay_t<F>(std::forward<F>(function))),
          operations_(&kOperations<std::decay_t<F>>) {}

    Callback(const Callback& other)
        : object_(other.operations_ ? other.operations_->copy(other.object_) : nullptr),
          operations_(other.operations_) {}
    Callback(Callback&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)),
          operations_(std::exchange(other.operations_, nullptr)) {}
    Callback& operator=(Callback other) noexcept {
        std::swap(object_, other.object_);
        std::swap(operations_, other.operations_);
        return *this;
    }
    ~Callback() {
        if (operations_) {
            operations_->destroy(object_);
        }
    }

    explicit operator bool() const { return operations_ != nullptr; }

    R operator()(Args... args) const {
        if (!operations_) {
            throw std::bad_function_call();
        }
        return operations_->call(object_, std::forward<Args>(args)...);
    }

private:
    struct Operations {
        R (*call)(void* object, Args&&... args);
        void* (*copy)(const void* object);
        void (*destroy)(void* object);
    };

    template <class F>
    static constexpr Operations kOperations{
        [](void* object, Args&&... args) -> R {
            return std::invoke(*static_cast<F*>(object), std::forward<Args>(args)...);
        },
        [](const void* object) -> void* { return new F(*static_cast<const F*>(object)); },
        [](void* object) { delete static_cast<F*>(object); },
    };

    void* object_ = nullptr;
    const Operations* operations_ = nullptr;
};

}  // namespace rollover::engine
