#include "Engine/Scene/Component.h"

#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && owner_->activeInHierarchy();
}

}  // namespace rollover::engine
