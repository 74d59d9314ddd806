/*
 * Places a camera at a fixed distance from the origin, looking at it, and swaps the sky in the
 * shared lighting. ViewCubeAsTheGameDoes settles the projection and leaves position and
 * orientation to ViewCubeFrom, which does not touch the projection.
 */
#include "Platform/Headless/CubeView.h"

#include <cmath>

#include "Controls/CubeCamera.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/EnvironmentLighting.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/Transform.h"

namespace rollover::headless {

void ViewCubeFrom(engine::Camera& camera, const engine::Float3& direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y +
                                   direction.z * direction.z);
    engine::Transform& transform = camera.transform();
    // Dividing by the length makes the distance 10 whatever the magnitude of the direction, which
    // must not be zero.
    transform.SetPosition(direction * (kViewDistance / length));
    // Straight down or up, "up" on the screen is along z.
    const bool vertical = std::fabs(direction.y) > 0.99f * length;
    // An up vector along the line of sight would leave the roll undefined; 0.99 switches within
    // about 8 degrees of the vertical.
    transform.LookAt(engine::Float3::Zero(),
                     vertical ? engine::Float3::Forward() : engine::Float3::Up());
}

void ViewCubeAsTheGameDoes(engine::Camera& camera, int width, int height, float pitch, float yaw) {
    camera.orthographic = true;
    camera.orthographicSize = FitHalfHeight(kCubeCameraSize, kCubeCameraSize, width, height);
    ViewCubeFrom(camera, engine::Rotation::Euler(pitch, yaw, 0.0f) * engine::Float3::Forward());
}

std::shared_ptr<engine::Material> PaintSky(const engine::Rgba& bottom, const engine::Rgba& top) {
    auto sky = std::make_shared<engine::Material>();
    sky->name = "Sky";
    sky->SetColor("_Color1", bottom);
    sky->SetColor("_Color2", top);
    engine::EnvironmentLighting& lighting = engine::EnvironmentLighting::Current();
    lighting.skybox = sky;
    // Refreshed only after the new sky is in place.
    lighting.Refresh();
    return sky;
}

}  // namespace rollover::headless
