/*
 * If the object has a Button when Awake runs, a click saves the authored value first and raises
 * onChange with it afterwards.
 */
#include "UI/Settings/ButtonBinder.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

void ButtonBinder::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(engine::Bind<&ButtonBinder::HandleOnClick>(this));
    }
}

void ButtonBinder::HandleOnClick() {
    Save();
    onChange.Invoke(value);
}

}  // namespace rollover
