#pragma once

#include "Engine/Math/Float2.h"

namespace rollover::desktop {

// What the window shows until the renderer draws the scene: the sky of the current world as
// a vertical blend from its lower to its upper colour, in bands.
void DrawInterimSky(engine::Float2 framebufferSize);

}  // namespace rollover::desktop
