#pragma once

#include <cmath>

#include "Engine/Math/Float3.h"

// Vectors in double for the math's own computations: results are rounded to float only once,
// at the end. Shared by the vector and rotation implementations; not part of the interface.
namespace rollover::engine::precise {

struct Vec {
    double x, y, z;
};

inline Vec ToVec(const Float3& v) {
    return {v.x, v.y, v.z};
}
inline Float3 ToFloat3(const Vec& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
inline double DotD(const Vec& a, const Vec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec CrossD(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double LengthD(const Vec& v) {
    return std::sqrt(DotD(v, v));
}
inline Vec ScaleD(const Vec& v, double s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vec AddD(const Vec& a, const Vec& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec SubD(const Vec& a, const Vec& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

}  // namespace rollover::engine::precise
