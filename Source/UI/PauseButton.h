#pragma once

#include "Engine/Core/Subscription.h"
#include "UI/PlayGatedButton.h"

namespace rollover {

// The playing screen's way to the settings over play, a pause: offered only between moves, so
// that nothing of the cube is under way while the settings are shown and their Back finds play
// exactly as it was.
class PauseButton : public PlayGatedButton {
protected:
    void Start() override;

private:
    static void Pause();

    engine::Subscription click_;
};

}  // namespace rollover
