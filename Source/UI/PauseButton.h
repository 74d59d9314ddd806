#pragma once

#include "Engine/Core/Subscription.h"
#include "UI/UIElement.h"

namespace rollover {

// The playing screen's way to the settings over play, a pause: offered only between moves
// (dimmed while a roll, a drag or a rewind runs), so that nothing of the cube is under way
// while the settings are shown and their Back finds play exactly as it was.
class PauseButton : public UIElement {
protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    static bool BetweenMoves();
    static void Pause();

    engine::Subscription click_;
};

}  // namespace rollover
