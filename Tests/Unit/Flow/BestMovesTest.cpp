/*
 * Checks the stored text of the best move counts and the rules for improving them. Parsing,
 * looking up and writing back are tested together over damaged and untidy texts; recording and the
 * par comparison are tested on their own.
 */
#include "Flow/BestMoves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rollover {
namespace {

struct StoredCase {
    const char* text;
    // Empty when 1-1 has no readable entry.
    std::optional<int> best11;  // what 1-1 reads as
    const char* rewritten;
};

class BestMovesReadTest : public ::testing::TestWithParam<StoredCase> {};

// A damaged text costs only its damaged entries; what is written back reads the same again.
TEST_P(BestMovesReadTest, ReadsWhatReadsAndDropsTheRest) {
    const StoredCase& c = GetParam();
    const BestMoves best = BestMoves::Parse(c.text);
    // Identifiers count from zero while the text counts from one, so (0, 0) is 1-1.
    EXPECT_EQ(best.Of(CubeIdentifier(0, 0)), c.best11);
    EXPECT_EQ(best.ToString(), c.rewritten);
    EXPECT_EQ(BestMoves::Parse(best.ToString()).ToString(), c.rewritten);
}

// Two entries for one cube merge into one, 12 and 9 leaving 9. Leading zeros and any kind of white
// space disappear on writing, and a number too large for an int drops its entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestMovesReadTest,
    ::testing::Values(StoredCase{"", std::nullopt, ""},
                      StoredCase{"1-1:12 1-2:7", 12, "1-1:12 1-2:7"},
                      StoredCase{"1-1:12 1-1:9", 9, "1-1:9"},
                      StoredCase{"1-1:x 1-2:7 junk 3-3: :4 1-4:-2 1-5:3z", std::nullopt, "1-2:7"},
                      StoredCase{"  01-01:5\t", 5, "1-1:5"},
                      StoredCase{"1-1:12\r\n1-2:7\v\f1-3:2\n", 12, "1-1:12 1-2:7 1-3:2"},
                      StoredCase{"1-1:99999999999999", std::nullopt, ""}));

TEST(BestMovesTest, KeepsOnlyABetterResult) {
    BestMoves best;
    const CubeIdentifier cube(2, 3);
    EXPECT_TRUE(best.Record(cube, 20));
    EXPECT_FALSE(best.Record(cube, 25));
    // Equalling the best is not an improvement, so it reports false as a worse result does.
    EXPECT_FALSE(best.Record(cube, 20));
    EXPECT_TRUE(best.Record(cube, 14));
    EXPECT_EQ(best.Of(cube), 14);
    EXPECT_EQ(best.Of(CubeIdentifier(0, 0)), std::nullopt);
}

TEST(BestMovesTest, InParOnlyWithAKnownParNotExceeded) {
    // An entry is the best count, then optionally a slash and the par: 5/5 just meets it, 6/5
    // misses it by one.
    const BestMoves best = BestMoves::Parse("1-1:5/5 1-2:6/5 1-3:4 1-4:3/5");
    EXPECT_TRUE(best.InPar(CubeIdentifier(0, 0)));
    EXPECT_FALSE(best.InPar(CubeIdentifier(0, 1)));
    EXPECT_FALSE(best.InPar(CubeIdentifier(0, 2))) << "no par stored";
    EXPECT_TRUE(best.InPar(CubeIdentifier(0, 3)));
    EXPECT_FALSE(best.InPar(CubeIdentifier(0, 4))) << "never solved";
}

}  // namespace
}  // namespace rollover
