/*
 * Keeps one list of live colliders for the whole process: Awake appends, the destructor removes,
 * and All hands out the list itself, so its order is the waking order.
 */
#include "Engine/Physics/Collider.h"

#include <algorithm>

namespace rollover::engine {
namespace {

std::vector<Collider*>& LiveColliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

}  // namespace

Collider::~Collider() {
    auto& colliders = LiveColliders();
    const auto found = std::find(colliders.begin(), colliders.end(), this);
    // A collider that never woke is not in the list.
    if (found != colliders.end()) {
        colliders.erase(found);
    }
}

const std::vector<Collider*>& Collider::All() {
    return LiveColliders();
}

void Collider::Awake() {
    LiveColliders().push_back(this);
}

}  // namespace rollover::engine
