/*
 * Reduces raw 32-bit draws to a range by rejection and remainder.
 */
#include "Engine/Core/Random.h"

namespace rollover::engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, since the difference of two ints can overflow int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    // Rejection sampling keeps the draw uniform.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    std::uint32_t draw = 0;
    // For span 10, limit is 4294967290; the six draws from there up are redrawn, leaving every
    // remainder equally likely.
    do {
        draw = static_cast<std::uint32_t>(engine_());
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

}  // namespace rollover::engine
