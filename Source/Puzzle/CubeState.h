#pragma once

#include <cstdint>

namespace rollover {

// Where the active cube is in its life on screen.
enum class CubeState : std::int32_t {
    ABSENT = 0,
    FADE_IN = 1,
    PRESENT = 2,
    FADE_OUT = 3,
};

}  // namespace rollover
