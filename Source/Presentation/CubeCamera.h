#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// Fits the orthographic camera on its object to the screen's shape when it starts, so that the
// view always spans `size` world units to each side horizontally, on any screen.
class CubeCamera : public engine::Component {
public:
    // Authored: half the view's horizontal extent in world units.
    float size = 10.0f;

    // The orthographic half-height that gives that extent on the current screen.
    float CalcSize() const;

protected:
    void Start() override;
};

}  // namespace rollover
