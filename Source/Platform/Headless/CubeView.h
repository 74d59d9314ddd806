#pragma once

#include <memory>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Rgba.h"

namespace rollover::engine {
class Camera;
struct Material;
}  // namespace rollover::engine

namespace rollover::headless {

// The game camera's resting angles and distance (pitch, yaw in degrees; world units).
inline constexpr float kRestingPitch = -45.0f;
inline constexpr float kRestingYaw = -225.0f;
inline constexpr float kViewDistance = 10.0f;
// The main scene's CubeCamera size: half the view's width in world units.
inline constexpr float kCubeCameraSize = 6.0f;

// Turns a camera into the game's view of the cube on a screen of that size: orthographic,
// fitted as the game's CubeCamera fits it, DISTANCE from the centre along Euler(pitch, yaw, 0)
// and looking at it.
void ViewCubeAsTheGameDoes(engine::Camera& camera, int width, int height,
                           float pitch = kRestingPitch, float yaw = kRestingYaw);
// The same view from along a direction (from the cube towards the camera).
void ViewCubeFrom(engine::Camera& camera, const engine::Float3& direction);

// Makes a sky of these colours the one renderers draw and light with, for as long as the
// returned material is the current lighting's sky.
std::shared_ptr<engine::Material> PaintSky(const engine::Rgba& bottom, const engine::Rgba& top);

}  // namespace rollover::headless
