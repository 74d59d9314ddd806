#pragma once

#include "Engine/Core/Subscription.h"
#include "Engine/Math/Rotation.h"
#include "UI/UIElement.h"

namespace rollover {

// The panel the roll arrows lie on. Every frame it turns about the screen axis, from the game
// camera's yaw and pitch and the player's face, so that each arrow points on screen along the
// grid direction of the face the player stands on that it rolls the player in, except while
// one of its arrows is held. It shows and hides with the game and cube states like any UI
// element.
class ArrowPlane : public UIElement {
public:
    // World rotation of the player's field when last sampled: after every player animation and
    // when a cube is loaded.
    engine::Rotation playerRotation = engine::Rotation::Identity();

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void UpdateRotation();
    // Whether the pointer holds a press that began on one of the panel's arrows.
    bool HoldsPress() const;

    engine::Subscription animationEnd_;
    engine::Subscription cubeLoaded_;
};

}  // namespace rollover
