#pragma once

// Scalar helpers shared by the math types: angle constants and rounding.

#include <climits>
#include <cmath>

namespace rollover::engine {

inline constexpr double kPiDouble = 3.14159265358979323846;
inline constexpr float kPi = static_cast<float>(kPiDouble);
// π/180 and 180/π rounded to single precision (the game camera converts degrees to
// radians with exactly this float).
inline constexpr float kDegToRad = static_cast<float>(kPiDouble / 180.0);
inline constexpr float kRadToDeg = static_cast<float>(180.0 / kPiDouble);
inline constexpr double kDegToRadDouble = kPiDouble / 180.0;
inline constexpr double kRadToDegDouble = 180.0 / kPiDouble;

// Rounds to the nearest integer, halves to the even integer (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// This is what std::nearbyint does in the default rounding mode, but it does not depend on the
// current rounding mode. Exact for every double; NaN and infinities are returned unchanged.
inline double RoundHalfEven(double v) {
    if (!std::isfinite(v)) {
        return v;
    }
    const double floor = std::floor(v);
    const double half = floor + 0.5;  // exact: |v| >= 2^52 is already an integer, see below
    if (floor == v) {
        return v;
    }
    if (v > half) {
        return floor + 1.0;
    }
    if (v < half) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// RoundHalfEven converted to int. Defined for every input: values beyond the int range saturate
// to INT_MIN / INT_MAX and NaN gives 0.
inline int RoundToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    const double r = RoundHalfEven(v);
    if (r <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (r >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(r);
}

inline constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

// Unclamped linear interpolation a + (b - a) t.
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

// Wraps an angle in degrees into [0, 360).
inline double WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) {
        r += 360.0;
    }
    if (r >= 360.0) {  // r was a tiny negative number
        r = 0.0;
    }
    return r;
}

// Sine and cosine of an angle in degrees, computed in double after an exact reduction to
// [-45, 45] so that multiples of 90 give exactly 0 and ±1.
inline void SinCosDegrees(double degrees, double& sine, double& cosine) {
    const double r = std::fmod(degrees, 360.0);  // exact
    const double quadrant = RoundHalfEven(r / 90.0);
    const double rest = (r - quadrant * 90.0) * kDegToRadDouble;
    const double s = rest == 0.0 ? 0.0 : std::sin(rest);
    const double c = rest == 0.0 ? 1.0 : std::cos(rest);
    switch ((static_cast<int>(quadrant) % 4 + 4) % 4) {
        case 0:
            sine = s;
            cosine = c;
            break;
        case 1:
            sine = c;
            cosine = -s;
            break;
        case 2:
            sine = -s;
            cosine = -c;
            break;
        default:
            sine = -c;
            cosine = s;
            break;
    }
}

}  // namespace rollover::engine
