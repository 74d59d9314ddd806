#include "Flow/LoadingCube.h"

#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Scene/Transform.h"

namespace rollover {

void LoadingCube::Update(float deltaTime) {
    engine::Transform& own = transform();
    // About its own up: the turn comes after the cube's present rotation.
    own.SetLocalRotation(own.localRotation() * engine::Rotation::AngleAxis(rotateSpeed * deltaTime,
                                                                           engine::Float3::Up()));
}

}  // namespace rollover
