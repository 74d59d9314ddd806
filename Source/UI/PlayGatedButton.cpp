/*
 * Re-evaluates one condition, BetweenMoves, on game and cube state changes and again each frame,
 * and enables or disables the button to match. Offered is the single source of that answer, shared
 * by Refresh and by subclasses checking at a click.
 */
#include "UI/PlayGatedButton.h"

#include "Engine/Core/Event.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayCommand.h"

namespace rollover {

void PlayGatedButton::Start() {
    UIElement::Start();
    gateSubscriptions_.push_back(GameManager::Get().StateProvider().OnState.SubscribeScoped(
        [this](GameState) { Refresh(); }));
    gateSubscriptions_.push_back(CubeManager::Get().StateProvider().OnState.SubscribeScoped(
        [this](CubeState) { Refresh(); }));
}

void PlayGatedButton::Update(float /*deltaTime*/) {
    // Moves start and end between state changes.
    Refresh();
}

bool PlayGatedButton::Offered() {
    return BetweenMoves();
}

void PlayGatedButton::Refresh() {
    if (Offered()) {
        Enable();
    } else {
        Disable();
    }
}

}  // namespace rollover
