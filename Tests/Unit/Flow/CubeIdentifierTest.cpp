/*
 * Checks the value type that names a cube by a world index and a cube index, both counted from 0,
 * while its text code counts both from 1. The tests build identifiers from an index pair, a global
 * index or a code, then compare the indices, the code, the order, the hash and the successor.
 * Neither index is limited on construction, so many rows use negative or huge values to pin down
 * what the arithmetic does there. Only the step to the next cube and the test for the last one
 * know the layout of nine worlds of five cubes.
 */
#include "Flow/CubeIdentifier.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <stdexcept>
#include <string>

namespace rollover {
namespace {

void ExpectIndices(const CubeIdentifier& identifier, int worldIndex, int cubeIndex) {
    EXPECT_EQ(identifier.WorldIndex(), worldIndex);
    EXPECT_EQ(identifier.CubeIndex(), cubeIndex);
}

TEST(CubeIdentifierTest, WorldAndCubeAreStoredAsGiven) {
    CubeIdentifier identifier(-3, 12);
    ExpectIndices(identifier, -3, 12);
    identifier.SetWorldIndex(2);
    identifier.SetCubeIndex(-7);
    ExpectIndices(identifier, 2, -7);
}

struct GlobalIndexCase {
    int globalIndex;
    int worldIndex;
    int cubeIndex;
    const char* code;
};

// The world is index / 5 and the cube index % 5, both rounding as C++ does: 7 gives (1, 2), code
// 2-3, and -6 gives (-1, -1), code 0-0. There is no upper limit, so 45 names a tenth world.
TEST(CubeIdentifierTest, GlobalIndexCountsFiveCubesPerWorldTruncatingTowardsZero) {
    const GlobalIndexCase cases[] = {
        {0, 0, 0, "1-1"},  {4, 0, 4, "1-5"},   {5, 1, 0, "2-1"},   {7, 1, 2, "2-3"},
        {44, 8, 4, "9-5"}, {45, 9, 0, "10-1"}, {-1, 0, -1, "1-0"}, {-6, -1, -1, "0-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.globalIndex);
        const CubeIdentifier identifier(c.globalIndex);
        ExpectIndices(identifier, c.worldIndex, c.cubeIndex);
        EXPECT_EQ(identifier.ToString(), c.code);
    }
}

struct ParseCase {
    const char* code;
    int worldIndex;
    int cubeIndex;
};

// Each run of ASCII digits is one number, and 1 is subtracted from it: "12-3" becomes (11, 2). Any
// other bytes merely separate runs, so neither the dash nor its position matters.
TEST(CubeIdentifierTest, ParsingReadsTheTwoDigitRunsAndIgnoresEverythingElse) {
    const ParseCase cases[] = {
        {"1-1", 0, 0},
        {"8-5", 7, 4},
        {"01-01", 0, 0},
        {"world 1 cube 1", 0, 0},
        {"12-3", 11, 2},
        {"0-0", -1, -1},
        {"-1--1", 0, 0},  // minus signs are not part of a number
        {"2147483647-1", INT_MAX - 1, 0},
        // Digits of other scripts are not digits: only the ASCII runs count.
        {"1\xD9\xA2-3", 0, 2},       // Arabic-Indic two after the 1
        {"\xEF\xBC\x95 4-6", 3, 5},  // fullwidth five in front
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ExpectIndices(CubeIdentifier(std::string_view(c.code)), c.worldIndex, c.cubeIndex);
    }
}

// Holds for codes without leading zeros or extra text. "01-01" parses too, but is written back as
// "1-1".
TEST(CubeIdentifierTest, CanonicalCodesSurviveARoundTrip) {
    for (const char* code : {"1-1", "8-5", "9-5", "12-3", "0-0"}) {
        EXPECT_EQ(CubeIdentifier(std::string_view(code)).ToString(), code);
    }
}

TEST(CubeIdentifierTest, TextWithoutExactlyTwoDigitRunsIsAnInvalidSave) {
    const char* const codes[] = {
        "1-2-3",
        "12",
        "",
        "-",
        "world cube",
        "\xEF\xBC\x91-\xEF\xBC\x91",  // fullwidth 1-1
        "99999999999-1-1",            // the count is checked before any number is read
    };
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        // Caught by hand instead of with EXPECT_THROW, because the message is checked as well.
        try {
            CubeIdentifier identifier{std::string_view(code)};
            ADD_FAILURE() << "parsed as " << identifier.ToString();
        } catch (const InvalidSaveException& error) {
            EXPECT_STREQ(error.what(), "Invalid save!");
        }
    }
}

// These have the required two runs, so the failure is one of range and not InvalidSaveException. A
// caller that wants to survive any bad text has to handle both types.
TEST(CubeIdentifierTest, ANumberTooLargeForAnIntFailsWithARangeError) {
    for (const char* code : {"2147483648-1", "1-99999999999999999999"}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(CubeIdentifier{std::string_view(code)}, std::out_of_range);
    }
}

// The 1 added for the code wraps: INT_MAX becomes -2147483648 and INT_MIN becomes -2147483647. The
// double dash is the separator followed by a minus sign.
TEST(CubeIdentifierTest, ToStringWrapsAtTheEndOfTheIntRange) {
    EXPECT_EQ(CubeIdentifier(INT_MAX, INT_MIN).ToString(), "-2147483648--2147483647");
}

// The false cases include the last cube of other worlds, a world past the end, and (4, 8), which
// has the right numbers in the wrong places.
TEST(CubeIdentifierTest, OnlyTheLastCubeOfTheLastWorldIsLast) {
    EXPECT_TRUE(CubeIdentifier(8, 4).IsLast());
    for (const auto& other : {CubeIdentifier(7, 4), CubeIdentifier(8, 3), CubeIdentifier(0, 4),
                              CubeIdentifier(9, 0), CubeIdentifier(4, 8)}) {
        EXPECT_FALSE(other.IsLast()) << other.ToString();
    }
}

struct OrderCase {
    CubeIdentifier left;
    CubeIdentifier right;
    int order;  // -1: left comes first, 0: same cube, 1: right comes first
};

TEST(CubeIdentifierTest, OperatorsFollowReadingOrder) {
    const OrderCase cases[] = {
        {CubeIdentifier(1, 0), CubeIdentifier(0, 4), 1},    // 2-1 > 1-5
        {CubeIdentifier(0, 2), CubeIdentifier(0, 3), -1},   // 1-3 < 1-4
        {CubeIdentifier(0, 2), CubeIdentifier(0, 2), 0},    // 1-3 and 1-3
        {CubeIdentifier(0, 99), CubeIdentifier(1, 0), -1},  // the world decides first
        {CubeIdentifier(-1, 3), CubeIdentifier(0, -5), -1},
    };
    // All six operators are checked against the one expected order, so they cannot disagree with
    // each other for these pairs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left.ToString() + " vs " + c.right.ToString());
        EXPECT_EQ(c.left == c.right, c.order == 0);
        EXPECT_EQ(c.left != c.right, c.order != 0);
        EXPECT_EQ(c.left > c.right, c.order > 0);
        EXPECT_EQ(c.left < c.right, c.order < 0);
        EXPECT_EQ(c.left >= c.right, c.order >= 0);
        EXPECT_EQ(c.left <= c.right, c.order <= 0);
    }
}

// An empty any, a text that would parse to the same cube and a plain int all compare unequal:
// there is no conversion, and a foreign type does not throw.
TEST(CubeIdentifierTest, EqualsAcceptsOnlyAnIdentifierWithTheSameFields) {
    const CubeIdentifier identifier(2, 3);
    EXPECT_TRUE(identifier.Equals(std::any(CubeIdentifier(2, 3))));
    EXPECT_FALSE(identifier.Equals(std::any(CubeIdentifier(3, 2))));
    EXPECT_FALSE(identifier.Equals(std::any()));
    EXPECT_FALSE(identifier.Equals(std::any(std::string("3-4"))));
    EXPECT_FALSE(identifier.Equals(std::any(17)));
}

struct HashCase {
    int worldIndex;
    int cubeIndex;
    std::int32_t hash;
};

// The values are fixed numbers modulo 2^32. One world more adds 1, and one cube more adds
// 2773833001, as the first three rows show. The rows with extreme and negative indices need
// wrapping arithmetic, since a signed overflow would be undefined in C++.
TEST(CubeIdentifierTest, HashCodeIsTheWrappingFormula) {
    const HashCase cases[] = {
        {0, 0, -2045063147},
        {0, 1, 728769854},
        {1, 0, -2045063146},
        {8, 4, 460334273},
        {INT_MIN, INT_MAX, -523928852},
        {-1, -1, -523928853},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CubeIdentifier(c.worldIndex, c.cubeIndex).ToString());
        EXPECT_EQ(CubeIdentifier(c.worldIndex, c.cubeIndex).GetHashCode(), c.hash);
    }
    EXPECT_EQ(CubeIdentifier(std::string_view("3-4")).GetHashCode(),
              CubeIdentifier(2, 3).GetHashCode());
}

