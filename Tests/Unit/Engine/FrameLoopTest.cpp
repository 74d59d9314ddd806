/*
 * Runs a table of measured frame times through the clamp, which caps long frames at the maximum
 * and turns negative and NaN times into zero.
 */
#include "Engine/Runtime/FrameLoop.h"

#include <gtest/gtest.h>

#include <limits>

namespace rollover::engine {
namespace {

TEST(FrameLoop, ALongFrameAdvancesTheGameByTheMaximumOnly) {
    constexpr float max = FrameLoop::MAX_FRAME_TIME;
    const struct {
        float measured;
        float stepped;
    } cases[] = {
        {1.0f / 60.0f, 1.0f / 60.0f},
        {max, max},
        {3600.0f, max},  // a laptop waking after an hour
        {std::numeric_limits<float>::infinity(), max},
        {0.0f, 0.0f},
        {-0.5f, 0.0f},  // a clock set back
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        // The comparison is exact, so a time within the range must come back unchanged.
        EXPECT_EQ(FrameLoop::ClampFrameTime(c.measured), c.stepped) << c.measured;
    }
}

}  // namespace
}  // namespace rollover::engine
