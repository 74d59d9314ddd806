/*
 * Binds the click of the button on the same object to HandleOnClick; without such a button nothing
 * is bound.
 */
#include "UI/ClickableButton.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

void ClickableButton::Start() {
    button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(engine::Bind<&ClickableButton::HandleOnClick>(this));
    }
}

}  // namespace rollover
