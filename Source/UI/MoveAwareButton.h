#pragma once

#include <vector>

#include "Engine/Core/Subscription.h"
#include "Flow/GameState.h"
#include "Puzzle/CubeState.h"
#include "UI/UIElement.h"

namespace rollover {

// A playing-screen button that offers its command only between moves: dimmed and not clickable
// from the start of a drag or of a player animation until the move has ended, whenever play
// input is not live (PlayInputGate), and whenever Available says the active cube has no use
// for it. A button with hideWhenUnavailable set is not
// drawn at all then (and so lets the pointer through), not just dimmed.
class MoveAwareButton : public UIElement {
public:
    // Authored.
    bool hideWhenUnavailable = false;

protected:
    void Start() override;
    // Whether the command has something to do on the active cube now.
    virtual bool Available() const = 0;

private:
    void HandleOnGameStateEnter(GameState gameState);
    void HandleOnCubeStateEnter(CubeState cubeState);
    void UpdateAfterMove();
    void Unoffer();

    std::vector<engine::Subscription> moveSubscriptions_;
};

}  // namespace rollover
