#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// The cube that turns on the loading screen while the main scene loads.
class LoadingCube : public engine::Component {
public:
    // Authored: degrees per second about the cube's own upward axis.
    float rotateSpeed = 1.0f;

protected:
    void Update(float deltaTime) override;
};

}  // namespace rollover
