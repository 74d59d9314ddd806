#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/UI/Toggle.h"
#include "UI/Settings/InputBinder.h"

namespace rollover {

// A toggle for a bool preference (whether dialogues are shown): every change is stored at once
// and then passed on to onChange.
class ToggleBinder : public InputBinder<bool> {
public:
    engine::Ref<engine::Toggle> toggle;
    // Authored: what the toggle shows while nothing is stored.
    bool defaultValue = true;

protected:
    void Awake() override;
    void Start() override;
    bool DefaultValue() const override { return defaultValue; }
    bool ReadValue() const override;
    void SetValue(bool value) override;

private:
    void HandleValueChanged(bool isOn);

    engine::Subscription valueChanged_;
};

}  // namespace rollover
