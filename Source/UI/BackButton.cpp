/*
 * Asks ReturnStateOf where the current game state leads back to; a state without an answer leaves
 * the click without effect.
 */
#include "UI/BackButton.h"

#include "Flow/GameManager.h"
#include "Flow/ReturnState.h"

namespace rollover {

void BackButton::HandleOnClick() {
    StateProvider<GameState>& states = GameManager::Get().StateProvider();
    if (const std::optional<GameState> back = ReturnStateOf(states.State())) {
        states.SetState(*back);
    }
}

}  // namespace rollover
