/*
 * Passes a component's transform and scene queries on to its owner, and lists a woken component
 * for its pending Start when it is enabled.
 */
#include "Engine/Scene/Component.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // StartPending drops disabled components from its list, so enabling has to list this one
    // again.
    if (enabled && awoken_ && !started_) {
        owner_->scene().ListForStart(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && owner_->activeInHierarchy();
}

}  // namespace rollover::engine
