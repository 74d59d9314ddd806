#include "UI/PlayButton.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/PlayStart.h"

namespace rollover {

void PlayButton::Start() {
    button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(engine::Bind<&PlayButton::HandleOnClick>(this));
    }
}

void PlayButton::HandleOnClick() {
    StartPlay();
}

}  // namespace rollover
