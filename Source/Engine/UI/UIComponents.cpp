#include "Engine/UI/UIComponents.h"

#include "Engine/Data/Registration.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"

namespace rollover::engine {

void RegisterUIComponents() {
    Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    Register<RectTransform>("RectTransform")
        .Field("size", &RectTransform::size)
        .Field("pivot", &RectTransform::pivot);
    Register<Slider>("Slider")
        .Field("interactable", &Slider::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged);
    Register<Toggle>("Toggle")
        .Field("interactable", &Toggle::interactable)
        .Field("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace rollover::engine
