#include "Engine/UI/Selectable.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/InteractionGate.h"

namespace rollover::engine {
namespace {

bool GatedOff(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (const auto* gate = dynamic_cast<const InteractionGate*>(component.get());
            gate && !gate->LetsWidgetsInteract()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    for (const Transform* at = &transform(); at; at = at->parent()) {
        if (GatedOff(at->gameObject())) {
            return false;
        }
    }
    return true;
}

}  // namespace rollover::engine
