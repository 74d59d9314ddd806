/*
 * Brackets a chain of steps: repeated starts just set the same flag again, so one end or
 * abandonment clears it.
 */
#include "Puzzle/PlayerEvents.h"

#include "Puzzle/InputEvents.h"

namespace rollover {

void PlayerEvents::AnimationStart() {
    SetInAnimation(true);
    OnAnimationStart.Raise();
}

void PlayerEvents::AnimationEnd() {
    SetInAnimation(false);
    OnAnimationEnd.Raise();
    InputEvents::Get().MoveEnd();
}

void PlayerEvents::AnimationAbandoned() {
    SetInAnimation(false);
}

}  // namespace rollover
