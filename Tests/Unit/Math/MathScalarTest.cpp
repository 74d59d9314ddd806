/*
 * Checks the scalar helpers beneath the vector types: angle constants, rounding, sine and cosine
 * in degrees, wrapping and stepping. The rounding tests compare against fixed values and against
 * std::nearbyint, and one of them changes the floating-point rounding mode for a moment and
 * restores it. Quarter turns must give exact sines and cosines.
 */
#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Engine/Math/Math.h"

namespace rollover::engine {
namespace {

TEST(MathScalar, ConstantsAreSinglePrecisionRoundings) {
    EXPECT_EQ(kDegToRad, static_cast<float>(3.14159265358979323846 / 180.0));
    EXPECT_EQ(kRadToDeg, static_cast<float>(180.0 / 3.14159265358979323846));
    EXPECT_FLOAT_EQ(90.0f * kDegToRad, kPi / 2.0f);
}

struct RoundCase {
    double input;
    int expected;
};

// The neighbours of 2.5 and -0.5 show that only an exact tie goes to the even side. Out-of-range
// input stops at the int limits and NaN gives 0.
TEST(MathScalar, RoundToIntHalvesToEven) {
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {-1.5, -2},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {0.0, 0},
        {-0.0, 0},
        {3.0, 3},
        {std::nextafter(2.5, 0.0), 2},
        {std::nextafter(2.5, 3.0), 3},
        {std::nextafter(-0.5, 0.0), 0},
        {std::nextafter(-0.5, -1.0), -1},
        {1e20, INT_MAX},
        {-1e20, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(RoundToInt(c.input), c.expected) << "input " << c.input;
    }
}

TEST(MathScalar, RoundHalfEvenEqualsNearbyintInDefaultModeAndIgnoresTheMode) {
    // std::nearbyint follows the current mode, so it is a valid reference only while that is
    // round-to-nearest.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (int i = -4000; i <= 4000; ++i) {
        const float v = static_cast<float>(i) * 0.00125f;  // covers the cube's range -3..3 densely
        const double expected = std::nearbyint(static_cast<double>(v));
        EXPECT_EQ(RoundHalfEven(v), expected) << v;
        EXPECT_EQ(RoundHalfEven(v + 0.5f), std::nearbyint(static_cast<double>(v + 0.5f))) << v;
    }
    // The same results in another rounding mode.
    std::fesetround(FE_UPWARD);
    // Rounding by the mode would turn 2.5 into 3 here. The results are stored first and compared
    // once the mode is back.
    const double upward[] = {RoundHalfEven(2.5), RoundHalfEven(-2.5), RoundHalfEven(3.5),
                             RoundHalfEven(-0.25)};
    // The mode belongs to the thread, so leaving it changed would affect the tests that run
    // afterwards.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(upward[0], 2.0);
    EXPECT_EQ(upward[1], -2.0);
    EXPECT_EQ(upward[2], 4.0);
    EXPECT_EQ(upward[3], 0.0);
}

TEST(MathScalar, SinCosDegreesIsExactAtQuarterTurns) {
    struct Case {
        double degrees, sine, cosine;
    };
    const Case cases[] = {{0, 0, 1},   {90, 1, 0},   {180, 0, -1}, {270, -1, 0},
                          {360, 0, 1}, {-90, -1, 0}, {450, 1, 0},  {-180, 0, -1}};
    for (const Case& c : cases) {
        // Starts at 2, a value no sine or cosine can take, so an output that was never written is
        // noticed.
        double s = 2, co = 2;
        SinCosDegrees(c.degrees, s, co);
        // Exact on purpose: going through radians gives a cosine of about 6e-17 at 90°, not 0.
        EXPECT_EQ(s, c.sine) << c.degrees;
        EXPECT_EQ(co, c.cosine) << c.degrees;
    }
    for (double d = -720; d <= 720; d += 7.3) {
        double s = 0, co = 0;
        SinCosDegrees(d, s, co);
        EXPECT_NEAR(s, std::sin(d * kDegToRadDouble), 1e-12) << d;
        EXPECT_NEAR(co, std::cos(d * kDegToRadDouble), 1e-12) << d;
    }
}

TEST(MathScalar, WrapClampLerpMoveTowards) {
    EXPECT_EQ(WrapDegrees(-90), 270);
    EXPECT_EQ(WrapDegrees(720), 0);
    EXPECT_EQ(WrapDegrees(-1e-30), 0);  // would round to 360
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    // Not clamped: 1 + (3 - 1)·1.5 = 4.
    EXPECT_EQ(Lerp(1.0f, 3.0f, 1.5f), 4.0f);
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A step larger than the distance ends on the target, and the next line shows that the step's
    // sign follows the direction.
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
}

}  // namespace
}  // namespace rollover::engine
