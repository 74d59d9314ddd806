#pragma once

#include "Engine/Math/Float3.h"

namespace rollover::engine {

class Collider;

// Where a ray met a collider. The collider is the scene's; hold a Ref to keep it past the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Float3 point{};
    float distance = 0.0f;  // world units from the ray's origin
};

}  // namespace rollover::engine