struct NextCase {
    CubeIdentifier start;
    CubeIdentifier next;
    bool nextWorld;
    bool overflow;
};

TEST(CubeIdentifierTest, NextStepsAcrossWorldsAndWrapsAfterTheLast) {
    // A cube index of 4 or more moves to the first cube of the next world, and a world past the
    // ninth goes back to (0, 0) with both flags set. In the final row the world wraps to INT_MIN,
    // which is not past the ninth, so overflow stays false.
    const NextCase cases[] = {
        {CubeIdentifier(0, 3), CubeIdentifier(0, 4), false, false},  // 1-4 -> 1-5
        {CubeIdentifier(0, 4), CubeIdentifier(1, 0), true, false},   // 1-5 -> 2-1
        {CubeIdentifier(2, 4), CubeIdentifier(3, 0), true, false},   // 3-5 -> 4-1
        {CubeIdentifier(8, 4), CubeIdentifier(0, 0), true, true},    // 9-5 -> 1-1
        {CubeIdentifier(0, -3), CubeIdentifier(0, -2), false, false},
        {CubeIdentifier(12, 9), CubeIdentifier(0, 0), true, true},  // past the end wraps too
        {CubeIdentifier(INT_MAX, 4), CubeIdentifier(INT_MIN, 0), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.ToString());
        CubeIdentifier identifier = c.start;
        bool nextWorld = true;  // stale values from an earlier call must be cleared
        bool overflow = true;
        identifier.Next(nextWorld, overflow);
        EXPECT_EQ(identifier, c.next) << identifier.ToString();
        EXPECT_EQ(nextWorld, c.nextWorld);
        EXPECT_EQ(overflow, c.overflow);
    }
}

}  // namespace
}  // namespace rollover
