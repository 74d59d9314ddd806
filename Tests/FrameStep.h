#pragma once

namespace rollover::testing {

// One frame at the game's 60 a second, the step the tests play the frame loop by.
inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace rollover::testing
