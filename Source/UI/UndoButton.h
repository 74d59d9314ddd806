#pragma once

#include <vector>

#include "Engine/Core/Subscription.h"
#include "Flow/GameState.h"
#include "UI/UIElement.h"

namespace rollover {

// The playing screen's undo button: dimmed and not clickable from the start of a drag or of a
// player animation until the move has ended, and whenever the active cube has nothing to undo.
// Its authored click calls Undo of InputEvents.
class UndoButton : public UIElement {
protected:
    void Start() override;

private:
    void HandleOnGameStateEnter(GameState gameState);
    void UpdateAfterMove();
    bool CanUndo() const;

    std::vector<engine::Subscription> moveSubscriptions_;
};

}  // namespace rollover
