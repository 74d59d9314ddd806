/*
 * Opens the settings over play by setting the game state on a click, provided the gate inherited
 * from PlayGatedButton still offers the button at that moment.
 */
#include "UI/PauseButton.h"

#include "Engine/Core/Event.h"
#include "Flow/GameManager.h"
#include "Flow/PlayCommand.h"

namespace rollover {

void PauseButton::Start() {
    PlayGatedButton::Start();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(&PauseButton::Pause);
    }
}

void PauseButton::Pause() {
    if (Offered()) {
        GameManager::Get().StateProvider().SetState(GameState::SETTING_PLAYING);
    }
}

}  // namespace rollover
