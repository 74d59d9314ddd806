/*
 * Turns a press of the pointer into calls on the object under it: Update checks the press, picks a
 * camera, casts one ray and tells the handlers of the object it hits.
 */
#include "Engine/Physics/PointerDownDispatcher.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PointerDownHandler.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/TellHandlers.h"

namespace rollover::engine {

void PointerDownDispatcher::Update(float /*deltaTime*/) {
    Platform& platform = Platform::Current();
    const Input& input = platform.input();
    if (!input.GetMouseButtonDown() || platform.uiEvents().PointerOverWidget()) {
        return;
    }
    const Camera* through = camera ? camera.Get() : Camera::Main();
    if (!through) {
        return;
    }
    // The far plane bounds the ray. Only the nearest collider counts, so one without a handler
    // still shields those behind it.
    const auto hit =
        Physics::Raycast(through->ScreenPointToRay(input.mousePosition()), through->farClipPlane);
    if (!hit) {
        return;
    }
    TellHandlers<PointerDownHandler>(hit->collider->gameObject(), "OnPointerDown",
                                     [](PointerDownHandler& handler) { handler.OnPointerDown(); });
}

}  // namespace rollover::engine
