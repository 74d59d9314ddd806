#pragma once

#include "Engine/Math/Float3.h"

namespace rollover::engine {
class Camera;
}

namespace rollover {

class GameCamera;

// How far from the cube's middle the simulation's camera stands: every field of the largest
// face in view, every plane well within the pointer ray's reach.
inline constexpr float kFaceCameraDistance = 12.0f;

// Puts the camera straight in front of the face with this outward normal, looking at the
// cube's middle, so that the face's fields are seen head-on and no other face is in the way.
// The simulation looks at the cube this way until it follows the game's own orbiting camera.
void PlaceCameraFacing(engine::Camera& camera, const engine::Float3& faceNormal);

// Orbits the game's camera round to the face with this outward normal, as straight as its
// pitch limit lets it look at the top or bottom face. The camera moves in its next frame.
void OrbitCameraFacing(GameCamera& camera, const engine::Float3& faceNormal);

}  // namespace rollover
