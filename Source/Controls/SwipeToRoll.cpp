/*
 * Turns a one-finger press and its release into a roll, polled on each update. The press stores
 * its position in start_, and the release measures the distance from there and hands a long enough
 * one to KeyboardPlay::RollToward. Whatever spoils the touch empties start_, so a later release
 * finds nothing to act on.
 */
#include "Controls/SwipeToRoll.h"

#include <algorithm>
#include <cmath>

#include "Controls/KeyboardPlay.h"
#include "Engine/Input/Input.h"
#include "Engine/Runtime/Platform.h"
#include "Flow/PlayInputGate.h"
#include "Flow/PlayerDataProvider.h"
#include "Puzzle/InputEvents.h"

namespace rollover {

bool SwipeToRoll::Enabled() {
    const PlayerDataProvider* preferences = PlayerDataProvider::TryGet();
    return preferences && preferences->Get<bool>(PlayerPrefKey::SWIPE_TO_ROLL, false);
}

void SwipeToRoll::Update(float /*deltaTime*/) {
    engine::Platform& platform = engine::Platform::Current();
    const engine::Input& input = platform.input();
    const InputEvents* events = InputEvents::TryGet();
    // A second finger, a drag of a tile or play input going out makes the touch no swipe.
    if (!Enabled() || !PlayInputGate::IsLive() || !events || events->TileMoveState().IsMoving() ||
        input.touchCount() > 1) {
        start_.reset();
        return;
    }
    // A press counted with no finger down leaves start_ empty, so it can't begin a swipe.
    if (input.GetMouseButtonDown()) {
        const bool oneFinger = input.touchCount() == 1;
        start_.reset();
        if (oneFinger && !platform.uiEvents().PointerOverWidget()) {
            start_ = input.mousePosition();
        }
        return;
    }
    if (!input.GetMouseButtonUp() || !start_) {
        return;
    }
    const engine::Float2 swipe = input.mousePosition() - *start_;
    start_.reset();
    const float shorterSide =
        static_cast<float>(std::min(platform.screenWidth(), platform.screenHeight()));
    // On a 1080 by 1920 screen the limit is 0.06 * 1080 = 64.8, so a swipe of length 60 is
    // dropped.
    if (std::sqrt(swipe.SqrLength()) < MIN_SWIPE * shorterSide) {
        return;
    }
    KeyboardPlay::RollToward(scene(), swipe);
}

}  // namespace rollover
