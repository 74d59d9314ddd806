#pragma once

#include "Engine/Data/FieldCodec.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover {

// The preference names as scene files write a sound player's or a binder's key.
ROLLOVER_ENUM_NAMES(PlayerPrefKey, LAST_CUBE, MUSIC_VOLUME, SFX_VOLUME, DIALOGUES, LANGUAGE,
                    PRIVACY_POLICY_ACCEPTED, BEST_MOVES, SWIPE_TO_ROLL,
                    REDUCED_MOTION, TEXT_SCALE, HAPTICS)

}  // namespace rollover
