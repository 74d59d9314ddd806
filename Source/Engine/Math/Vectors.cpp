/*
 * Does the vector work that needs care with precision or degenerate input. Float inputs are
 * widened to Vec, worked on in double and narrowed when the result is returned, so rounding to
 * float does not build up between steps. Zero lengths are caught before anything is divided by
 * them. RotateTowards draws on the most helpers here: it falls back to MoveTowards for a zero
 * vector and to PerpendicularD when its two vectors define no plane.
 */
#include <algorithm>
#include <cmath>
#include <ostream>

#include "Engine/Math/DoubleVector.h"
#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Float4.h"
#include "Engine/Math/Int3.h"
#include "Engine/Math/Scalar.h"

namespace rollover::engine {

namespace {

using namespace precise;

// Unit vector perpendicular to the unit vector n (see Float3::AnyPerpendicular).
Vec PerpendicularD(const Vec& n) {
    // Taking away an axis' part along n leaves a vector at right angles to n. Near the vertical
    // the remainder of y would shrink towards zero and spoil the division below, so x takes over
    // from |n.y| = 0.9.
    Vec p =
        std::fabs(n.y) < 0.9 ? SubD({0, 1, 0}, ScaleD(n, n.y)) : SubD({1, 0, 0}, ScaleD(n, n.x));
    return ScaleD(p, 1.0 / LengthD(p));
}

}  // namespace

float Float3::Angle(const Float3& a, const Float3& b) {
    const Vec va = ToVec(a);
    const Vec vb = ToVec(b);
    if (DotD(va, va) == 0.0 || DotD(vb, vb) == 0.0) {
        return 0.0f;
    }
    // Both arguments grow with the product of the two lengths, so neither vector has to be
    // normalised: (1, 0, 0) and (0, 2, 0) give atan2(2, 0), 90 degrees. Unlike an arccosine, this
    // stays accurate near 0 and 180.
    const double angle = std::atan2(LengthD(CrossD(va, vb)), DotD(va, vb));
    return static_cast<float>(angle * kRadToDegDouble);
}

Float3 Float3::Project(const Float3& v, const Float3& onNormal) {
    const Vec n = ToVec(onNormal);
    const double nn = DotD(n, n);
    if (nn == 0.0) {
        return Zero();
    }
    // Dividing by the squared length lets onNormal have any length: v = (3, 4, 0) on (2, 0, 0)
    // gives 6 / 4 = 1.5 times the normal, (3, 0, 0).
    return ToFloat3(ScaleD(n, DotD(ToVec(v), n) / nn));
}

Float3 Float3::ProjectOnPlane(const Float3& v, const Float3& planeNormal) {
    const Vec n = ToVec(planeNormal);
    const double nn = DotD(n, n);
    if (nn == 0.0) {
        return v;
    }
    const Vec vv = ToVec(v);
    return ToFloat3(SubD(vv, ScaleD(n, DotD(vv, n) / nn)));
}

Float3 Float3::MoveTowards(const Float3& current, const Float3& target, float maxDistance) {
    const Vec delta = SubD(ToVec(target), ToVec(current));
    const double distance = LengthD(delta);
    // The second test matters for a negative maxDistance, which moves away from target: with both
    // points equal there is no direction, and the division below would be by zero.
    if (distance <= maxDistance || distance == 0.0) {
        return target;
    }
    return ToFloat3(AddD(ToVec(current), ScaleD(delta, maxDistance / distance)));
}

Float3 Float3::AnyPerpendicular(const Float3& v) {
    const Vec n = ToVec(v);
    const double length = LengthD(n);
    if (length == 0.0 || !std::isfinite(length)) {
        return Right();
    }
    return ToFloat3(PerpendicularD(ScaleD(n, 1.0 / length)));
}

Float3 Float3::RotateTowards(const Float3& current, const Float3& target, float maxRadians,
                             float maxLengthDelta) {
    const Vec a = ToVec(current);
    const Vec b = ToVec(target);
    const double la = LengthD(a);
    const double lb = LengthD(b);
    if (la == 0.0 || lb == 0.0) {
        return MoveTowards(current, target, maxLengthDelta);
    }
    const Vec ua = ScaleD(a, 1.0 / la);
    const Vec ub = ScaleD(b, 1.0 / lb);
    const double cosine = DotD(ua, ub);
    const double angle = std::atan2(LengthD(CrossD(ua, ub)), cosine);

    double length = lb;
    // Length and direction are limited separately: from length 1 towards 5 with a maxLengthDelta
    // of 2, the result has length 3 however far it turns.
    if (std::fabs(lb - la) > maxLengthDelta) {
        length = la + (lb > la ? maxLengthDelta : -maxLengthDelta);
    }
    if (angle <= maxRadians) {
        return length == lb ? target : ToFloat3(ScaleD(ub, length));
    }
    double step = maxRadians;
    if (step < 0.0) {
        // For an angle of 2.5 and maxRadians of -1, the step is max(-1, 2.5 - π), about -0.64,
        // which ends exactly opposite target.
        step = std::max(step, angle - kPiDouble);  // turn away, at most to the opposite
    }
    // Removing the part along ua leaves the direction in which ua turns towards ub; the two then
    // serve as the axes for the cosine and sine below.
    Vec perpendicular = SubD(ub, ScaleD(ua, cosine));
    const double perpendicularLength = LengthD(perpendicular);
    if (perpendicularLength < 1e-12) {
        // Same or opposite direction: the plane of the turn is not defined by the two vectors.
        perpendicular = PerpendicularD(ua);
    } else {
        perpendicular = ScaleD(perpendicular, 1.0 / perpendicularLength);
    }
    const Vec direction = AddD(ScaleD(ua, std::cos(step)), ScaleD(perpendicular, std::sin(step)));
    return ToFloat3(ScaleD(direction, length));
}

Int3 Int3::Round(const Float3& v) {
    return {RoundToInt(v.x), RoundToInt(v.y), RoundToInt(v.z)};
}

float Int3::Length() const {
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

std::ostream& operator<<(std::ostream& out, const Float2& v) {
    return out << '(' << v.x << ", " << v.y << ')';
}
std::ostream& operator<<(std::ostream& out, const Float3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
std::ostream& operator<<(std::ostream& out, const Float4& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
std::ostream& operator<<(std::ostream& out, const Int3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace rollover::engine
