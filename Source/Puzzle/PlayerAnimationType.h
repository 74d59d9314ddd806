#pragma once

#include <cstdint>

#include "Puzzle/Model/StepKind.h"

namespace rollover {

// The animation of each kind of step the rules record, by the same values.
enum class PlayerAnimationType : std::int32_t {
    ROLL = static_cast<std::int32_t>(StepKind::Roll),
    SLIDE = static_cast<std::int32_t>(StepKind::Slide),
    DIE = static_cast<std::int32_t>(StepKind::Die),
};

constexpr StepKind StepKindOf(PlayerAnimationType type) {
    return static_cast<StepKind>(type);
}

}  // namespace rollover
