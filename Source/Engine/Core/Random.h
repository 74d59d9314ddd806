#pragma once

#include <cstdint>
#include <random>

namespace rollover::engine {

// The one source of randomness. Seedable, and the same on every standard library (the
// distributions of <random> are not), so that a seed replays exactly everywhere.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

private:
    std::mt19937 engine_;
};

}  // namespace rollover::engine
