#pragma once

#include <limits>
#include <optional>

#include "Engine/Math/Ray.h"
#include "Engine/Physics/RaycastHit.h"

namespace rollover::engine {

class Scene;

// Ray queries against the colliders of the current scene.
struct Physics {
    Physics() = delete;

    // The nearest hit within maxDistance (inclusive) among the switched-on colliders of active
    // objects in the current scene; none when nothing is that near.
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace rollover::engine
