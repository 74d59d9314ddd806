#include "Controls/ArrowPlane.h"

#include <cmath>
#include <limits>

#include "Controls/GameCamera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Selectable.h"
#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {

void ArrowPlane::Start() {
    UIElement::Start();
    animationEnd_ = PlayerEvents::Get().OnAnimationEnd.SubscribeScoped(
        engine::Bind<&ArrowPlane::UpdateRotation>(this));
    cubeLoaded_ = CubeManager::Get().OnCubeLoaded.SubscribeScoped(
        engine::Bind<&ArrowPlane::UpdateRotation>(this));
}

bool ArrowPlane::HoldsPress() const {
    const engine::Selectable* pressed = engine::Platform::Current().uiEvents().PressedWidget();
    return pressed && pressed->transform().IsChildOf(transform());
}

void ArrowPlane::Update(float /*deltaTime*/) {
    // An arrow pressed keeps its place until the release: turned with the camera meanwhile
    // (its turn back to the player's face, an orbit), it would leave the finger and the
    // release would miss it.
    if (HoldsPress()) {
        return;
    }
    const GameCamera& camera = GameCamera::Get();
    const float camYaw = camera.transform().localEulerAngles().y;
    const engine::Float3 p = playerRotation.EulerAngles();
    // The field rotations read back exactly (0, 0, 0), (0, 0, 180) or (270, yaw, 0), so these
    // tests are in effect exact comparisons.
    constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
    float angle = camYaw;  // the field faces up
    if (std::fabs(p.z - 180.0f) < kSmallest) {
        angle = 180.0f - camYaw;  // upside down
    } else if (std::fabs(p.x) > kSmallest) {
        // A side face: the yaw off the face, weighted by how far the camera looks down on it.
        const float d = std::fmod(camYaw - std::fmod(p.y, 360.0f) + 540.0f, 360.0f);
        angle = ((90.0f - camera.GetPitch()) / 90.0f) * (d - 180.0f);
    }
    transform().SetLocalRotation(engine::Rotation::Euler(0.0f, 0.0f, angle));
}

void ArrowPlane::UpdateRotation() {
    const CubeManager* manager = CubeManager::TryGet();
    const Cube* cube = manager ? manager->ActiveCube() : nullptr;
    const Player* player = cube ? cube->Player() : nullptr;
    if (const CubeField* field = player ? player->Field() : nullptr) {
        playerRotation = field->transform().rotation();
    }
}

}  // namespace rollover
