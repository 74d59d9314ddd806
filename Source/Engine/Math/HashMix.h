#pragma once

#include <cstdint>

namespace rollover::engine {

// Folds one more value into a running hash. Cheap enough for the solver's inner loop; the
// multiply spreads the value's bits upwards and the shift brings the high ones back down, so
// that the low bits a bucket index takes depend on every part folded in.
constexpr std::uint64_t HashCombine(std::uint64_t hash, std::uint64_t value) {
    hash = (hash ^ value) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

// Makes every bit of the result depend on every bit of `hash` (the splitmix64 finaliser): for
// tables that take their slot from the low bits and a tag from the high ones.
constexpr std::uint64_t HashFinish(std::uint64_t hash) {
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 31);
}

}  // namespace rollover::engine
