#include "Engine/UI/Button.h"

#include <string>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    onClick.Invoke();
    RunGuarded([this] { OnClick.Raise(); },
               [this] { return "click listener of \"" + gameObject().name() + "\""; });
    return true;
}

}  // namespace rollover::engine
