#pragma once

#include <cstdint>
#include <string_view>

namespace rollover {

// The stored preferences; each is stored under its value's name.
enum class PlayerPrefKey : std::int32_t {
    LAST_CUBE,
    MUSIC_VOLUME,
    SFX_VOLUME,
    DIALOGUES,
    LANGUAGE,
    PRIVACY_POLICY_ACCEPTED,
    // Added later; read with defaults, so that files stored before them still load.
    BEST_MOVES,     // the fewest moves each solved cube took, as BestMoves writes them
    SWIPE_TO_ROLL,  // whether a one-finger swipe rolls (off by default)
    REDUCED_MOTION,  // whether large motions give way to short fades (off by default)
    TEXT_SCALE,      // the labels' size in percent: 100, 125 or 150 (ReadTextScale)
    HAPTICS,         // whether a phone buzzes on a hit and a pickup (on by default)
};

// The name the store keeps the preference under: its enumerator's name, as the scene files
// also write it (PlayerPrefKeyNames.h).
std::string_view StorageKey(PlayerPrefKey key);

}  // namespace rollover
