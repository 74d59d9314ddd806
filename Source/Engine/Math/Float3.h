#pragma once

#include <cmath>
#include <iosfwd>

namespace rollover::engine {

// A three-component float vector in the engine's frame: left-handed, x right, y up, z forward.
// Products and lengths are computed in double and rounded once to float.
struct Float3 {
    float x{}, y{}, z{};

    static constexpr Float3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Float3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Float3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Float3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Float3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Float3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Float3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Float3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    constexpr Float3 operator-() const { return {-x, -y, -z}; }
    constexpr Float3& operator+=(const Float3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Float3& operator-=(const Float3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Float3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Float3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Float3 operator+(Float3 a, const Float3& b) { return a += b; }
    friend constexpr Float3 operator-(Float3 a, const Float3& b) { return a -= b; }
    friend constexpr Float3 operator*(Float3 a, float s) { return a *= s; }
    friend constexpr Float3 operator*(float s, Float3 a) { return a *= s; }
    friend constexpr Float3 operator/(Float3 a, float s) { return a /= s; }
    // Exact comparison; use ApproxEqual for computed values.
    friend constexpr bool operator==(const Float3&, const Float3&) = default;

    float SqrLength() const {
        return static_cast<float>(double(x) * x + double(y) * y + double(z) * z);
    }
    float Length() const { return static_cast<float>(std::sqrt(LengthSquaredDouble())); }
    // The unit vector in the same direction; the zero vector stays zero.
    Float3 Normalized() const {
        const double length = std::sqrt(LengthSquaredDouble());
        if (length == 0.0 || !std::isfinite(length)) {
            return Zero();
        }
        return {static_cast<float>(x / length), static_cast<float>(y / length),
                static_cast<float>(z / length)};
    }

    static float Dot(const Float3& a, const Float3& b) {
        return static_cast<float>(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
    }
    // The standard formula (a.y b.z − a.z b.y, a.z b.x − a.x b.z, a.x b.y − a.y b.x); in the
    // left-handed frame Cross(Right, Up) = Forward.
    static Float3 Cross(const Float3& a, const Float3& b) {
        return {static_cast<float>(double(a.y) * b.z - double(a.z) * b.y),
                static_cast<float>(double(a.z) * b.x - double(a.x) * b.z),
                static_cast<float>(double(a.x) * b.y - double(a.y) * b.x)};
    }
    static float Distance(const Float3& a, const Float3& b) { return (b - a).Length(); }
    // Unclamped: a + (b - a) t.
    static constexpr Float3 Lerp(const Float3& a, const Float3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Component-wise product.
    static constexpr Float3 Scale(const Float3& a, const Float3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Float3 Min(const Float3& a, const Float3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Float3 Max(const Float3& a, const Float3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }

    // The angle between a and b in degrees, in [0, 180]; 0 when either is the zero vector.
    // Computed as atan2(|a × b|, a · b) in double, which is accurate at small and large angles.
    static float Angle(const Float3& a, const Float3& b);
    // The projection of v onto the line along onNormal (zero for a zero onNormal).
    static Float3 Project(const Float3& v, const Float3& onNormal);
    // v minus its projection onto planeNormal.
    static Float3 ProjectOnPlane(const Float3& v, const Float3& planeNormal);
    // Moves current towards target along the segment by at most maxDistance.
    static Float3 MoveTowards(const Float3& current, const Float3& target, float maxDistance);
    // Turns current towards target: its direction by at most maxRadians along the great circle
    // through both directions, its length towards target's length by at most maxLengthDelta.
    // Returns a vector exactly equal to target when both limits reach it. Negative maxRadians
    // turns away from target, up to the opposite direction. If either vector is zero this is
    // MoveTowards(current, target, maxLengthDelta). For opposite directions the turn is made
    // about the same axis FromToRotation uses. (The game camera calls this with unit
    // vectors, an angle in radians and a length limit of 1.)
    static Float3 RotateTowards(const Float3& current, const Float3& target, float maxRadians,
                                float maxLengthDelta);

    // A unit vector perpendicular to the non-zero vector v: Up with v's component removed when
    // v is not close to vertical, otherwise Right with v's component removed.
    static Float3 AnyPerpendicular(const Float3& v);

private:
    double LengthSquaredDouble() const { return double(x) * x + double(y) * y + double(z) * z; }
};

// Per-component comparison with an absolute tolerance (for tests and loose checks).
inline bool ApproxEqual(const Float3& a, const Float3& b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.z - b.z) <= eps;
}

std::ostream& operator<<(std::ostream& out, const Float3& v);

}  // namespace rollover::engine
