#include "UI/UndoButton.h"

#include "Engine/Core/Event.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Presentation/InputEvents.h"
#include "Presentation/PlayerEvents.h"
#include "Puzzle/Cube.h"

namespace rollover {

void UndoButton::Start() {
    UIElement::Start();
    InputEvents& input = InputEvents::Get();
    moveSubscriptions_.push_back(
        input.OnTileMoveStart.SubscribeScoped(engine::Bind<&UIElement::Disable>(this)));
    moveSubscriptions_.push_back(PlayerEvents::Get().OnAnimationStart.SubscribeScoped(
        engine::Bind<&UIElement::Disable>(this)));
    moveSubscriptions_.push_back(
        input.OnTileMoveEnd.SubscribeScoped(engine::Bind<&UndoButton::UpdateAfterMove>(this)));
    moveSubscriptions_.push_back(
        input.OnMoveEnd.SubscribeScoped(engine::Bind<&UndoButton::UpdateAfterMove>(this)));
    moveSubscriptions_.push_back(GameManager::Get().StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&UndoButton::HandleOnGameStateEnter>(this)));
}

void UndoButton::HandleOnGameStateEnter(GameState gameState) {
    if (gameState == GameState::PLAYING) {
        UpdateAfterMove();
    }
}

void UndoButton::UpdateAfterMove() {
    if (CanUndo()) {
        Enable();
    } else {
        Disable();
    }
}

bool UndoButton::CanUndo() const {
    const Cube* active = CubeManager::Get().ActiveCube();
    return active && active->CanUndo();
}

}  // namespace rollover
