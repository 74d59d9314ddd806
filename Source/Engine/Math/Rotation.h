#pragma once

#include <iosfwd>

#include "Engine/Math/Float3.h"

namespace rollover::engine {

// A rotation as a unit quaternion (x, y, z the vector part, w the scalar part), stored in float
// and computed in double.
//
// Conventions (the game relies on them; Tests/Unit/Math pins them):
// - Left-handed frame, x right, y up, z forward. A positive angle about an axis turns by the
//   standard (Rodrigues) formula with the standard cross product, so
//   AngleAxis(90, Up) * Forward = Right, AngleAxis(90, Right) * Forward = Down and
//   AngleAxis(90, Forward) * Right = Up (clockwise when looking along the axis).
// - Euler(x, y, z), in degrees, turns by z about the z axis, then by x about the x axis, then by
//   y about the y axis: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) *
//   AngleAxis(z, Forward). x is pitch, y is yaw, z is roll.
// - a * b is the rotation that applies b first, then a.
struct Rotation {
    float x{}, y{}, z{}, w{1};

    static constexpr Rotation Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // The rotation with Euler angles (x, y, z) in degrees (order above). Multiples of 90 give
    // exact half-angle sines and cosines, so Euler(0, 0, 180) is exactly (0, 0, 1, 0).
    static Rotation Euler(float xDegrees, float yDegrees, float zDegrees);
    static Rotation Euler(const Float3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

    // Euler angles (x, y, z) in degrees with Euler(EulerAngles()) equal to this rotation, each in
    // [0, 360) (negative and large inputs wrap).
    // - Pitch x comes from the forward axis' height, so it reads back in [0, 90] ∪ [270, 360).
    // - Gimbal lock: when the pitch lies within kGimbalToleranceDegrees of ±90 (single precision
    //   never lands exactly on it), yaw and roll are not separable; the pitch reads back as exactly
    //   90 or 270, the whole turn goes into y and z is 0. So Euler(270, 90, 0) reads back as
    //   (270, 90, 0); at pitch 270 a roll adds to the yaw (Euler(270, 60, 30) reads back as
    //   (270, 90, 0)), at pitch 90 it subtracts (Euler(90, 30, 20) reads back as (90, 10, 0)).
    // - Snapping: an angle within kEulerSnapDegrees of a multiple of 90 reads back as exactly that
    //   multiple (360 as 0). Float storage of the quaternion leaves errors of about 1e-5 degrees;
    //   the snap removes them so that the authored field rotations Euler(0, 0, 0),
    //   Euler(0, 0, 180) and Euler(270, ψ, 0) for ψ in {0, 90, 180, 270} read back exactly, since
    //   the roll arrows compare these angles exactly.
    Float3 EulerAngles() const;

    static constexpr double kGimbalToleranceDegrees = 0.01;
    static constexpr double kEulerSnapDegrees = 1e-3;

    // The inverse (conjugate) rotation.
    Rotation Inverse() const;
    // This quaternion scaled to unit length; the zero quaternion (and non-finite input) gives
    // the identity.
    Rotation Normalized() const;

    // A turn by degrees about axis (normalised here); a zero axis gives the identity.
    static Rotation AngleAxis(float degrees, const Float3& axis);
    // The shortest-arc rotation that turns the direction of from onto the direction of to.
    // Identity when either is zero or they point the same way. For opposite directions it is a
    // 180° turn about Float3::AnyPerpendicular(from): about the vertical part of Up when from is
    // not close to vertical (so FromToRotation(Forward, Back) = Euler(0, 180, 0)), otherwise
    // about the part of Right perpendicular to from.
    static Rotation FromToRotation(const Float3& from, const Float3& to);
    // The rotation whose z axis points along forward and whose y axis is as close to up as
    // possible (its x axis is Cross(up, forward)). A zero forward gives the identity; an up that
    // is zero or parallel to forward gives FromToRotation(Forward, forward). Never NaN for finite
    // input.
    static Rotation LookRotation(const Float3& forward, const Float3& up = Float3::Up());
    // Turns from towards to by at most maxDegrees along the shortest arc; returns exactly to when
    // the angle between them is at most maxDegrees (never overshoots). A negative maxDegrees
    // turns away from to, at most until the two are 180° apart.
    static Rotation RotateTowards(const Rotation& from, const Rotation& to, float maxDegrees);
    // The angle in degrees, in [0, 180], of the turn that carries a onto b.
    static float Angle(const Rotation& a, const Rotation& b);
    // Spherical interpolation along the shortest arc, t clamped to [0, 1].
    static Rotation Slerp(const Rotation& a, const Rotation& b, float t);
    // Spherical interpolation along the shortest arc, t not clamped.
    static Rotation SlerpUnclamped(const Rotation& a, const Rotation& b, float t);
    static float Dot(const Rotation& a, const Rotation& b);

    // Exact component comparison (q and -q are the same rotation but compare unequal; use
    // ApproxEqual or Angle for computed values).
    friend constexpr bool operator==(const Rotation&, const Rotation&) = default;
};

// a * b applies b first, then a. The product is renormalised, so chains stay unit.
Rotation operator*(const Rotation& a, const Rotation& b);
// Rotates the vector v.
Float3 operator*(const Rotation& r, const Float3& v);

// True when every component of a is within eps of b's, or of -b's (q and -q are the same
// rotation).
bool ApproxEqual(const Rotation& a, const Rotation& b, float eps = 1e-5f);

std::ostream& operator<<(std::ostream& out, const Rotation& r);

}  // namespace rollover::engine
