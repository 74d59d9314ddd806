#include "Engine/UI/Toggle.h"

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
    RunGuarded([this] { OnValueChanged.Raise(isOn_); },
               [this] { return "value listener of \"" + gameObject().name() + "\""; });
}

void Toggle::OnPointerUp(Float2 /*pixels*/, bool over) {
    if (over && IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

}  // namespace rollover::engine
