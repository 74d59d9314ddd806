/*
 * Checks Int3 as a grid cell: exact integer arithmetic, an order and a hash for use in containers,
 * and rounding from Float3. Rounding takes most of the cases, because rotated directions carry
 * float error and have to land on exact grid directions again. The last test does this with real
 * rotations.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Math/Int3.h"
#include "Engine/Math/Rotation.h"

namespace rollover::engine {
namespace {

TEST(Int3, ArithmeticAndComparison) {
    const Int3 a{1, -2, 3};
    const Int3 b{4, 5, -6};
    EXPECT_EQ(a + b, (Int3{5, 3, -3}));
    EXPECT_EQ(a - b, (Int3{-3, -7, 9}));
    EXPECT_EQ(-a, (Int3{-1, 2, -3}));
    EXPECT_EQ(a * 3, (Int3{3, -6, 9}));
    EXPECT_EQ(2 * a, (Int3{2, -4, 6}));
    EXPECT_NE(a, b);
    EXPECT_EQ(Int3{}, Int3::Zero());
    EXPECT_EQ(Int3::Up() + Int3::Down(), Int3::Zero());
    EXPECT_EQ(a.SqrLength(), 14);
    EXPECT_FLOAT_EQ(a.Length(), std::sqrt(14.0f));
    EXPECT_EQ((Int3{0, 0, -1}).Length(), 1.0f);
    EXPECT_EQ(a.ToFloat3(), (Float3{1.0f, -2.0f, 3.0f}));
}

TEST(Int3, OrdersByXThenYThenZ) {
    // Two cells share x and y and differ only in z, so the last step of the comparison is needed
    // to place (0, 1, -5) before (0, 1, 5).
    std::vector<Int3> v = {{1, 0, 0}, {0, 2, 0}, {0, 1, 5}, {0, 1, -5}, {-1, 9, 9}};
    std::sort(v.begin(), v.end());
    const std::vector<Int3> expected = {{-1, 9, 9}, {0, 1, -5}, {0, 1, 5}, {0, 2, 0}, {1, 0, 0}};
    EXPECT_EQ(v, expected);
    EXPECT_TRUE((Int3{0, 0, 1}) < (Int3{0, 1, 0}));
    // std::sort needs a strict order, in which no element comes before its equal.
    EXPECT_FALSE((Int3{1, 1, 1}) < (Int3{1, 1, 1}));
}

// Seven values on each axis give 7·7·7 = 343 cells. A hash may collide and still be correct, but
// here distinct values are required over this range.
TEST(Int3, HashesEveryCellOfTheCubeApart) {
    std::unordered_set<Int3> cells;
    std::unordered_set<std::size_t> hashes;
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            for (int z = -3; z <= 3; ++z) {
                cells.insert({x, y, z});
                hashes.insert(std::hash<Int3>{}({x, y, z}));
            }
        }
    }
    EXPECT_EQ(cells.size(), 343u);
    EXPECT_EQ(hashes.size(), 343u);
    EXPECT_TRUE(cells.count({3, -3, 0}));
    EXPECT_FALSE(cells.count({4, 0, 0}));
}

struct Int3RoundCase {
    Float3 input;
    Int3 expected;
    // GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
    // Without it, it could fall back to a dump of bytes.
    friend void PrintTo(const Int3RoundCase& c, std::ostream* out) {
        *out << c.input << " -> " << c.expected;
    }
};

class Int3Round : public ::testing::TestWithParam<Int3RoundCase> {};

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values too large for int stop at
// INT_MAX or INT_MIN, and NaN becomes 0.
TEST_P(Int3Round, RoundsEachAxisHalfToEven) {
    EXPECT_EQ(Int3::Round(GetParam().input), GetParam().expected) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Int3Round,
    ::testing::Values(
        Int3RoundCase{{2.5f, 3.5f, -2.5f}, {2, 4, -2}},
        Int3RoundCase{{0.5f, -0.5f, 1.5f}, {0, 0, 2}},
        Int3RoundCase{{-3.5f, -1.5f, 4.5f}, {-4, -2, 4}},
        Int3RoundCase{{2.9999998f, -2.9999998f, 1e-7f}, {3, -3, 0}},
        Int3RoundCase{{std::nextafter(2.5f, 3.0f), std::nextafter(2.5f, 2.0f), -0.0f}, {3, 2, 0}},
        Int3RoundCase{{1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()},
                      {INT_MAX, INT_MIN, 0}},
        Int3RoundCase{{std::numeric_limits<float>::infinity(), 0.49999997f, -0.50000006f},
                      {INT_MAX, 0, -1}}));

TEST(Int3, RoundRemovesRotationErrorFromDirections) {
    // Rotated unit vectors carry float error; rounding gives the exact grid direction.
    const Float3 almost{5.9604645e-08f, 0.99999994f, -4.371139e-08f};
    // Truncation would turn 0.99999994 into 0 and lose the direction.
    EXPECT_EQ(Int3::Round(almost), Int3::Up());
    // Roll arrows: with the field turned 90° about z, the arrow (1, 0) shifts by (0, 1, 0).
    EXPECT_EQ(Int3::Round(Rotation::Euler(0, 0, 90) * Float3{1, 0, 0}), Int3::Up());
    // Player: the new direction over an edge is the rounded rotation of Down.
    EXPECT_EQ(Int3::Round(Rotation::Euler(270, 90, 0) * Float3::Down()), Int3::Right());
}

}  // namespace
}  // namespace rollover::engine
