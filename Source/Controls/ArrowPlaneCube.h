#pragma once

#include "Engine/Physics/PointerDownHandler.h"
#include "Engine/Scene/Component.h"

namespace rollover {

// The small cube in the middle of the roll arrows: pressing it turns the camera back towards
// the player's face. Its object carries the collider the press is found on.
class ArrowPlaneCube : public engine::Component, public engine::PointerDownHandler {
public:
    void OnPointerDown() override;
};

}  // namespace rollover
