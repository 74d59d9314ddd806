/*
 * Compares the shared pointer hit with this object's collider each frame and raises events from
 * that, the button and the previous frame's result.
 */
#include "Pointing/MouseEventsEmitter.h"

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Pointing/MouseRaycaster.h"

namespace rollover {

void MouseEventsEmitter::Start() {
    collider = gameObject().GetComponent<engine::Collider>();
    // Something already under the pointer is not "entered" until the pointer leaves and returns.
    lastIsMouseOver = IsMouseOver();
}

void MouseEventsEmitter::Update(float /*deltaTime*/) {
    const engine::Input& input = engine::Platform::Current().input();
    const bool over = IsMouseOver();
    const bool pressed = input.GetMouseButtonDown();
    if (over && pressed) {
        OnMouseDown.Raise();
    }
    if (input.GetMouseButtonUp()) {
        OnMouseUp.Raise();
    }
    if (over && !lastIsMouseOver) {
        OnMouseEnter.Raise();
    }
    // Stored after the enter test, which needs the previous frame's value; stored before it, no
    // enter would be raised.
    lastIsMouseOver = over;
}

bool MouseEventsEmitter::IsMouseOver() const {
    const engine::Collider* own = collider.Get();
    // Without the null check, an emitter with no collider would match an empty hit.
    return own && MouseRaycaster::Get().LastHit() == own;
}

}  // namespace rollover
