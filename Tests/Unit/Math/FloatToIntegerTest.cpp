/*
 * Checks that TruncateToInteger drops the fraction towards zero and returns no value when the
 * result would not fit the integer type. The cases sit on both sides of each limit, since
 * converting an out-of-range float directly is undefined behaviour in C++.
 */
#include "Engine/Math/FloatToInteger.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>

namespace rollover::engine {
namespace {

TEST(FloatToInteger, TruncatesWhatFitsAndRefusesTheRest) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        std::optional<int> expected;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {2147483648.0, std::nullopt},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-2147483649.0, std::nullopt},
        {1e30, std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncateToInteger<int>(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(TruncateToInteger<std::uint32_t>(4294967295.5), 4294967295u);
    EXPECT_EQ(TruncateToInteger<std::uint32_t>(4294967296.0), std::nullopt);
    // The range applies after truncation: -0.5 becomes 0 and fits, while -1.0 does not.
    EXPECT_EQ(TruncateToInteger<std::uint32_t>(-0.5), 0u);
    EXPECT_EQ(TruncateToInteger<std::uint32_t>(-1.0), std::nullopt);
    // Doubles just below 2^63 are 1024 apart, so this literal rounds up to one past the largest
    // int64. The lower limit on the next line is exact.
    EXPECT_EQ(TruncateToInteger<std::int64_t>(9223372036854775807.0), std::nullopt);  // 2^63
    EXPECT_EQ(TruncateToInteger<std::int64_t>(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(TruncateToInteger<std::uint8_t>(255.9f), 255);
    EXPECT_EQ(TruncateToInteger<std::uint8_t>(256.0f), std::nullopt);
}

}  // namespace
}  // namespace rollover::engine
