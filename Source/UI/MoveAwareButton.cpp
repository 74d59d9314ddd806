/*
 * Switches a button on and off from events instead of checking each frame. The start of a drag or
 * player animation leads to Unoffer; the end of a move leads to UpdateAfterMove, which asks both
 * the input gate and the subclass's Available before enabling. Game and cube state changes feed
 * the same two methods, so the button's state is decided in one place.
 */
#include "UI/MoveAwareButton.h"

#include "Engine/Core/Event.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayInputGate.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {

void MoveAwareButton::Start() {
    UIElement::Start();
    InputEvents& input = InputEvents::Get();
    moveSubscriptions_.push_back(
        input.OnTileMoveStart.SubscribeScoped(engine::Bind<&MoveAwareButton::Unoffer>(this)));
    moveSubscriptions_.push_back(PlayerEvents::Get().OnAnimationStart.SubscribeScoped(
        engine::Bind<&MoveAwareButton::Unoffer>(this)));
    moveSubscriptions_.push_back(
        input.OnTileMoveEnd.SubscribeScoped(engine::Bind<&MoveAwareButton::UpdateAfterMove>(this)));
    moveSubscriptions_.push_back(
        input.OnMoveEnd.SubscribeScoped(engine::Bind<&MoveAwareButton::UpdateAfterMove>(this)));
    moveSubscriptions_.push_back(GameManager::Get().StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&MoveAwareButton::HandleOnGameStateEnter>(this)));
    moveSubscriptions_.push_back(CubeManager::Get().StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&MoveAwareButton::HandleOnCubeStateEnter>(this)));
}

// Entering PLAYING does not enable the button by itself: UpdateAfterMove still checks the gate,
// which also depends on more than this state.
void MoveAwareButton::HandleOnGameStateEnter(GameState gameState) {
    if (gameState == GameState::PLAYING) {
        UpdateAfterMove();
    } else {
        Unoffer();
    }
}

void MoveAwareButton::HandleOnCubeStateEnter(CubeState /*cubeState*/) {
    // A cube fading in or out, or won, takes the command away until it is present in play.
    if (PlayInputGate::IsLive()) {
        UpdateAfterMove();
    } else {
        Unoffer();
    }
}

void MoveAwareButton::UpdateAfterMove() {
    if (PlayInputGate::IsLive() && Available()) {
        Enable();
    } else {
        Unoffer();
    }
}

void MoveAwareButton::Unoffer() {
    Disable();
    // Done after Disable so that this alpha is the one set last. A command that is merely waiting
    // for a move to end keeps disabledAlpha; one with no use on the cube goes to 0.
    if (Transparency* own = transparency.Get(); own && hideWhenUnavailable) {
        own->ChangeSecondaryAlpha(Available() ? disabledAlpha : 0.0f);
    }
}

}  // namespace rollover
