/*
 * Checks how a drawn cube net maps to cells in space: where the rows and columns of each face lie,
 * how its normal, right and down point, and how arrows turn with it. A fixture's fields are
 * compared with positions written out by hand. FieldPosition and FrameOf are then tested at other
 * sizes by walking from cell to cell and around the edges. Arrow letters go through the parser, on
 * text that ArrowCube builds. The tests share no state, only kFaces and FieldOf.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Math/Rotation.h"
#include "Puzzle/Layout/CubeNet.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::Int3;
using engine::Rotation;

// The walk test builds its whole cube from this list, so all six faces must be here: without one,
// steps around its edges would find no neighbour.
constexpr CubeFace kFaces[] = {CubeFace::Top,  CubeFace::Bottom, CubeFace::Front,
                               CubeFace::Back, CubeFace::Left,   CubeFace::Right};

// Searches by place in the drawing, while FieldAt searches by place in space, so the two can be
// checked against each other. The result refers into the layout, which must outlive it.
const FieldLayout& FieldOf(const CubeLayout& layout, CubeFace face, int row, int column) {
    for (const FieldLayout& field : layout.Fields()) {
        if (field.face == face && field.row == row && field.column == column) {
            return field;
        }
    }
    // A reference cannot be null, so a miss throws, which gtest reports as a failure of the test.
    throw std::out_of_range("no such field");
}

// The example of the format notes, field by field.
TEST(CubeNet, ExampleFieldsStandWhereTheNetPutsThem) {
    const CubeLayout layout = testing::LoadFixture("format-example.cube");
    ASSERT_EQ(layout.Size(), 3);
    // Six faces of 3 x 3 fields.
    ASSERT_EQ(layout.Fields().size(), 54u);

    // At size 3 a field has 2 or -2 on its normal's axis and -1 to 1 on the other two. On top,
    // columns grow with x and rows go towards -z, so row 2, column 1 is (0, 2, -1).
    struct Case {
        CubeFace face;
        int row, column;
        Int3 position, normal;
        TileKind tile;
    };
    const Case cases[] = {
        {CubeFace::Top, 0, 0, {-1, 2, 1}, {0, 1, 0}, TileKind::Solid},
        {CubeFace::Top, 1, 1, {0, 2, 0}, {0, 1, 0}, TileKind::Slippery},
        {CubeFace::Top, 2, 1, {0, 2, -1}, {0, 1, 0}, TileKind::Solid},  // the player
        {CubeFace::Front, 0, 1, {0, 1, -2}, {0, 0, -1}, TileKind::None},
        {CubeFace::Front, 1, 1, {0, 0, -2}, {0, 0, -1}, TileKind::Solid},  // the fragment
        {CubeFace::Bottom, 1, 1, {0, -2, 0}, {0, -1, 0}, TileKind::Arrow},
        {CubeFace::Bottom, 0, 2, {1, -2, -1}, {0, -1, 0}, TileKind::Solid},
        {CubeFace::Left, 1, 0, {-2, 0, 1}, {-1, 0, 0}, TileKind::Vanish},
        {CubeFace::Left, 0, 2, {-2, 1, -1}, {-1, 0, 0}, TileKind::Solid},
        {CubeFace::Right, 1, 1, {2, 0, 0}, {1, 0, 0}, TileKind::Solid},  // movable
        {CubeFace::Right, 2, 1, {2, -1, 0}, {1, 0, 0}, TileKind::None},
        {CubeFace::Right, 0, 2, {2, 1, 1}, {1, 0, 0}, TileKind::Solid},
        {CubeFace::Back, 1, 1, {0, 0, 2}, {0, 0, 1}, TileKind::Finish},
        {CubeFace::Back, 0, 0, {1, 1, 2}, {0, 0, 1}, TileKind::Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FaceName(c.face)) + " " + std::to_string(c.row) + "," +
                     std::to_string(c.column));
        const FieldLayout& field = FieldOf(layout, c.face, c.row, c.column);
        EXPECT_EQ(field.position, c.position);
        EXPECT_EQ(field.normal, c.normal);
        EXPECT_EQ(field.tile, c.tile);
        // Compares addresses: the lookup by position must give the very same field, not just an
        // equal one.
        EXPECT_EQ(layout.FieldAt(c.position), &field);
    }

    const FieldLayout& player = layout.Field(layout.PlayerField());
    EXPECT_EQ(player.position, (Int3{0, 2, -1}));
    EXPECT_EQ(FieldOf(layout, CubeFace::Front, 1, 1).fragment, FragmentKind::Normal);
    EXPECT_TRUE(FieldOf(layout, CubeFace::Right, 1, 1).movable);
    EXPECT_EQ(FieldOf(layout, CubeFace::Bottom, 1, 1).arrowDirection, (Int3{1, 0, 0}));
    // The middle of the cube holds no field, so the lookup gives null.
    EXPECT_EQ(layout.FieldAt({0, 0, 0}), nullptr);
    EXPECT_EQ(layout.FieldAt({0, 2, 2}), nullptr);  // an edge cell
    // Coordinates far outside the cube, negative ones included, must give null too instead of
    // wrapping onto some other field.
    EXPECT_EQ(layout.FieldAt({9, -40, 0}), nullptr);
}

// Part of the shape the movement relies on: every face is a square at its level, and every
// step in a face's plane lands either on the same face or, past the edge cell, on the
// neighbouring face whose normal is the step.
TEST(CubeNet, EveryStepLandsOnTheFaceOrAroundTheEdge) {
    // At size 1 each face is a single field, so every step in its plane goes around an edge; sizes
    // 3 and 5 also have steps that stay on the face.
    for (const int size : {1, 3, 5}) {
        SCOPED_TRACE("size " + std::to_string(size));
        std::vector<FieldLayout> fields;
        std::set<Int3> positions;
        for (const CubeFace face : kFaces) {
            for (int row = 0; row < size; ++row) {
                for (int column = 0; column < size; ++column) {
                    // Row and column are not filled in, since the checks below find fields by
                    // position alone.
                    FieldLayout field;
                    field.face = face;
                    field.position = FieldPosition(face, size, row, column);
                    field.normal = FrameOf(face).normal;
                    fields.push_back(field);
                    positions.insert(field.position);
                }
            }
        }
        // The set drops duplicates, so equal counts (6, 54 and 150 for the three sizes) show that
        // each field has a cell of its own.
        ASSERT_EQ(positions.size(), fields.size()) << "two fields share a position";
        const CubeLayout layout("net", size, fields);
        // Half the width plus one, as the cube is centred on the origin: 1, 2 and 3 for sizes 1, 3
        // and 5.
        const int level = (size - 1) / 2 + 1;
        for (const FieldLayout& field : layout.Fields()) {
            const Int3 n = field.normal;
            // The dot product with a unit normal picks the coordinate along it with its sign
            // turned outward: (0, -2, 0) on bottom gives 2.
            EXPECT_EQ(field.position.x * n.x + field.position.y * n.y + field.position.z * n.z,
                      level);
            for (const Int3 d : {Int3{1, 0, 0}, Int3{-1, 0, 0}, Int3{0, 1, 0}, Int3{0, -1, 0},
                                 Int3{0, 0, 1}, Int3{0, 0, -1}}) {
                // A step along the normal leaves the face's plane, so the rule does not cover it.
                if (d == n || d == -n) {
                    continue;
                }
                if (const FieldLayout* next = layout.FieldAt(field.position + d)) {
                    EXPECT_EQ(next->normal, n);
                } else {
                    // From (1, 2, 0) on top at size 3, the step (1, 0, 0) reaches the edge cell
                    // (2, 2, 0), which has no field. Going down against top's normal gives (2, 1,
                    // 0), on right, whose normal is the step.
                    const FieldLayout* around = layout.FieldAt(field.position + d - n);
                    // Must stop the test here, as the next line dereferences the pointer.
                    ASSERT_NE(around, nullptr) << field.position << " + " << d;
                    EXPECT_EQ(around->normal, d);
                }
            }
        }
    }
}

TEST(CubeNet, DrawingRowsAndColumnsFollowTheFacesRightAndDown) {
    for (const CubeFace face : kFaces) {
        const FaceFrame frame = FrameOf(face);
        // The difference of two neighbouring cells is the step between them, so the offset from
        // the centre cancels out.
        EXPECT_EQ(FieldPosition(face, 5, 1, 3) - FieldPosition(face, 5, 1, 2), frame.right);
        EXPECT_EQ(FieldPosition(face, 5, 3, 1) - FieldPosition(face, 5, 2, 1), frame.down);
        // The middle of a face lies straight along its normal, at level (5 - 1) / 2 + 1 = 3.
        EXPECT_EQ(FieldPosition(face, 5, 2, 2), frame.normal * 3);
    }
    // The net's seams: the last row of top borders the first row of front, the first row of
    // bottom the last row of front, left column of back the right column of right.
    EXPECT_EQ(FieldPosition(CubeFace::Top, 3, 2, 0) + Int3(0, 0, -1) + Int3(0, -1, 0),
              FieldPosition(CubeFace::Front, 3, 0, 0));
    // (1, -2, -1) goes through the edge cell (1, -2, -2) to (1, -1, -2).
    EXPECT_EQ(FieldPosition(CubeFace::Bottom, 3, 0, 2) + Int3(0, 0, -1) + Int3(0, 1, 0),
              FieldPosition(CubeFace::Front, 3, 2, 2));
    // (2, 0, 1) goes through the edge cell (2, 0, 2) to (1, 0, 2).
    EXPECT_EQ(FieldPosition(CubeFace::Right, 3, 1, 2) + Int3(0, 0, 1) + Int3(-1, 0, 0),
              FieldPosition(CubeFace::Back, 3, 1, 0));
}

// The roll arrows compare these angles exactly, so they must read back as authored.
TEST(CubeNet, FieldRotationsTurnUpOntoTheNormalAndReadBackExactly) {
    // Angles are in degrees, with the turn about x applied before the one about y: for left, 270
    // about x takes up to (0, 0, -1), then 90 about y takes that to (-1, 0, 0).
    const struct {
        CubeFace face;
        Float3 euler;
    } cases[] = {
        {CubeFace::Top, {0, 0, 0}},      {CubeFace::Bottom, {0, 0, 180}},
        {CubeFace::Front, {270, 0, 0}},  {CubeFace::Left, {270, 90, 0}},
        {CubeFace::Back, {270, 180, 0}}, {CubeFace::Right, {270, 270, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(FaceName(c.face)));
        const FaceFrame frame = FrameOf(c.face);
        EXPECT_EQ(frame.rotation, c.euler);
        const Rotation rotation = Rotation::Euler(frame.rotation);
        // Rounding removes the small float errors of the turned vector; the angles below get no
        // such tolerance.
        EXPECT_EQ(Int3::Round(rotation * Float3{0, 1, 0}), frame.normal);
        // Reading back -90 for 270 would be the same rotation, yet it must fail here.
        const Float3 back = rotation.EulerAngles();
        EXPECT_EQ(back.x, c.euler.x);
        EXPECT_EQ(back.y, c.euler.y);
        EXPECT_EQ(back.z, c.euler.z);
    }
}

// A cube with an arrow of the given letter in the middle of every face.
std::string ArrowCube(char arrow) {
    std::string text = "size 3\n";
    for (const CubeFace face : kFaces) {
        text += std::string(FaceName(face)) + "\n";
        // The player and the finish appear once, in opposite corners of top, which leaves its
        // middle free for the arrow.
        const bool top = face == CubeFace::Top;
        text += top ? "OP O O\n" : "O O O\n";
        text += std::string("O ") + arrow + " O\n";
        text += top ? "O O F\n" : "O O O\n";
    }
    return text;
}

TEST(CubeNet, ArrowsPointAlongTheDrawingAndTheirTilesLocalMinusX) {
    // The expected direction below comes from FrameOf, so a wrong frame could agree with itself.
    // These directions are written by hand to tie it to space: seen from outside, back's right is
    // -x, so '<' there points to +x.
    const struct {
        char letter;
        CubeFace face;
        Int3 direction;
    } spotChecks[] = {
        {'>', CubeFace::Front, {1, 0, 0}},  {'v', CubeFace::Front, {0, -1, 0}},
        {'v', CubeFace::Top, {0, 0, -1}},   {'^', CubeFace::Top, {0, 0, 1}},
        {'v', CubeFace::Bottom, {0, 0, 1}}, {'>', CubeFace::Left, {0, 0, -1}},
        {'>', CubeFace::Right, {0, 0, 1}},  {'<', CubeFace::Back, {1, 0, 0}},
        {'^', CubeFace::Back, {0, 1, 0}},
    };
    for (const char letter : {'>', '<', '^', 'v'}) {
        const CubeParseResult result = ParseCubeFile(ArrowCube(letter), "arrows.cube");
        // The message is evaluated only on failure, so front() is not called on an empty error
        // list.
        ASSERT_TRUE(result.Ok()) << result.errors.front().ToString();
        for (const CubeFace face : kFaces) {
            SCOPED_TRACE(std::string(1, letter) + " on " + std::string(FaceName(face)));
            const FieldLayout& field = FieldOf(*result.layout, face, 1, 1);
            ASSERT_EQ(field.tile, TileKind::Arrow);
            const FaceFrame frame = FrameOf(face);
            const Int3 expected = letter == '>'   ? frame.right
                                  : letter == '<' ? -frame.right
                                  : letter == 'v' ? frame.down
                                                  : -frame.down;
            EXPECT_EQ(field.arrowDirection, expected);
            // The tile's world rotation is its field's with the tile's own turn applied first.
            const Rotation tileWorld = field.Rotation() * field.TileLocalRotation();
            EXPECT_EQ(Int3::Round(tileWorld * Float3{-1, 0, 0}), field.arrowDirection);
            // The tile's own turn may only spin it about its up axis, so up must still land on the
            // normal.
            EXPECT_EQ(Int3::Round(tileWorld * Float3{0, 1, 0}), field.normal);
            // Nine of the 24 pairs of letter and face have an entry; the others rest on the frame
            // alone.
            for (const auto& check : spotChecks) {
                if (check.letter == letter && check.face == face) {
                    EXPECT_EQ(field.arrowDirection, check.direction);
                }
            }
        }
    }
}

}  // namespace
}  // namespace rollover
