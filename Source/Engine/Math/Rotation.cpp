/*
 * Implements rotations as quaternions: building them from angles, axes or directions, combining
 * and interpolating them, and reading Euler angles back. The usual path widens the stored floats
 * to a double Quat, normalises, computes, normalises again and narrows through ToRotation, so
 * rounding does not build up over chained operations. Zero or non-finite quaternions become the
 * identity in NormalizeQ. Inverse and Dot skip normalising and work on the components as stored.
 * Since q and -q describe the same turn, the angle, interpolation and comparison code handles both
 * signs.
 */
#include "Engine/Math/Rotation.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "Engine/Math/DoubleVector.h"
#include "Engine/Math/Scalar.h"

namespace rollover::engine {

namespace {

using namespace precise;

// Quaternions in double for the computations, like the vectors; Rotation stores float.
struct Quat {
    double x, y, z, w;
};

Quat ToQuat(const Rotation& r) {
    return {r.x, r.y, r.z, r.w};
}
Rotation ToRotation(const Quat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}
double DotQ(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Unit quaternion; zero or non-finite gives the identity.
Quat NormalizeQ(const Quat& q) {
    const double n = std::sqrt(DotQ(q, q));
    if (n == 0.0 || !std::isfinite(n)) {
        return {0, 0, 0, 1};
    }
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// The product applies b first and then a; swapping the operands generally gives a different
// rotation.
Quat MulQ(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat ConjugateQ(const Quat& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

// v' = v + w t + u × t with t = 2 u × v, for the unit quaternion (u, w).
Vec RotateV(const Quat& q, const Vec& v) {
    const Vec u{q.x, q.y, q.z};
    const Vec t = ScaleD(CrossD(u, v), 2.0);
    const Vec ut = CrossD(u, t);
    return {v.x + q.w * t.x + ut.x, v.y + q.w * t.y + ut.y, v.z + q.w * t.z + ut.z};
}

// A quaternion holds half the angle: 90 degrees about y gives about (0, 0.7071, 0, 0.7071). The
// axis must have unit length, or the result does not.
Quat AngleAxisQ(double degrees, const Vec& unitAxis) {
    double s = 0.0, c = 1.0;
    SinCosDegrees(degrees * 0.5, s, c);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, c};
}

// The angle in degrees of the turn from a onto b (unit quaternions).
double AngleQ(const Quat& a, const Quat& b) {
    const Quat r = MulQ(ConjugateQ(a), b);
    const double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value picks the shorter of the two turns that q and -q stand for, so the result
    // lies in 0..180. The arctangent stays accurate for tiny angles, where an arccosine of w would
    // lose digits.
    return 2.0 * std::atan2(v, std::fabs(r.w)) * kRadToDegDouble;
}

Quat SlerpQ(const Quat& qa, const Quat& qb, double t) {
    const Quat a = NormalizeQ(qa);
    Quat b = NormalizeQ(qb);
    double d = DotQ(a, b);
    // A negative dot product means b lies on the far side of the sphere. Negating it keeps the
    // same rotation but makes the path take the short way round.
    if (d < 0.0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    double wa = 1.0 - t, wb = t;
    // Rounding can push the dot product of two unit quaternions slightly above 1, where acos would
    // return NaN.
    const double theta = std::acos(std::min(d, 1.0));
    const double sine = std::sin(theta);
    // For nearly equal rotations the sine is close to 0 and the division would break down, so the
    // linear weights set above stay in use; the final normalising restores unit length.
    if (sine > 1e-9) {
        wa = std::sin((1.0 - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return NormalizeQ(
        {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

// The quaternion of the orthonormal basis with columns right, up, forward.
Quat FromBasis(const Vec& r, const Vec& u, const Vec& f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component that is large enough to divide by: w for a
    // positive trace, otherwise the one with the largest diagonal entry. In each case s is four
    // times that component. The identity has trace 3, so s = 4 and w = 1; a half-turn about x has
    // trace -1 and takes the next branch with x = 1.
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return NormalizeQ(q);
}

// Wraps into [0, 360), snaps to multiples of 90 within kEulerSnapDegrees, rounds to float.
float FinishEulerAngle(double degrees) {
    double w = WrapDegrees(degrees);
    const double quarter = RoundHalfEven(w / 90.0) * 90.0;
    if (std::fabs(w - quarter) <= Rotation::kEulerSnapDegrees) {
        w = quarter;
    }
    // An angle just under 360 can snap to 360 itself, which is outside the half-open range and has
    // to become 0.
    if (w >= 360.0 || w == 0.0) {  // also turns -0 into +0
        w = 0.0;
    }
    float f = static_cast<float>(w);
    if (f >= 360.0f) {  // just below 360 in double can round up in float
        f = 0.0f;
    }
    return f;
}

}  // namespace

Rotation Rotation::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quat qx = AngleAxisQ(xDegrees, {1, 0, 0});
    const Quat qy = AngleAxisQ(yDegrees, {0, 1, 0});
    const Quat qz = AngleAxisQ(zDegrees, {0, 0, 1});
    // Applied to a vector, the turn about z acts first, then x, then y. EulerAngles relies on this
    // same order.
    return ToRotation(NormalizeQ(MulQ(MulQ(qy, qx), qz)));
}

// Reads the angles from matrix entries, so they describe the same rotation but need not be the
// ones passed to Euler. Pitch is found within -90..90 and then wrapped: -30 reads as 330, and
// Euler(120, 0, 0) comes back as (60, 180, 180).
Float3 Rotation::EulerAngles() const {
    const Quat q = NormalizeQ(ToQuat(*this));
    // The rotation matrix entries that are needed (row, column).
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    // R = Ry(y) Rx(x) Rz(z): R (0,0,1) = (cos x sin y, −sin x, cos x cos y) and R's middle row is
    // (cos x sin z, cos x cos z, −sin x).
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    // The length of (m02, m22) is never negative, which is what confines pitch to -90..90.
    const double cosPitch = std::hypot(m02, m22);
    double pitch = 0.0, yaw = 0.0, roll = 0.0;
    // Near a pitch of ±90 the entries used for yaw and roll below all approach 0 and their
    // arctangents would be noise. Only the combined turn is defined there, so yaw takes all of it:
    // at +90, a yaw of 30 with a roll of 10 reads as yaw 20 and roll 0.
    if (cosPitch < std::sin(kGimbalToleranceDegrees * kDegToRadDouble)) {
        // Gimbal lock: R = Ry(y ∓ z) Rx(±90); R (1,0,0) = (cos y', 0, −sin y').
        pitch = sinPitch > 0.0 ? 90.0 : -90.0;
        yaw = std::atan2(-m20, m00) * kRadToDegDouble;
        roll = 0.0;
    } else {
        pitch = std::atan2(sinPitch, cosPitch) * kRadToDegDouble;
        yaw = std::atan2(m02, m22) * kRadToDegDouble;
        roll = std::atan2(m10, m11) * kRadToDegDouble;
    }
    return {FinishEulerAngle(pitch), FinishEulerAngle(yaw), FinishEulerAngle(roll)};
}

Rotation Rotation::Inverse() const {
    // The conjugate is the exact inverse only at unit length. For other finite non-zero lengths it
    // still undoes the turn in operator*, which normalises the product.
    return {-x, -y, -z, w};
}

Rotation Rotation::Normalized() const {
    return ToRotation(NormalizeQ(ToQuat(*this)));
}

Rotation Rotation::AngleAxis(float degrees, const Float3& axis) {
    const Vec a = ToVec(axis);
    const double length = LengthD(a);
    // The axis may have any other length, as it is scaled to unit length below; without a usable
    // direction there is no turn.
    if (length == 0.0 || !std::isfinite(length)) {
        return Identity();
    }
    return ToRotation(NormalizeQ(AngleAxisQ(degrees, ScaleD(a, 1.0 / length))));
}

Rotation Rotation::FromToRotation(const Float3& from, const Float3& to) {
    const Vec a = ToVec(from);
    const Vec b = ToVec(to);
    const double la = LengthD(a);
    const double lb = LengthD(b);
    if (la == 0.0 || lb == 0.0 || !std::isfinite(la) || !std::isfinite(lb)) {
        return Identity();
    }
    const Vec ua = ScaleD(a, 1.0 / la);
    const Vec ub = ScaleD(b, 1.0 / lb);
    // (a × b, 1 + a · b) normalised is the half-way quaternion; it vanishes for opposite
    // directions, where the axis has to be chosen.
    const Vec c = CrossD(ua, ub);
    // For x onto y the cross product is (0, 0, 1) and w is 1, which normalises to a turn of 90
    // degrees about z.
    const double w = 1.0 + DotD(ua, ub);
    const double norm2 = DotD(c, c) + w * w;
    if (norm2 < 1e-18) {
        const Float3 axis = Float3::AnyPerpendicular(from);
        // With w = 0 this is a half-turn about an axis perpendicular to from, which carries it
        // onto the opposite direction.
        return ToRotation(NormalizeQ({axis.x, axis.y, axis.z, 0.0}));
    }
    return ToRotation(NormalizeQ({c.x, c.y, c.z, w}));
}

Rotation Rotation::LookRotation(const Float3& forward, const Float3& up) {
    const Vec f0 = ToVec(forward);
    const double lf = LengthD(f0);
    if (lf == 0.0 || !std::isfinite(lf)) {
        return Identity();
    }
    const Vec f = ScaleD(f0, 1.0 / lf);
    // The operand order matters: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0, 0), while
    // the reverse would mirror the basis.
    const Vec r0 = CrossD(ToVec(up), f);
    const double lr = LengthD(r0);
    const double lu = LengthD(ToVec(up));
    // lr / lu is the sine of the angle between up and forward, so the test does not depend on the
    // length of up. When the two are nearly parallel, right is undefined and the shortest turn
    // from +z is used, which ignores up.
    if (lu == 0.0 || !std::isfinite(lu) || lr <= 1e-6 * lu) {
        return FromToRotation(Float3::Forward(), forward);
    }
    const Vec r = ScaleD(r0, 1.0 / lr);
    // Up is rebuilt from the other two axes, so the given vector only sets the roll and need not
    // be perpendicular to forward.
    const Vec u = CrossD(f, r);
    return ToRotation(FromBasis(r, u, f));
}

Rotation Rotation::RotateTowards(const Rotation& from, const Rotation& to, float maxDegrees) {
    const Quat a = NormalizeQ(ToQuat(from));
    const Quat b = NormalizeQ(ToQuat(to));
    const double angle = AngleQ(a, b);
    // Returning to itself avoids a division by zero and makes the last step land exactly on the
    // target, with no overshoot.
    if (angle == 0.0 || maxDegrees >= angle) {
        return to;
    }
    double t = maxDegrees / angle;
    if (t < 0.0) {
        // A negative step turns away from the target and stops at the opposite rotation. With 60
        // degrees between them and a step of -200, t is limited to 1 - 3 = -2, that is 120 degrees
        // backwards and 180 from the target.
        t = std::max(t, 1.0 - 180.0 / angle);
    }
    return ToRotation(SlerpQ(a, b, t));
}

float Rotation::Angle(const Rotation& a, const Rotation& b) {
    return static_cast<float>(AngleQ(NormalizeQ(ToQuat(a)), NormalizeQ(ToQuat(b))));
}

Rotation Rotation::Slerp(const Rotation& a, const Rotation& b, float t) {
    return ToRotation(SlerpQ(ToQuat(a), ToQuat(b), std::clamp(static_cast<double>(t), 0.0, 1.0)));
}

Rotation Rotation::SlerpUnclamped(const Rotation& a, const Rotation& b, float t) {
    // A t outside 0..1 continues along the same arc: t = 2 turns twice the angle from a to b.
    return ToRotation(SlerpQ(ToQuat(a), ToQuat(b), t));
}

float Rotation::Dot(const Rotation& a, const Rotation& b) {
    // The sign depends on which of q and -q is stored, so equal rotations can give -1; Angle does
    // not have this dependence.
    return static_cast<float>(DotQ(ToQuat(a), ToQuat(b)));
}

Rotation operator*(const Rotation& a, const Rotation& b) {
    return ToRotation(NormalizeQ(MulQ(ToQuat(a), ToQuat(b))));
}

Float3 operator*(const Rotation& r, const Float3& v) {
    // Normalising first keeps a rotation of non-unit length from stretching the vector.
    return ToFloat3(RotateV(NormalizeQ(ToQuat(r)), ToVec(v)));
}

bool ApproxEqual(const Rotation& a, const Rotation& b, float eps) {
    const auto near = [eps](float p, float q) { return std::fabs(p - q) <= eps; };
    // The second group accepts the negated quaternion, which is the same rotation. All four signs
    // must flip together.
    return (near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z) && near(a.w, b.w)) ||
           (near(a.x, -b.x) && near(a.y, -b.y) && near(a.z, -b.z) && near(a.w, -b.w));
}

std::ostream& operator<<(std::ostream& out, const Rotation& r) {
    return out << "Rotation(" << r.x << ", " << r.y << ", " << r.z << ", " << r.w << ')';
}

}  // namespace rollover::engine
