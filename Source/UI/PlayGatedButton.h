#pragma once

#include <vector>

#include "Engine/Core/Subscription.h"
#include "UI/UIElement.h"

namespace rollover {

// A playing-screen button that leaves play (for the menu, say, by its targetState): offered only
// between moves, dimmed and not clickable whenever play input is not live (PlayInputGate) or a
// roll, a drag or a rewind is under way. So a cube fading in or out, or won, keeps the player in
// play until it is present or the next cube's title has come, and no move started in play ends
// (and perhaps wins) under another screen.
class PlayGatedButton : public UIElement {
protected:
    void Start() override;
    void Update(float deltaTime) override;
    // Asked again at the click: a key may have started a roll since the last frame.
    bool MaySwitchState() const override { return Offered(); }

    // Play input live and no move under way.
    static bool Offered();

private:
    void Refresh();

    std::vector<engine::Subscription> gateSubscriptions_;
};

}  // namespace rollover
