#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "Engine/Math/Float3.h"
#include "Engine/Math/HashMix.h"

namespace rollover::engine {

// An integer vector: grid positions, directions (one component ±1, the others 0) and shifts.
struct Int3 {
    int x{}, y{}, z{};

    static constexpr Int3 Zero() { return {0, 0, 0}; }
    static constexpr Int3 One() { return {1, 1, 1}; }
    static constexpr Int3 Up() { return {0, 1, 0}; }
    static constexpr Int3 Down() { return {0, -1, 0}; }
    static constexpr Int3 Forward() { return {0, 0, 1}; }
    static constexpr Int3 Back() { return {0, 0, -1}; }
    static constexpr Int3 Right() { return {1, 0, 0}; }
    static constexpr Int3 Left() { return {-1, 0, 0}; }

    // Each component rounded to the nearest integer, halves to the even integer (2.5 -> 2,
    // 3.5 -> 4, -2.5 -> -2): the game's grid rounding, equal to std::nearbyint in
    // the default rounding mode but independent of the current mode. Defined for every input:
    // values beyond the int range saturate, NaN gives 0.
    static Int3 Round(const Float3& v);

    constexpr Float3 ToFloat3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // Euclidean length.
    float Length() const;
    constexpr int SqrLength() const { return x * x + y * y + z * z; }

    constexpr Int3 operator-() const { return {-x, -y, -z}; }
    constexpr Int3& operator+=(const Int3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Int3& operator-=(const Int3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Int3& operator*=(int s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    friend constexpr Int3 operator+(Int3 a, const Int3& b) { return a += b; }
    friend constexpr Int3 operator-(Int3 a, const Int3& b) { return a -= b; }
    friend constexpr Int3 operator*(Int3 a, int s) { return a *= s; }
    friend constexpr Int3 operator*(int s, Int3 a) { return a *= s; }

    // ==, != and the ordering (by x, then y, then z) for sorting and ordered containers.
    friend constexpr bool operator==(const Int3&, const Int3&) = default;
    friend constexpr auto operator<=>(const Int3&, const Int3&) = default;
};

std::ostream& operator<<(std::ostream& out, const Int3& v);

}  // namespace rollover::engine

template <>
struct std::hash<rollover::engine::Int3> {
    std::size_t operator()(const rollover::engine::Int3& v) const noexcept {
        using rollover::engine::HashCombine;
        const std::uint64_t h =
            HashCombine(HashCombine(HashCombine(0, static_cast<std::uint32_t>(v.x)),
                                    static_cast<std::uint32_t>(v.y)),
                        static_cast<std::uint32_t>(v.z));
        return static_cast<std::size_t>(h);
    }
};
