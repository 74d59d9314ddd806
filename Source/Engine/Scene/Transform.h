#pragma once

#include <cstddef>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"

namespace rollover::engine {

class GameObject;

// Pose of a scene object relative to its parent, and its place in the hierarchy.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local pose.
    Float3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Float3& position) { localPosition_ = position; }
    Rotation localRotation() const { return localRotation_; }
    void SetLocalRotation(const Rotation& rotation) { localRotation_ = rotation; }
    Float3 localScale() const { return localScale_; }
    void SetLocalScale(const Float3& scale) { localScale_ = scale; }
    Float3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Float3& angles) {
        localRotation_ = Rotation::Euler(angles.x, angles.y, angles.z);
    }

    // World pose.
    Float3 position() const;
    void SetPosition(const Float3& position);
    Rotation rotation() const;
    void SetRotation(const Rotation& rotation);
    Float3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Float3& angles) {
        SetRotation(Rotation::Euler(angles.x, angles.y, angles.z));
    }

    Float3 up() const { return rotation() * Float3::Up(); }
    Float3 forward() const { return rotation() * Float3::Forward(); }
    Float3 right() const { return rotation() * Float3::Right(); }

    // Local to world and back, through the whole chain of parents.
    Float3 TransformPoint(const Float3& local) const;
    Float3 InverseTransformPoint(const Float3& world) const;
    Float3 TransformDirection(const Float3& local) const { return rotation() * local; }
    Float3 InverseTransformDirection(const Float3& world) const {
        return rotation().Inverse() * world;
    }

    // Hierarchy. worldPositionStays keeps the world pose; otherwise the local pose is kept.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    bool IsChildOf(const Transform& ancestor) const;

    // Turns so that forward points at the target and up leans towards worldUp.
    void LookAt(const Float3& target, const Float3& worldUp = Float3::Up());
    // Turns about the line through point along axis, by angle degrees, moving the position too.
    void RotateAround(const Float3& point, const Float3& axis, float angle);

private:
    friend class GameObject;
    void DetachFromParent();

    GameObject* owner_;
    Float3 localPosition_{};
    Rotation localRotation_ = Rotation::Identity();
    Float3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace rollover::engine
