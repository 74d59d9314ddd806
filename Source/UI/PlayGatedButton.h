#pragma once

#include <vector>

#include "Engine/Core/Subscription.h"
#include "UI/UIElement.h"

namespace rollover {

// A playing-screen button that leaves play (for the menu, say, by its targetState): dimmed and
// not clickable whenever play input is not live (PlayInputGate), so that a cube fading in or out,
// or won, keeps the player in play until it is present or the next cube's title has come.
class PlayGatedButton : public UIElement {
protected:
    void Start() override;

private:
    void Refresh();

    std::vector<engine::Subscription> gateSubscriptions_;
};

}  // namespace rollover
