/*
 * Awake finds the slider, Start shows the stored value and then begins forwarding changes to
 * onChange. Saving is left to OnPointerUp, which stores what ReadValue returns.
 */
#include "UI/Settings/SliderBinder.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"

namespace rollover {

void SliderBinder::Awake() {
    slider = gameObject().GetComponent<engine::Slider>();
}

void SliderBinder::Start() {
    // Checked up front because SetValue silently skips a missing slider, which would hide the
    // setup mistake.
    if (!slider.Get()) {
        throw std::runtime_error("a SliderBinder needs a Slider on its object");
    }
    InputBinder::Start();
    valueChanged_ = slider.Get()->OnValueChanged.SubscribeScoped(
        [this](float value) { onChange.Invoke(value); });
}

float SliderBinder::ReadValue() const {
    const engine::Slider* own = slider.Get();
    return own ? own->value() : DefaultValue();
}

void SliderBinder::SetValue(float value) {
    if (engine::Slider* own = slider.Get()) {
        own->SetValue(value);
    }
}

}  // namespace rollover
