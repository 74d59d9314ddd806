/*
 * Turns a pointer release over the button into a click, and reports failures among the code
 * listeners under the name of the button's object.
 */
#include "Engine/UI/Button.h"

#include <string>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

bool Button::Click() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    RunGuarded([this] { OnClick.Raise(); },
               [this] { return "click listener of \"" + gameObject().name() + "\""; });
    return true;
}

void Button::OnPointerUp(Float2 /*pixels*/, bool over) {
    if (over) {
        Click();
    }
}

}  // namespace rollover::engine
