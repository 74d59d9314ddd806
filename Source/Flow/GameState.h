#pragma once

#include <cstdint>

namespace rollover {

// Which screen or phase the user is in.
enum class GameState : std::int32_t {
    MENU = 0,
    SELECT_CUBE = 1,
    PREVIEW_CUBE = 2,
    PLAYING = 3,
    CUBE_TITLE = 4,
    DIALOGUE_INTRO = 5,
    DIALOGUE_OUTRO = 6,
    CREDITS = 7,
    SETTINGS = 8,
    SETTING_PLAYING = 9,
    HELP = 10,
    SELECT_LANGUAGE = 11,
    PRIVACY_POLICY = 12,
};

}  // namespace rollover
