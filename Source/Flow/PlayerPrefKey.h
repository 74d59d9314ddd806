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
};

constexpr std::string_view StorageKey(PlayerPrefKey key) {
    switch (key) {
        case PlayerPrefKey::LAST_CUBE:
            return "LAST_CUBE";
        case PlayerPrefKey::MUSIC_VOLUME:
            return "MUSIC_VOLUME";
        case PlayerPrefKey::SFX_VOLUME:
            return "SFX_VOLUME";
        case PlayerPrefKey::DIALOGUES:
            return "DIALOGUES";
        case PlayerPrefKey::LANGUAGE:
            return "LANGUAGE";
        case PlayerPrefKey::PRIVACY_POLICY_ACCEPTED:
            return "PRIVACY_POLICY_ACCEPTED";
        case PlayerPrefKey::BEST_MOVES:
            return "BEST_MOVES";
        case PlayerPrefKey::SWIPE_TO_ROLL:
            return "SWIPE_TO_ROLL";
    }
    return "";
}

}  // namespace rollover
