#include "Simulation/FaceCamera.h"

#include <cmath>

#include "Controls/GameCamera.h"
#include "Engine/Math/Scalar.h"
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

void OrbitCameraFacing(GameCamera& camera, const engine::Float3& faceNormal) {
    // The camera sits along Euler(pitch, yaw, 0) * forward from the cube: (sin yaw cos pitch,
    // -sin pitch, cos yaw cos pitch).
    if (faceNormal.y > 0.5f) {
        camera.xRot = -GameCamera::ANGLE_LIMIT;
    } else if (faceNormal.y < -0.5f) {
        camera.xRot = GameCamera::ANGLE_LIMIT;
    } else {
        camera.xRot = 0.0f;
        camera.yRot = std::atan2(faceNormal.x, faceNormal.z) * engine::kRadToDeg;
    }
}

}  // namespace rollover
