/*
 * Keeps an on/off state and an optional object whose active flag follows it. A release over the
 * widget runs Press, which calls onClick and then goes through SetIsOn for the change and its
 * notifications.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    UpdateGraphic();
    onValueChanged.Invoke(isOn_);
    RunGuarded([this] { OnValueChanged.Raise(isOn_); },
               [this] { return "value listener of \"" + gameObject().name() + "\""; });
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (GameObject* shown = graphic.Get()) {
        shown->SetActive(isOn_);
    }
}

void Toggle::Press() {
    // Runs before the flip, so the bound calls still see the old state.
    onClick.Invoke();
    SetIsOn(!isOn_);
}

void Toggle::OnPointerUp(Float2 /*pixels*/, bool over) {
    // Asked again at the release, because the toggle may have been disabled while the press was
    // held.
    if (over && IsInteractable()) {
        Press();
    }
}

}  // namespace rollover::engine
