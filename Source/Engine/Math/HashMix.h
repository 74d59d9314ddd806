#pragma once

#include <cstdint>

namespace rollover::engine {

// Folds one more value into a running hash: one multiply, cheap enough for the solver's inner
// loop. It spreads bits only upwards, so a table that takes its slot from the low bits runs
// the result through HashFinish first; tables of a prime size (the standard library's) need not.
constexpr std::uint64_t HashCombine(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 0x9E3779B97F4A7C15ull;
}

// Makes every bit of the result depend on every bit of `hash` (the splitmix64 finaliser): for
// tables that take their slot from the low bits and a tag from the high ones.
constexpr std::uint64_t HashFinish(std::uint64_t hash) {
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 31);
}

}  // namespace rollover::engine
