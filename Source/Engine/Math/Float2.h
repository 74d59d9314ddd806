/*
 * Provides a small vector value type that stores floats. Lengths and dot products are computed in
 * double and rounded to float at the end, so squaring a large or tiny component does not overflow
 * or vanish on the way. The operators and Lerp work in float directly.
 */
#pragma once

#include <cmath>
#include <iosfwd>

namespace rollover::engine {

// A two-component float vector (screen positions, arrow directions in a field's plane).
struct Float2 {
    float x{}, y{};

    static constexpr Float2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Float2 One() { return {1.0f, 1.0f}; }
    static constexpr Float2 Up() { return {0.0f, 1.0f}; }
    static constexpr Float2 Down() { return {0.0f, -1.0f}; }
    static constexpr Float2 Right() { return {1.0f, 0.0f}; }
    static constexpr Float2 Left() { return {-1.0f, 0.0f}; }

    constexpr Float2 operator-() const { return {-x, -y}; }
    constexpr Float2& operator+=(const Float2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Float2& operator-=(const Float2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Float2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Float2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    // Takes a by value, so the compound operator changes a copy and not the caller's vector.
    friend constexpr Float2 operator+(Float2 a, const Float2& b) { return a += b; }
    friend constexpr Float2 operator-(Float2 a, const Float2& b) { return a -= b; }
    friend constexpr Float2 operator*(Float2 a, float s) { return a *= s; }
    friend constexpr Float2 operator*(float s, Float2 a) { return a *= s; }
    friend constexpr Float2 operator/(Float2 a, float s) { return a /= s; }
    // Exact per component: 0 equals -0, and a NaN component makes a vector unequal even to itself.
    friend constexpr bool operator==(const Float2&, const Float2&) = default;

    float SqrLength() const { return static_cast<float>(double(x) * x + double(y) * y); }
    float Length() const { return static_cast<float>(std::hypot(double(x), double(y))); }
    // The unit vector in the same direction; the zero vector stays zero.
    Float2 Normalized() const {
        // For (3, 4) the length is 5 and the result (0.6, 0.8). An infinite or NaN component makes
        // the length non-finite and gives the zero vector, so no NaN reaches the result.
        const double length = std::hypot(double(x), double(y));
        if (length == 0.0 || !std::isfinite(length)) {
            return Zero();
        }
        return {static_cast<float>(x / length), static_cast<float>(y / length)};
    }

    static float Dot(const Float2& a, const Float2& b) {
        return static_cast<float>(double(a.x) * b.x + double(a.y) * b.y);
    }
    static float Distance(const Float2& a, const Float2& b) { return (b - a).Length(); }
    // Unclamped: a + (b - a) t.
    static constexpr Float2 Lerp(const Float2& a, const Float2& b, float t) {
        // From x = 0 to x = 2, t = 1.5 gives 3. At t = 1 rounding can leave the result slightly
        // off b.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

inline bool ApproxEqual(const Float2& a, const Float2& b, float eps = 1e-5f) {
    // The tolerance is absolute: near 1000, neighbouring floats lie about 6e-5 apart, so the
    // default eps accepts only equal values there. A NaN component makes the result false.
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

std::ostream& operator<<(std::ostream& out, const Float2& v);

}  // namespace rollover::engine
