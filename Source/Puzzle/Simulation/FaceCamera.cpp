#include "Puzzle/Simulation/FaceCamera.h"

#include <cmath>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Transform.h"

namespace rollover {

void PlaceCameraFacing(engine::Camera& camera, const engine::Float3& faceNormal) {
    engine::Transform& transform = camera.transform();
    transform.SetPosition(faceNormal * kFaceCameraDistance);
    // Looking down onto the top or up at the bottom, "up" on the screen is along the z axis.
    const bool vertical = std::fabs(faceNormal.y) > 0.5f;
    transform.LookAt(engine::Float3::Zero(),
                     vertical ? engine::Float3::Forward() : engine::Float3::Up());
}

}  // namespace rollover
