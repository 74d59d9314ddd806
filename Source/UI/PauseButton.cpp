#include "UI/PauseButton.h"

#include "Engine/Core/Event.h"
#include "Flow/GameManager.h"
#include "Flow/PlayCommand.h"

namespace rollover {

void PauseButton::Start() {
    UIElement::Start();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(&PauseButton::Pause);
    }
}

void PauseButton::Update(float /*deltaTime*/) {
    // Outside play the element is hidden, which already takes the button away.
    if (GameManager::Get().StateProvider().State() != GameState::PLAYING) {
        return;
    }
    if (BetweenMoves()) {
        Enable();
    } else {
        Disable();
    }
}

bool PauseButton::BetweenMoves() {
    // Play input live (the cube present, not won) and no move under way.
    return WhenPlayable([](InputEvents& /*events*/, const Cube& /*cube*/) {});
}

void PauseButton::Pause() {
    // Asked again at the click: a key may have started a roll since the last frame.
    if (BetweenMoves()) {
        GameManager::Get().StateProvider().SetState(GameState::SETTING_PLAYING);
    }
}

}  // namespace rollover
