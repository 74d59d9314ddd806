#pragma once

#include "Engine/Math/Float3.h"

namespace rollover::engine {

// A half-line from origin along a unit direction; distances along it are world units.
struct Ray {
    Float3 origin{};
    Float3 direction = Float3::Forward();

    Ray() = default;
    // The direction is normalised, so that GetPoint(t) lies t world units from the origin.
    Ray(const Float3& origin_, const Float3& direction_)
        : origin(origin_), direction(direction_.Normalized()) {}

    Float3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace rollover::engine
