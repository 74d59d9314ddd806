/*
 * Keeps one list of the widgets that have woken and answers whether the pointer may use a given
 * widget. Waking adds a widget and its destructor takes it out, so the list holds no dangling
 * pointers.
 */
#include "Engine/UI/Selectable.h"

#include <algorithm>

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

std::vector<Selectable*>& LiveSelectables() {
    static std::vector<Selectable*> widgets;
    return widgets;
}

}  // namespace

Selectable::~Selectable() {
    auto& widgets = LiveSelectables();
    // A widget destroyed before it woke is not in the list, and then this erases nothing.
    widgets.erase(std::remove(widgets.begin(), widgets.end(), this), widgets.end());
}

void Selectable::Awake() {
    LiveSelectables().push_back(this);
}

// This is the list itself, so a widget waking or going during a loop over it invalidates the
// iterators.
const std::vector<Selectable*>& Selectable::Live() {
    return LiveSelectables();
}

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
