/*
 * Holds four floats with component-wise sums, differences and scaling, in which w is treated like
 * the other three components; matrix products take and return this type.
 */
#pragma once

#include <cmath>
#include <iosfwd>

#include "Engine/Math/Float3.h"

namespace rollover::engine {

// A four-component float vector: homogeneous points and clip-space coordinates.
struct Float4 {
    float x{}, y{}, z{}, w{};

    constexpr Float4() = default;
    constexpr Float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Float4(const Float3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Drops w without dividing by it, so a caller that needs a projected point has to divide
    // first.
    constexpr Float3 XYZ() const { return {x, y, z}; }

    friend constexpr Float4 operator+(const Float4& a, const Float4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Float4 operator-(const Float4& a, const Float4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Float4 operator*(const Float4& a, float s) {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
    friend constexpr bool operator==(const Float4&, const Float4&) = default;
};

// The tolerance is absolute and applies to each component separately. A NaN in either vector makes
// a comparison false, so the result is false.
inline bool ApproxEqual(const Float4& a, const Float4& b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.z - b.z) <= eps && std::fabs(a.w - b.w) <= eps;
}

std::ostream& operator<<(std::ostream& out, const Float4& v);

}  // namespace rollover::engine
