/*
 * Gives two component types and their authored members the names they are registered under. The
 * names are plain strings, so renaming a member in C++ does not change them.
 */
#include "Engine/Physics/PhysicsComponents.h"

#include "Engine/Data/Registration.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PointerDownDispatcher.h"
#include "Engine/Render/Camera.h"

namespace rollover::engine {

void RegisterPhysicsComponents() {
    Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    Register<PointerDownDispatcher>("PointerDownDispatcher")
        .Field("camera", &PointerDownDispatcher::camera);
}

}  // namespace rollover::engine
