#pragma once

#include <cstdint>
#include <memory>

namespace rollover::engine {

namespace detail {
// The side of an event that a subscription handle talks to. It lives exactly as long as the
// event's subscriber list (and moves with it), so a handle can tell whether its event is gone.
class SubscriberList {
public:
    // Removes the subscription with this id, if it is still there.
    virtual void Drop(std::uint64_t id) = 0;

protected:
    ~SubscriberList() = default;
};
}  // namespace detail

// Owns one subscription to an event and ends it when destroyed or reset: that very
// subscription, even when the same handler is subscribed more than once. Harmless when the event
// is gone first, or when the subscription was already removed another way (by handler, by
// Clear). A handle follows its subscription when the event is moved; copies of the event keep
// their own copy of the callback, which no handle ends.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriberList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    // Ends the subscription now; afterwards the handle owns nothing.
    void Reset() noexcept;

    // Whether the handle still refers to a subscription of a living event.
    bool Active() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<detail::SubscriberList> list_;
    std::uint64_t id_ = 0;
};

}  // namespace rollover::engine
