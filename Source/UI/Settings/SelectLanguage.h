#pragma once

#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Flow/GameState.h"

namespace rollover {

// The first-start language screen. It is needed only until the first menu of a run, so it
// removes its own object once the game reaches MENU (at once when it starts there).
class SelectLanguage : public engine::Component {
protected:
    void Start() override;

private:
    void HandleOnState(GameState state);

    engine::Subscription state_;
};

}  // namespace rollover
