/*
 * Passes a click straight on to StartPlay, keeping no state here.
 */
#include "UI/PlayButton.h"

#include "Flow/PlayStart.h"

namespace rollover {

void PlayButton::HandleOnClick() {
    StartPlay();
}

}  // namespace rollover
