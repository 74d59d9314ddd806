#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerUpHandler.h"
#include "Engine/UI/Slider.h"
#include "UI/Settings/InputBinder.h"

namespace rollover {

// A slider for a float preference (a volume). Every change of the slider's value reaches
// onChange, so what it controls follows the thumb; the value is stored only when the user lets
// go of the slider.
class SliderBinder : public InputBinder<float>, public engine::PointerUpHandler {
public:
    engine::Ref<engine::Slider> slider;

    // A press that began on the slider is released.
    void OnPointerUp() override { Save(); }

protected:
    void Awake() override;
    void Start() override;
    float DefaultValue() const override { return 1.0f; }
    float ReadValue() const override;
    void SetValue(float value) override;

private:
    engine::Subscription valueChanged_;
};

}  // namespace rollover
