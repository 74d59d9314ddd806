#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"

namespace rollover {

// The menu's play button: leaves the menu for the first cube's intro while it is still to be
// shown, else for the active cube's help video when it has one, else for play.
class PlayButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

protected:
    void Start() override;

private:
    void HandleOnClick();

    engine::Subscription click_;
};

}  // namespace rollover
