/*
 * Awake finds the toggle, Start shows the stored value and only then listens for changes, so the
 * initial display is not taken for a user's change.
 */
#include "UI/Settings/ToggleBinder.h"

#include <stdexcept>

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

void ToggleBinder::Awake() {
    toggle = gameObject().GetComponent<engine::Toggle>();
}

void ToggleBinder::Start() {
    if (!toggle.Get()) {
        throw std::runtime_error("a ToggleBinder needs a Toggle on its object");
    }
    InputBinder::Start();
    valueChanged_ = toggle.Get()->OnValueChanged.SubscribeScoped(
        engine::Bind<&ToggleBinder::HandleValueChanged>(this));
}

bool ToggleBinder::ReadValue() const {
    const engine::Toggle* own = toggle.Get();
    return own ? own->isOn() : DefaultValue();
}

void ToggleBinder::SetValue(bool value) {
    if (engine::Toggle* own = toggle.Get()) {
        own->SetIsOn(value);
    }
}

void ToggleBinder::HandleValueChanged(bool isOn) {
    // Saving comes before onChange, and the write also reaches this binder's own OnSet listener,
    // which sets the toggle to the stored value again.
    Save();
    onChange.Invoke(isOn);
}

}  // namespace rollover
