/*
 * Tells which tween shows a player's step, forwards or played back.
 */
#pragma once

#include <cstdint>

namespace rollover {

enum class PlayerAnimationType : std::int32_t {
    ROLL = 0,
    SLIDE = 1,
    DIE = 2,
};

}  // namespace rollover
