#include "Pointing/MouseRaycaster.h"

#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"

namespace rollover {

void MouseRaycaster::Update(float /*deltaTime*/) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        SetLastHit(nullptr);  // nothing is seen, so nothing is under the pointer
        return;
    }
    engine::Platform& platform = engine::Platform::Current();
    if (platform.uiEvents().PointerOverWidget()) {
        SetLastHit(nullptr);  // the pointer is on a widget, not on anything behind it
        return;
    }
    const engine::Float2 pointer = platform.input().mousePosition();
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(pointer), kMaxDistance);
    SetLastHit(hit ? hit->collider : nullptr);
}

}  // namespace rollover
