/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * chain, so moving a parent carries its subtree along with nothing to update. World setters
 * convert to local values through the same chain. Reparenting links both sides and then refreshes
 * the owner's active flag.
 */
#include "Engine/Scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"

namespace rollover::engine {
namespace {

Float3 Scale(const Float3& a, const Float3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

Float3 InverseScale(const Float3& a, const Float3& s) {
    // A zero scale flattens its axis and cannot be undone, so 0 stands in for an infinity or NaN.
    auto divide = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
    return {divide(a.x, s.x), divide(a.y, s.y), divide(a.z, s.z)};
}

}  // namespace

Float3 Transform::TransformPoint(const Float3& local) const {
    // Scale, then rotation, then translation. Unrotated, at x = 5 with scale 2, local x = 1
    // becomes 7, and the inverse takes 7 back through (7 - 5) / 2 = 1.
    const Float3 inParent = localPosition_ + localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Float3 Transform::InverseTransformPoint(const Float3& world) const {
    const Float3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return InverseScale(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Float3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Float3& position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Rotation Transform::rotation() const {
    // Normalizing at each level keeps rounding errors from growing along the chain.
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Rotation& rotation) {
    localRotation_ =
        parent_ ? (parent_->rotation().Inverse() * rotation).Normalized() : rotation.Normalized();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A cycle would make walks up the parents endless. IsChildOf counts the transform itself, so
    // becoming its own parent throws too.
    if (parent && parent->IsChildOf(*this)) {
        throw std::invalid_argument("a transform cannot become a child of its own descendant");
    }
    // Read before relinking, since both values depend on the old parent.
    const Float3 worldPosition = position();
    const Rotation worldRotation = rotation();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        // Only position and rotation are restored; the local scale stays, so the world size can
        // change under a scaled parent.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
}

void Transform::LookAt(const Float3& target, const Float3& worldUp) {
    const Float3 direction = target - position();
    // At zero distance there is no direction to face, so the rotation is kept.
    if (direction.SqrLength() == 0.0f) {
        return;
    }
    SetRotation(Rotation::LookRotation(direction, worldUp));
}

void Transform::RotateAround(const Float3& point, const Float3& axis, float angle) {
    const Rotation turn = Rotation::AngleAxis(angle, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

}  // namespace rollover::engine
