/*
 * Tests the two text-to-number parsers with accepted and refused inputs; a refusal comes back as
 * an empty optional, and stray characters around the number are a reason to refuse.
 */
#include "Engine/Core/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace rollover::engine {
namespace {

TEST(NumberText, WholeNumbersAreReadWholeAndMustFit) {
    EXPECT_EQ(ParseWholeNumber<std::uint32_t>("0"), 0u);
    EXPECT_EQ(ParseWholeNumber<std::uint32_t>("4294967295"), 4294967295u);
    // 1099511627776 is 2^40, whose low 32 bits are all zero, so a parser that merely truncated it
    // would return 0.
    for (const char* refused : {"", "-1", "4294967296", "1099511627776", "2^40", "1e3", " 1", "1 ",
                                "+1", "0x10", "12x"}) {
        EXPECT_EQ(ParseWholeNumber<std::uint32_t>(refused), std::nullopt) << refused;
    }
    EXPECT_EQ(ParseWholeNumber<long>("-5"), -5);
    EXPECT_EQ(ParseWholeNumber<long>("99999999999999999999"), std::nullopt);
}

TEST(NumberText, FiniteNumbersMustBeDecimalAndWithinTheirRange) {
    EXPECT_EQ(ParseFiniteNumber("0.5", 0.0001, 1.0), 0.5);
    EXPECT_EQ(ParseFiniteNumber("1e-3", 0.0001, 1.0), 0.001);
    EXPECT_EQ(ParseFiniteNumber("1", 0.0001, 1.0), 1.0);
    // 1e-30 is well formed but lies below the minimum of 0.0001; 1e999 is too large and 1e-400 too
    // small for a double.
    for (const char* refused : {"", "inf", "-inf", "nan", "infinity", "0x1p-3", "1e-30", "0",
                                "-0.5", "1.5", "1e999", "1e-400", "0.5s", " 0.5", "."}) {
        EXPECT_EQ(ParseFiniteNumber(refused, 0.0001, 1.0), std::nullopt) << refused;
    }
}

}  // namespace
}  // namespace rollover::engine
