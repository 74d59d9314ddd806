/*
 * Checks the arithmetic, geometry and turning functions of Float3, and the basics of Float2. Where
 * inputs and results are exactly representable in binary the tests compare with EXPECT_EQ, and
 * elsewhere with a small tolerance. Much of the attention goes to the edges: zero vectors, squares
 * that leave the range of float, steps larger than the distance left, and opposite directions.
 * RotateTowards gets a table of cases, an exactness check and a replay of the camera's correction.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Math/Math.h"
#include "Unit/Math/MathTestUtil.h"

namespace rollover::engine {
namespace {

using test::Near;

TEST(Float3, ArithmeticAndConstants) {
    const Float3 a{1, 2, 3};
    const Float3 b{-4, 0.5f, 2};
    EXPECT_EQ(a + b, (Float3{-3, 2.5f, 5}));
    EXPECT_EQ(a - b, (Float3{5, 1.5f, 1}));
    EXPECT_EQ(-a, (Float3{-1, -2, -3}));
    EXPECT_EQ(a * 2.0f, (Float3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, (Float3{2, 4, 6}));
    EXPECT_EQ(a / 2.0f, (Float3{0.5f, 1, 1.5f}));
    EXPECT_EQ(Float3::Scale(a, b), (Float3{-4, 1, 6}));
    EXPECT_EQ(Float3::Up(), (Float3{0, 1, 0}));
    EXPECT_EQ(Float3::Down(), -Float3::Up());
    EXPECT_EQ(Float3::Forward(), (Float3{0, 0, 1}));
    EXPECT_EQ(Float3::Back(), -Float3::Forward());
    EXPECT_EQ(Float3::Right(), (Float3{1, 0, 0}));
    EXPECT_EQ(Float3::Left(), -Float3::Right());
    EXPECT_EQ(Float3::Zero(), Float3{});
    EXPECT_EQ(Float3::One(), (Float3{1, 1, 1}));
    Float3 c = a;
    // The four steps undo each other without rounding for these values: x goes from 1 to -3, back
    // to 1, then to 3 and back to 1.
    c += b;
    c -= b;
    c *= 3.0f;
    c /= 3.0f;
    EXPECT_EQ(c, a);
}

TEST(Float3, DotCrossLength) {
    // 1·4 + 2·(-5) + 3·6 = 12.
    EXPECT_EQ(Float3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    // The standard formula; in the left-handed frame Right × Up = Forward.
    EXPECT_EQ(Float3::Cross(Float3::Right(), Float3::Up()), Float3::Forward());
    EXPECT_EQ(Float3::Cross(Float3::Up(), Float3::Forward()), Float3::Right());
    EXPECT_EQ(Float3::Cross(Float3::Forward(), Float3::Right()), Float3::Up());
    // By components: 2·6 - 3·5 = -3, 3·4 - 1·6 = 6 and 1·5 - 2·4 = -3.
    EXPECT_EQ(Float3::Cross({1, 2, 3}, {4, 5, 6}), (Float3{-3, 6, -3}));
    EXPECT_EQ((Float3{3, 4, 12}).Length(), 13.0f);
    EXPECT_EQ((Float3{3, 4, 12}).SqrLength(), 169.0f);
    EXPECT_EQ(Float3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(Float3, NormalizedKeepsZeroAtZero) {
    // Dividing by the zero length would give NaN, so zero is returned as it is.
    EXPECT_EQ(Float3::Zero().Normalized(), Float3::Zero());
    EXPECT_TRUE(Near((Float3{0, 3, 4}).Normalized(), {0, 0.6f, 0.8f}));
    // The square of 1e-30 underflows to zero in single precision and the square of 1e30 on the
    // next line overflows to infinity. A length taken from float squares would lose both
    // directions.
    EXPECT_TRUE(Near((Float3{1e-30f, 0, 0}).Normalized(), Float3::Right()));
    EXPECT_TRUE(Near((Float3{1e30f, 1e30f, 0}).Normalized(), {0.70710677f, 0.70710677f, 0}));
}

TEST(Float3, LerpIsUnclamped) {
    const Float3 a{0, 0, 0};
    const Float3 b{2, -4, 6};
    EXPECT_EQ(Float3::Lerp(a, b, 0.5f), (Float3{1, -2, 3}));
    EXPECT_EQ(Float3::Lerp(a, b, 1.5f), (Float3{3, -6, 9}));
    EXPECT_EQ(Float3::Lerp(a, b, -0.5f), (Float3{-1, 2, -3}));
    EXPECT_EQ(Float3::Lerp(a, b, 1.0f), b);
}

struct AngleCase {
    Float3 a, b;
    float degrees;
    // Zero asks for the exact result. The case near 180° allows more than the one near 0° because
    // neighbouring floats there are about 1.5e-5 apart.
    float tolerance;
};

// Inputs need not have unit length, and an angle with a zero vector counts as 0 instead of NaN.
TEST(Float3, AngleInDegrees) {
    const AngleCase cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90, 0},
        {{1, 0, 0}, {5, 0, 0}, 0, 0},
        {{1, 0, 0}, {-2, 0, 0}, 180, 0},
        {{1, 1, 0}, {1, 0, 0}, 45, 1e-5f},
        {{0, 0, 1}, {0, 1, 1}, 45, 1e-5f},
        {{0, 0, 0}, {1, 0, 0}, 0, 0},
        {{1, 0, 0}, {0, 0, 0}, 0, 0},
        // Small angles stay accurate (acos of a dot product would give 0 here).
        {{1, 0, 0}, {1, 1e-5f, 0}, 1e-5f * 57.29578f, 1e-9f},
        {{1, 0, 0}, {-1, 1e-5f, 0}, 180 - 1e-5f * 57.29578f, 1e-4f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(Float3::Angle(c.a, c.b), c.degrees, c.tolerance) << c.a << " " << c.b;
        EXPECT_EQ(Float3::Angle(c.a, c.b), Float3::Angle(c.b, c.a));
    }
}

TEST(Float3, ProjectAndMoveTowards) {
    // The axis need not be a unit vector: the dot product 8 over the squared length 4 gives 2, and
    // 2·(0, 2, 0) = (0, 4, 0). ProjectOnPlane keeps the rest, (3, 0, 5).
    EXPECT_EQ(Float3::Project({3, 4, 5}, {0, 2, 0}), (Float3{0, 4, 0}));
    EXPECT_EQ(Float3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), (Float3{3, 0, 5}));
    // A zero axis would mean dividing by zero, so the projection is defined as zero.
    EXPECT_EQ(Float3::Project({3, 4, 5}, Float3::Zero()), Float3::Zero());
    EXPECT_EQ(Float3::MoveTowards({0, 0, 0}, {0, 0, 10}, 3), (Float3{0, 0, 3}));
    EXPECT_EQ(Float3::MoveTowards({0, 0, 0}, {0, 0, 10}, 30), (Float3{0, 0, 10}));
}

TEST(Float3, AnyPerpendicularIsUnitAndPerpendicular) {
    // Both vertical directions and one close to vertical are included, because a cross product
    // with one fixed helper axis vanishes when the input is parallel to it.
    const Float3 inputs[] = {{0, 0, 1}, {0, 1, 0}, {0, -1, 0},
                             {1, 0, 0}, {1, 2, 3}, {0, 0.95f, 0.1f}};
    for (const Float3& v : inputs) {
        const Float3 p = Float3::AnyPerpendicular(v);
        EXPECT_NEAR(p.Length(), 1.0f, 1e-6f) << v;
        EXPECT_NEAR(Float3::Dot(p, v), 0.0f, 1e-6f) << v;
    }
    // Fixes which of the many perpendiculars is chosen. The case below that turns Forward towards
    // its opposite relies on the same one and passes through Up.
    EXPECT_EQ(Float3::AnyPerpendicular(Float3::Forward()), Float3::Up());
}

struct RotateTowardsCase {
    const char* name;
    Float3 current, target;
    // The angle is converted to radians at the call. A negative one turns away from the target,
    // but no further than the direction opposite to it. The length changes by at most
    // maxLengthDelta: from 2 towards 4 with a limit of 1 it ends at 3.
    float maxDegrees, maxLengthDelta;
    Float3 expected;
};

TEST(Float3, RotateTowardsTurnsByAtMostTheGivenAngle) {
    const float s45 = std::sqrt(0.5f);
    const RotateTowardsCase cases[] = {
        {"quarter step", {0, 0, 1}, {1, 0, 0}, 45, 1, {s45, 0, s45}},
        {"reaches the target", {0, 0, 1}, {1, 0, 0}, 90, 1, {1, 0, 0}},
        {"does not overshoot", {0, 0, 1}, {1, 0, 0}, 200, 1, {1, 0, 0}},
        {"length moves by its limit", {0, 0, 1}, {0, 0, 3}, 0, 0.5f, {0, 0, 1.5f}},
        {"length and angle", {0, 0, 2}, {4, 0, 0}, 90, 1, {3, 0, 0}},
        {"turns away", {0, 0, 1}, {1, 0, 0}, -90, 1, {-1, 0, 0}},
        {"turns away at most to the opposite", {0, 0, 1}, {1, 0, 0}, -270, 1, {-1, 0, 0}},
        {"opposite turns about the perpendicular", {0, 0, 1}, {0, 0, -1}, 90, 1, {0, 1, 0}},
        {"zero current moves linearly", {0, 0, 0}, {0, 0, 3}, 10, 1, {0, 0, 1}},
    };
    for (const RotateTowardsCase& c : cases) {
        // With a zero current vector there is no direction to turn, so the result moves straight
        // to the target by the length limit and the angle plays no part.
        const Float3 result =
            Float3::RotateTowards(c.current, c.target, c.maxDegrees * kDegToRad, c.maxLengthDelta);
        EXPECT_TRUE(Near(result, c.expected, 1e-6f)) << c.name;
    }
}

TEST(Float3, RotateTowardsReturnsTheTargetExactlyWhenInReach) {
    const Float3 target{0.3f, -0.4f, 0.866f};
    // The target is about 30° away, well within 3 radians, and the lengths differ by less than 1.
    // Exact equality rules out a result rebuilt from sines and cosines, which could miss the
    // target by rounding.
    EXPECT_EQ(Float3::RotateTowards({0, 0, 1}, target, 3.0f, 1.0f), target);
}

TEST(Float3, RotateTowardsAsTheCameraUsesIt) {
    // Camera correction: v is 80° from the face normal n; turning it by α − 45 degrees (radians via
    // the single-precision π/180) leaves it 45° from n.
    const Float3 n = Float3::Up();
    const Float3 v = Rotation::Euler(-10, 30, 0) * Float3::Forward();
    const float alpha = Float3::Angle(n, v);
    ASSERT_NEAR(alpha, 80.0f, 1e-4f);
    // The turn is about 35°, from 80° to 45°. Both vectors have unit length, so the length limit
    // has nothing to do, and Normalized removes the remaining rounding error.
    const Float3 turned =
        Float3::RotateTowards(v, n, (alpha - 45.0f) * kDegToRad, 1.0f).Normalized();
    EXPECT_NEAR(Float3::Angle(n, turned), 45.0f, 1e-4f);
    // The yaw is kept: the turn stays in the vertical plane through v.
    EXPECT_NEAR(Float3::Angle({v.x, 0, v.z}, {turned.x, 0, turned.z}), 0.0f, 1e-3f);
}

TEST(MathFloat2, Basics) {
    const Float2 a{3, 4};
    EXPECT_EQ(a.Length(), 5.0f);
    EXPECT_EQ(a.SqrLength(), 25.0f);
    EXPECT_TRUE(ApproxEqual(a.Normalized(), {0.6f, 0.8f}));
    EXPECT_EQ(Float2::Zero().Normalized(), Float2::Zero());
    EXPECT_EQ(Float2::Dot(a, Float2{1, -1}), -1.0f);
    EXPECT_EQ(Float2::Distance(Float2{0, 0}, a), 5.0f);
    // A factor of 2 goes past the end point to twice its value, so this Lerp does not clamp
    // either.
    EXPECT_EQ(Float2::Lerp(Float2{0, 0}, a, 2.0f), (Float2{6, 8}));
    EXPECT_EQ(a + Float2::One(), (Float2{4, 5}));
    EXPECT_EQ(a - Float2::One(), (Float2{2, 3}));
    EXPECT_EQ(-a, (Float2{-3, -4}));
    EXPECT_EQ(a * 2.0f, (Float2{6, 8}));
    EXPECT_EQ(a / 2.0f, (Float2{1.5f, 2}));
    EXPECT_EQ(Float2::Right() + Float2::Up(), Float2::One());
}

}  // namespace
}  // namespace rollover::engine
