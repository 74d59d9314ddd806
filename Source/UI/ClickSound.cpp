/*
 * Forwards a click to the effects player; without one the click stays silent.
 */
#include "UI/ClickSound.h"

#include "Flow/SfxPlayer.h"

namespace rollover {

void ClickSound::Play() {
    if (SfxPlayer* sfx = SfxPlayer::TryGet()) {
        sfx->PlayButtonClick();
    }
}

}  // namespace rollover
