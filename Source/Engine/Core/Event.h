#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace rollover::engine {

// What makes two subscriptions "the same handler": the bound object and method, or the token a
// lambda got when it was wrapped.
struct HandlerKey {
    const void* object = nullptr;
    const void* method = nullptr;
    std::uint64_t token = 0;

    bool operator==(const HandlerKey&) const = default;
};

namespace detail {
template <auto Method>
inline constexpr char kMethodTag = 0;

std::uint64_t NextHandlerToken();
}  // namespace detail

// A member function bound to its object; equal bindings unsubscribe each other.
template <auto Method, class T>
struct MemberBinding {
    T* object;
};

template <auto Method, class T>
MemberBinding<Method, T> Bind(T* object) {
    return {object};
}

// A callable with an identity, as events store it.
template <class... Args>
class Handler {
public:
    using Function = std::function<void(Args...)>;

    template <auto Method, class T>
    Handler(MemberBinding<Method, T> binding)  // NOLINT(google-explicit-constructor)
        : key_{binding.object, &detail::kMethodTag<Method>, 0},
          function_([object = binding.object](Args... args) {
              std::invoke(Method, object, std::forward<Args>(args)...);
          }) {}

    // Any other callable gets a fresh identity; keep Key() to unsubscribe it later.
    template <class F>
    requires(std::invocable<F&, Args...> && !std::same_as<std::decay_t<F>, Handler>)
        Handler(F&& function)  // NOLINT(google-explicit-constructor)
        : key_{nullptr, nullptr, detail::NextHandlerToken()},
          function_(std::forward<F>(function)) {}

    const HandlerKey& Key() const { return key_; }
    void operator()(Args... args) const { function_(std::forward<Args>(args)...); }

private:
    HandlerKey key_;
    Function function_;
};

// Multicast event: handlers run in subscription order, a handler subscribed twice runs twice,
// unsubscribing removes the most recent matching subscription, and raising walks the list as it
// was when raising began. A raise holds on to the list it walks, and a change made meanwhile
// goes to a copy; otherwise changes are made in place, so that neither raising nor
// subscribing to an event that had subscribers allocates.
template <class... Args>
class Event {
public:
    using HandlerType = Handler<Args...>;

    HandlerKey Subscribe(HandlerType handler) {
        const HandlerKey key = handler.Key();
        Writable().push_back(std::move(handler));
        return key;
    }

    void Unsubscribe(const HandlerKey& key) {
        if (!list_) {
            return;
        }
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (it->Key() == key) {
                const auto index = std::distance(it, list_->rend()) - 1;
                List& list = Writable();
                list.erase(list.begin() + index);
                return;
            }
        }
    }

    template <auto Method, class T>
    void Unsubscribe(MemberBinding<Method, T> binding) {
        Unsubscribe(HandlerKey{binding.object, &detail::kMethodTag<Method>, 0});
    }

    // Drops every subscription.
    void Clear() {
        if (list_.use_count() == 1) {
            list_->clear();
        } else {
            list_.reset();
        }
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) {
            return;
        }
        for (const auto& handler : *snapshot) {
            handler(args...);
        }
    }

    std::size_t Count() const { return list_ ? list_->size() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    using List = std::vector<HandlerType>;
    // Most events have a handful of subscribers; room for them saves regrowing.
    static constexpr std::size_t kInitialCapacity = 4;

    // The list to change: this one unless a raise (or a copy of this event) shares it.
    List& Writable() {
        if (!list_) {
            list_ = std::make_shared<List>();
            list_->reserve(kInitialCapacity);
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }

    std::shared_ptr<List> list_;
};

}  // namespace rollover::engine
