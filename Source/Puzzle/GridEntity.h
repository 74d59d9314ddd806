#pragma once

#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/Component.h"

namespace rollover {

// A scene object on the integer grid. On waking it takes its position from where it was
// authored, rounded half to even, and snaps onto it.
class GridEntity : public engine::Component {
public:
    engine::Int3 Position() const { return position_; }
    void SetPosition(const engine::Int3& position) { position_ = position; }

    // Up in world space; for a field, the outward normal of its face.
    engine::Float3 Normal() const { return normal_; }
    void SetNormal(const engine::Float3& normal) { normal_ = normal; }

    // The same cell, or one step apart along one axis.
    bool IsAdjacent(const GridEntity& other) const;

protected:
    void Awake() override;

private:
    engine::Int3 position_;
    engine::Float3 normal_;
};

}  // namespace rollover
