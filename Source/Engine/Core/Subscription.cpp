/*
 * Transfers and ends subscription handles, leaving id 0 where nothing is owned.
 */
#include "Engine/Core/Subscription.h"

#include <utility>

namespace rollover::engine {

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the old subscription first; overwritten, it would stay subscribed with no handle.
        Reset();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::Reset() noexcept {
    // Locking yields null once the event is gone.
    if (const std::shared_ptr<detail::SubscriberList> list = list_.lock()) {
        list->Drop(id_);
    }
    list_.reset();
    id_ = 0;
}

}  // namespace rollover::engine
