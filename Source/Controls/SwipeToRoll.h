#pragma once

#include <optional>

#include "Engine/Math/Float2.h"
#include "Engine/Scene/Component.h"

namespace rollover {

// Touch play with the swipe setting on: a one-finger swipe that starts neither on a widget nor on
// a movable tile's field (where it would drag the tile) rolls the way the on-screen arrow nearest
// the swipe's direction points, through that arrow's click; the camera then orbits with two
// fingers only. With the setting off it does nothing.
class SwipeToRoll : public engine::Component {
public:
    // The shortest swipe, as a share of the screen's shorter side.
    static constexpr float MIN_SWIPE = 0.06f;

    // The stored setting (off when nothing is stored).
    static bool Enabled();

protected:
    void Update(float deltaTime) override;

private:
    std::optional<engine::Float2> start_;  // where a swipe that may still roll began
};

}  // namespace rollover
