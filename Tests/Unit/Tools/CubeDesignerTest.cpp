#include "Tools/CubeDesigner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Puzzle/Layout/CubeFileParser.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

// The designer writes what it draws: the text reads back as the same cube, on small and large
// cubes with every kind of token.
TEST(CubeDesigner, ADrawingReadsBackAsTheCubeItWasMadeOf) {
    for (const char* fixture : {"format-example.cube", "largest.cube", "hole-irreversible.cube"}) {
        SCOPED_TRACE(fixture);
        const CubeLayout layout = testing::LoadFixture(fixture);
        const CubeDrawing drawing = CubeDrawing::Of(layout);
        const CubeParseResult read = ParseCubeFile(drawing.Text("the idea"), "drawn");
        ASSERT_TRUE(read.Ok()) << read.errors.front().ToString();
        EXPECT_EQ(CubeDrawing::Of(*read.layout).tokens, drawing.tokens);
        ASSERT_EQ(read.layout->Fields().size(), layout.Fields().size());
        for (std::size_t i = 0; i < layout.Fields().size(); ++i) {
            const FieldLayout& a = layout.Fields()[i];
            const FieldLayout& b = read.layout->Fields()[i];
            EXPECT_EQ(a.position, b.position);
            EXPECT_EQ(a.tile, b.tile);
            EXPECT_EQ(a.arrowDirection, b.arrowDirection);
            EXPECT_EQ(a.fragment, b.fragment);
            EXPECT_EQ(a.movable, b.movable);
            EXPECT_EQ(a.player, b.player);
        }
    }
}

// Seeded and deterministic; it lays only the tiles and items the brief allows, keeps one
// player and one finish, and ends no further from the rules than it began.
TEST(CubeDesigner, ImprovesACubeWithinWhatTheBriefAllows) {
    const CubeDrawing start = CubeDrawing::Of(testing::LoadFixture("vanish-reenter.cube"));
    DesignBrief brief;
    brief.world = 3;
    brief.cube = 2;
    brief.tiles = "O.x";
    brief.modifiers = "*";
    brief.iterations = 60;
    std::ostringstream log;
    const DesignOutcome first = DesignCube(start, brief, log);
    const DesignOutcome again = DesignCube(start, brief, log);
    EXPECT_EQ(first.drawing.tokens, again.drawing.tokens);
    EXPECT_EQ(first.score, again.score);

    brief.iterations = 0;
    const DesignOutcome unchanged = DesignCube(start, brief, log);
    EXPECT_EQ(unchanged.drawing.tokens, start.tokens);
    EXPECT_LE(first.score, unchanged.score);

    int players = 0;
    int finishes = 0;
    for (const std::string& token : first.drawing.tokens) {
        EXPECT_NE(std::string("O.xF").find(token[0]), std::string::npos) << token;
        EXPECT_EQ(token.find_first_not_of("O.xF*P"), std::string::npos) << token;
        players += token.find('P') != std::string::npos ? 1 : 0;
        finishes += token[0] == 'F' ? 1 : 0;
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace rollover
