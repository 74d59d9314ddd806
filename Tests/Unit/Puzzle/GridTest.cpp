// The grid's index formula and bounds, and how grid entities take their cell.

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "Engine/Math/Rotation.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Grid.h"
#include "Puzzle/GridEntity.h"
#include "Unit/Puzzle/PuzzleTestScene.h"

namespace rollover::testing {
namespace {

using engine::Float3;
using engine::Int3;

// Fields are made at a position without starting a scene frame, as entities take their cell
// without one.
class GridTest : public ::testing::Test {
protected:
    CubeField& FieldAt(const Float3& position) {
        return world.Object("Field", position).AddComponent<CubeField>();
    }

    PuzzleTestScene world;
    // Seven cells along each axis, so coordinates run from -3 to 3 and there are 7 x 7 x 7 = 343
    // cells.
    Grid<CubeField> grid{7};
};

// The index is (x + 3) + 7(y + 3) + 49(z + 3). The centre gives 3 + 21 + 147 = 171, the last
// corner 6 + 42 + 294 = 342.
TEST_F(GridTest, IndexRunsThroughXFirstThenYThenZ) {
    struct Case {
        Int3 position;
        std::size_t index;
    };
    for (const Case& c : {Case{{-3, -3, -3}, 0}, Case{{-2, -3, -3}, 1}, Case{{-3, -2, -3}, 7},
                          Case{{-3, -3, -2}, 49}, Case{{0, 0, 0}, 171}, Case{{3, 3, 3}, 342}}) {
        CubeField& field = FieldAt(c.position.ToFloat3());
        grid.Insert(field);
        EXPECT_EQ(grid.items().at(c.index).Get(), &field) << c.position;
        EXPECT_EQ(grid.GetItem(c.position), &field);
    }
    EXPECT_EQ(grid.items().size(), 343u);
}

// Each axis needs its own check, as the index alone can look valid: (4, 0, 0) gives 7 + 21 + 147 =
// 175, which is the cell of (-3, 1, 0).
TEST_F(GridTest, InsertOutsideTheGridFailsWithTheIndexFailureInside) {
    for (const Int3 outside : {Int3{4, 0, 0}, Int3{0, 0, -4}, Int3{0, 4, 0}, Int3{-4, 3, 3}}) {
        CubeField& field = FieldAt(outside.ToFloat3());
        try {
            grid.Insert(field);
            ADD_FAILURE() << outside << " was inserted";
        } catch (const GridItemOutOfBoundsException& failure) {
            EXPECT_STREQ(failure.what(), "Grid size is too small to insert this item!");
            // The outer exception carries the original one as an exception_ptr, and rethrowing it
            // is the way to see its type.
            EXPECT_THROW(std::rethrow_exception(failure.InnerException()), std::out_of_range);
        }
    }
}

TEST_F(GridTest, LookupsOutsideTheGridOrInEmptyCellsFindNothing) {
    grid.Insert(FieldAt({0, 0, 0}));
    EXPECT_EQ(grid.GetItem({1, 0, 0}), nullptr);
    // The extreme values guard the arithmetic: adding 3 to 2147483647 overflows an int, so the
    // bounds must hold without relying on that sum.
    for (const Int3 outside : {Int3{4, 0, 0}, Int3{-4, 0, 0}, Int3{0, 0, 7}, Int3{-1000000, 0, 0},
                               Int3{2147483647, -2147483647, 0}}) {
        EXPECT_EQ(grid.GetItem(outside), nullptr) << outside;
    }
}

TEST_F(GridTest, TheLaterOfTwoFieldsAtOnePositionWins) {
    CubeField& first = FieldAt({1, 2, 3});
    CubeField& second = FieldAt({1, 2, 3});
    grid.Insert(first);
    grid.Insert(second);
    EXPECT_EQ(grid.GetItem({1, 2, 3}), &second);
}

// Insert accepts the base type, so the mismatch shows only at run time, as a failed cast.
TEST_F(GridTest, OnlyEntitiesOfTheGridsKindGoIn) {
    GridEntity& plain = world.Object("Plain").AddComponent<GridEntity>();
    EXPECT_THROW(grid.Insert(plain), std::bad_cast);
}

// Halves go to the even neighbour: 2.5 and 1.5 both become 2, and -2.5 becomes -2, where
// std::round would give 3, 2 and -3.
TEST_F(GridTest, EntitySnapsToItsCellRoundingHalvesToEven) {
    struct Case {
        float x;
        int cell;
    };
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{1.5f, 2},
                          Case{0.49f, 0}, Case{-0.51f, -1}}) {
        GridEntity& entity = world.Object("Entity", {c.x, 0.25f, -1.0f}).AddComponent<GridEntity>();
        EXPECT_EQ(entity.Position(), Int3(c.cell, 0, -1)) << c.x;
        EXPECT_EQ(entity.transform().position(), Float3(static_cast<float>(c.cell), 0, -1));
    }
}

TEST_F(GridTest, EntityBelowAParentSnapsInWorldSpaceAndTakesItsUpAsNormal) {
    engine::GameObject& parent = world.Object("Parent", {0.5f, 0.0f, 0.0f});
    engine::GameObject& child = world.Object("Child", {}, &parent);
    // World x is 0.5 + 2.0 = 2.5, which snaps to 2 and leaves a local x of 1.5. Rounding the local
    // value would have kept 2.0.
    child.transform().SetLocalPosition({2.0f, 3.0f, 0.0f});
    // Turning by 270 degrees about x takes up, (0, 1, 0), to (0, 0, -1), which is Back.
    child.transform().SetRotation(engine::Rotation::Euler(270, 0, 0));  // a front-face field
    GridEntity& entity = child.AddComponent<GridEntity>();
    EXPECT_EQ(entity.Position(), Int3(2, 3, 0));
    EXPECT_EQ(child.transform().localPosition(), Float3(1.5f, 3.0f, 0.0f));
    EXPECT_TRUE(ApproxEqual(entity.Normal(), Float3::Back()));
}

TEST_F(GridTest, AdjacentMeansTheSameCellOrOneStepAlongOneAxis) {
    GridEntity& centre = world.Object("Centre").AddComponent<GridEntity>();
    struct Case {
        Float3 other;
        bool adjacent;
    };
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{1, 0, 0}, true}, Case{{0, -1, 0}, true},
                          Case{{0, 0, 1}, true}, Case{{1, 1, 0}, false}, Case{{2, 0, 0}, false},
                          Case{{1, 1, 1}, false}}) {
        GridEntity& other = world.Object("Other", c.other).AddComponent<GridEntity>();
        EXPECT_EQ(centre.IsAdjacent(other), c.adjacent) << c.other;
        // Asked from both sides, as the relation must be symmetric.
        EXPECT_EQ(other.IsAdjacent(centre), c.adjacent) << c.other;
    }
}

}  // namespace
}  // namespace rollover::testing
