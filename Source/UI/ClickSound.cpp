#include "UI/ClickSound.h"

#include "Flow/SfxPlayer.h"

namespace rollover {

void ClickSound::Play() {
    SfxPlayer::Get().PlayButtonClick();
}

}  // namespace rollover
