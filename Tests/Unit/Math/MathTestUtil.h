/*
 * Gives the math tests tolerance checks for vectors and rotations, plus two raw quaternion probes.
 * Both Near overloads delegate the comparison to ApproxEqual and only build the failure text, so a
 * test wraps them in EXPECT_TRUE and can stream its own context after it.
 */
#pragma once

#include <gtest/gtest.h>

#include "Engine/Math/Math.h"

namespace rollover::engine::test {

// gtest assertions that print both values on failure.
inline ::testing::AssertionResult Near(const Float3& actual, const Float3& expected,
                                       float eps = 1e-5f) {
    if (ApproxEqual(actual, expected, eps)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << eps << " of " << expected;
}

inline ::testing::AssertionResult Near(const Rotation& actual, const Rotation& expected,
                                       float eps = 1e-5f) {
    if (ApproxEqual(actual, expected, eps)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << eps << " of " << expected;
}

inline bool IsFinite(const Rotation& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w);
}

// Length over all four components, x, y, z and w; a unit quaternion gives 1.
inline float Norm(const Rotation& r) {
    return std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
}

}  // namespace rollover::engine::test
