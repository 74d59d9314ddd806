#pragma once

#include "Engine/Math/Float3.h"
#include "Engine/Physics/Collider.h"

namespace rollover::engine {

// A box in its object's local space, turned, scaled and moved with the object's transform (and
// its parents'). A size of 0 along one axis makes a flat rectangle that rays still hit.
class BoxCollider : public Collider {
public:
    // Authored.
    Float3 center{};
    Float3 size = Float3::One();

    std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
};

}  // namespace rollover::engine
