#pragma once

#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"

namespace rollover {

// Start and end of the player's animations, and whether one is running.
class PlayerEvents : public engine::Component, public engine::Service<PlayerEvents> {
public:
    static constexpr std::string_view kServiceName = "Player Events";

    engine::Event<> OnAnimationStart;
    engine::Event<> OnAnimationEnd;

    bool InAnimation() const { return inAnimation_; }

    // Once per step of a chain; the flag is set before the listeners run.
    void AnimationStart();
    // Once at the end of the chain: clears the flag, tells the animation listeners, then ends
    // the move through the input hub, so every OnAnimationEnd listener runs before OnMoveEnd.
    void AnimationEnd();
    // The player of an unfinished chain went with its cube: the flag clears, and no listener is
    // told, since no move ended.
    void AnimationAbandoned();

private:
    void SetInAnimation(bool value) { inAnimation_ = value; }

    bool inAnimation_ = false;
};

}  // namespace rollover
