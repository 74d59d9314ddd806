#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Subscription.h"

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
//
// SubscribeScoped returns a handle that ends that one subscription. Moving an event moves its
// subscriptions and their handles with it (the moved-from event is empty); a copy starts with
// the same callbacks, which belong to no handle.
template <class... Args>
class Event {
public:
    using HandlerType = Handler<Args...>;

    Event() = default;
    Event(const Event& other)
        : subscribers_(other.subscribers_ ? std::make_shared<Subscribers>(*other.subscribers_)
                                          : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            *this = Event(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    HandlerKey Subscribe(HandlerType handler) {
        const HandlerKey key = handler.Key();
        Own().Add(std::move(handler));
        return key;
    }

    // Subscribes until the returned handle is destroyed or reset.
    [[nodiscard]] Subscription SubscribeScoped(HandlerType handler) {
        Subscribers& subscribers = Own();
        const std::uint64_t id = subscribers.Add(std::move(handler));
        return Subscription(subscribers_, id);
    }

    void Unsubscribe(const HandlerKey& key) {
        if (subscribers_) {
            subscribers_->RemoveLast(
                [&](const Entry& entry) { return entry.handler.Key() == key; });
        }
    }

    template <auto Method, class T>
    void Unsubscribe(MemberBinding<Method, T> binding) {
        Unsubscribe(HandlerKey{binding.object, &detail::kMethodTag<Method>, 0});
    }

    // Drops every subscription.
    void Clear() {
        if (subscribers_) {
            subscribers_->Clear();
        }
    }

    void Raise(Args... args) const {
        if (!subscribers_) {
            return;
        }
        const std::shared_ptr<const List> snapshot = subscribers_->list;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.handler(args...);
        }
    }

    std::size_t Count() const {
        return subscribers_ && subscribers_->list ? subscribers_->list->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        HandlerType handler;
        std::uint64_t id;  // tells this subscription from equal handlers, for its handle
    };
    using List = std::vector<Entry>;
    // Most events have a handful of subscribers; room for them saves regrowing.
    static constexpr std::size_t kInitialCapacity = 4;

    struct Subscribers final : detail::SubscriberList {
        std::shared_ptr<List> list;
        std::uint64_t lastId = 0;

        std::uint64_t Add(HandlerType handler) {
            Writable().push_back(Entry{std::move(handler), ++lastId});
            return lastId;
        }

        template <class Matches>
        void RemoveLast(Matches matches) {
            if (!list) {
                return;
            }
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                if (matches(*it)) {
                    const auto index = std::distance(it, list->rend()) - 1;
                    List& writable = Writable();
                    writable.erase(writable.begin() + index);
                    return;
                }
            }
        }

        void Drop(std::uint64_t id) override {
            RemoveLast([id](const Entry& entry) { return entry.id == id; });
        }

        void Clear() {
            if (list.use_count() == 1) {
                list->clear();
            } else {
                list.reset();
            }
        }

        // The list to change: this one unless a raise (or a copy of this event) shares it.
        List& Writable() {
            if (!list) {
                list = std::make_shared<List>();
                list->reserve(kInitialCapacity);
            } else if (list.use_count() > 1) {
                list = std::make_shared<List>(*list);
            }
            return *list;
        }
    };

    Subscribers& Own() {
        if (!subscribers_) {
            subscribers_ = std::make_shared<Subscribers>();
        }
        return *subscribers_;
    }

    std::shared_ptr<Subscribers> subscribers_;
};

}  // namespace rollover::engine
