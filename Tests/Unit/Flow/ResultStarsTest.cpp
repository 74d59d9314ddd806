#include "Flow/ResultStars.h"

#include <gtest/gtest.h>

namespace rollover {
namespace {

TEST(ResultStarsTest, InParWithinTheMarginAndBeyond) {
    const struct {
        int moves, par, stars;
    } cases[] = {
        {5, 5, 3},  // in par
        {4, 5, 3},  // fewer than the solver found cannot happen, and still counts as par
        {6, 5, 2},  // a small cube's margin is two
        {7, 5, 2},   {8, 5, 1},   {15, 12, 2},  // a quarter of 12
        {16, 12, 1}, {26, 21, 2},               // a quarter of 21, rounded up: 6
        {27, 21, 2}, {28, 21, 1}, {9, 0, 1},    // no par known: solved is all there is to say
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ResultStars::For(each.moves, each.par), each.stars)
            << each.moves << " moves against par " << each.par;
    }
}

}  // namespace
}  // namespace rollover
