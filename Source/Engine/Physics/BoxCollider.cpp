#include "Engine/Physics/BoxCollider.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "Engine/Math/Matrix4.h"
#include "Engine/Scene/Transform.h"

namespace rollover::engine {
namespace {

// Local to world through the whole chain of parents, scale included (a scaled parent of a
// turned child shears, which a matrix keeps and a position-rotation-scale triple cannot).
Matrix4 LocalToWorld(const Transform& transform) {
    Matrix4 matrix =
        Matrix4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    for (const Transform* parent = transform.parent(); parent; parent = parent->parent()) {
        matrix =
            Matrix4::TRS(parent->localPosition(), parent->localRotation(), parent->localScale()) *
            matrix;
    }
    return matrix;
}

std::array<double, 3> Components(const Float3& v) {
    return {v.x, v.y, v.z};
}

}  // namespace

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    const Matrix4 localToWorld = LocalToWorld(transform());
    if (localToWorld.Determinant() == 0.0) {
        return std::nullopt;  // squashed flat along some axis of the object: nothing to hit
    }
    const Matrix4 worldToLocal = localToWorld.Inverse();
    // The map is affine, so origin + t * direction becomes localOrigin + t * localDirection with
    // the same t: distances found here are world distances along the ray.
    const auto origin = Components(worldToLocal.MultiplyPoint3x4(ray.origin));
    const auto direction = Components(worldToLocal.MultiplyVector(ray.direction));
    const auto middle = Components(center);
    const auto extent = Components(size);

    // Slab test: the ray is inside the box where it is inside all three pairs of planes.
    double enter = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double half = std::fabs(extent[axis]) * 0.5;
        const double low = middle[axis] - half;
        const double high = middle[axis] + half;
        if (direction[axis] == 0.0) {
            if (origin[axis] < low || origin[axis] > high) {
                return std::nullopt;  // parallel to this pair of planes and outside them
            }
            continue;
        }
        double near = (low - origin[axis]) / direction[axis];
        double far = (high - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::fmax(enter, near);
        exit = std::fmin(exit, far);
    }
    if (enter > exit || enter < 0.0 || enter > double(maxDistance)) {
        return std::nullopt;
    }
    return static_cast<float>(enter);
}

}  // namespace rollover::engine
