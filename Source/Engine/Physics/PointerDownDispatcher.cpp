#include "Engine/Physics/PointerDownDispatcher.h"

#include <string>
#include <typeinfo>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PointerDownHandler.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"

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
    const auto hit =
        Physics::Raycast(through->ScreenPointToRay(input.mousePosition()), through->farClipPlane);
    if (!hit) {
        return;
    }
    const GameObject& pressed = hit->collider->gameObject();
    // By index: a handler may add components to its object while being told.
    const auto& components = pressed.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        auto* handler = dynamic_cast<PointerDownHandler*>(&component);
        if (!handler || !component.isActiveAndEnabled()) {
            continue;
        }
        RunGuarded([handler] { handler->OnPointerDown(); },
                   [&component, &pressed] {
                       return ReadableTypeName(typeid(component)) + ".OnPointerDown on \"" +
                              pressed.name() + "\"";
                   });
    }
}

}  // namespace rollover::engine
