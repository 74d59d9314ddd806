/*
 * Analyses fixture cubes and checks the figures that come out: par, counts of each mechanic, what
 * the solution uses, knockouts, the verdict on each tile and the random player's luck. Expected
 * values are either known for a fixture or worked out a second way, by analysing or solving the
 * cube again with a mechanic or a tile made plain. Passing randomWalks = 0 leaves out the random
 * player where its results are not looked at.
 */
#include "Tools/CubeAnalysis.h"

#include <gtest/gtest.h>

#include "Puzzle/Model/Solver.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

TEST(CubeAnalysis, MakingAKindPlainLeavesNoneOfItAndTouchesNothingElse) {
    const CubeLayout layout = testing::LoadFixture("format-example.cube");
    const CubeAnalysis before = AnalyzeCube(layout, {.randomWalks = 0});
    for (const Mechanic mechanic : {Mechanic::Slippery, Mechanic::Vanish, Mechanic::Arrow,
                                    Mechanic::Movable, Mechanic::Fragment}) {
        SCOPED_TRACE(MechanicName(mechanic));
        // The fixture has to hold every kind in the list, or removing it would prove nothing.
        ASSERT_GT(before.Count(mechanic), 0);
        const CubeLayout plain = WithoutMechanic(layout, mechanic);
        const CubeAnalysis after = AnalyzeCube(plain, {.randomWalks = 0});
        EXPECT_EQ(after.Count(mechanic), 0);
        EXPECT_EQ(after.holes, before.holes);
        // These three are kinds of tile, so making them plain adds to the solid tiles: 20 solid
        // and 5 slippery ones become 25. A movable or a fragment lies on a tile, and taking it
        // away leaves the number of solid tiles as it was.
        const bool becomesFloor = mechanic == Mechanic::Slippery || mechanic == Mechanic::Vanish ||
                                  mechanic == Mechanic::Arrow;
        EXPECT_EQ(after.solidTiles,
                  before.solidTiles + (becomesFloor ? before.Count(mechanic) : 0));
        for (std::size_t m = 0; m < kMechanicCount; ++m) {
            if (static_cast<Mechanic>(m) != mechanic) {
                EXPECT_EQ(after.counts[m], before.counts[m]);
            }
        }
        const Knockout* knockout = before.KnockoutOf(mechanic);
        ASSERT_NE(knockout, nullptr);
        // The knockout stored in the first analysis must agree with a separate analysis of the
        // plain cube. An empty par stands for a cube that can no longer be won.
        EXPECT_EQ(knockout->par, after.solved ? std::optional<int>(after.par) : std::nullopt);
    }
}

// The fragment lies in a hole: the win takes a deliberate fall and its undo.
TEST(CubeAnalysis, CountsWhatTheSolutionUses) {
    const CubeAnalysis a = AnalyzeCube(testing::LoadFixture("hole-irreversible.cube"));
    ASSERT_TRUE(a.solved);
    EXPECT_EQ(a.par, 7);
    EXPECT_EQ(a.use.falls, 1);
    EXPECT_EQ(a.use.undos, 1);
    EXPECT_EQ(a.use.fragments, 1);
    EXPECT_EQ(a.use.irreversible, 1);
    EXPECT_EQ(a.use.arrowSteps, 1);
    EXPECT_EQ(a.use.faces.front(), CubeFace::Top);
    const Knockout* withoutFragment = a.KnockoutOf(Mechanic::Irreversible);
    ASSERT_NE(withoutFragment, nullptr);
    ASSERT_TRUE(withoutFragment->par.has_value());
    // The fall and its undo are two of the seven moves, so without the fragment at most five may
    // remain.
    EXPECT_LE(*withoutFragment->par, a.par - 2);  // no fall, no undo
    // A null pointer means that there is no knockout for this kind at all, which differs from a
    // knockout with an empty par.
    EXPECT_EQ(a.KnockoutOf(Mechanic::Slippery), nullptr);
}

TEST(CubeAnalysis, TheRandomPlayerIsSeededAndLosesMoreOnDeeperCubes) {
    const CubeLayout shallow = testing::LoadFixture("one-field.cube");
    const CubeLayout deep = testing::LoadFixture("largest.cube");
    const AnalysisOptions options{.randomWalks = 300, .seed = 7};
    const CubeAnalysis a = AnalyzeCube(shallow, options);
    const CubeAnalysis again = AnalyzeCube(shallow, options);
    // Exact equality of the two shares is intended: the same seed must lead to the same walks.
    EXPECT_EQ(a.randomWin40, again.randomWin40);
    EXPECT_EQ(a.randomWin200, again.randomWin200);
    EXPECT_LE(a.randomWin40, a.randomWin200);
    // Some walks have to win on the shallow cube, or the comparison with the deep one below could
    // not hold.
    EXPECT_GT(a.randomWin40, 0.0);
    const CubeAnalysis d = AnalyzeCube(deep, options);
    EXPECT_LT(d.randomWin200, a.randomWin200);
    EXPECT_LE(d.deadStates, d.liveStates);
    EXPECT_GT(d.liveStates, d.statesExplored / 2);
}

}  // namespace
}  // namespace rollover

namespace rollover {
namespace {

// What a player meets: the fall for the irreversible fragment undone keeps it, so the states
// after it still win; the arrow that pushes into the hole matters; an endless slide by the
// start is a trap.
TEST(CubeAnalysis, MeasuresWhatAPlayerMeets) {
    const CubeAnalysis kept =
        AnalyzeCube(testing::LoadFixture("hole-irreversible.cube"), {.randomWalks = 0});
    EXPECT_FALSE(kept.liveStatesBounded);
    EXPECT_GT(kept.liveStates, 0u);
    EXPECT_LT(kept.deadStates, kept.liveStates) << "the walk does not follow the undo";
    EXPECT_LE(kept.boardPositions, kept.liveStates);
    // The irreversible fragment of this cube does not appear here: the list holds special tiles,
    // not the items lying on them. The size is asserted because the next lines index it.
    ASSERT_EQ(kept.tiles.size(), 1u);
    EXPECT_EQ(kept.tiles[0].mechanic, Mechanic::Arrow);
    EXPECT_TRUE(kept.tiles[0].matters);
    EXPECT_TRUE(kept.trapsNearStart.empty());

    const CubeAnalysis endless =
        AnalyzeCube(testing::LoadFixture("endless-slide.cube"), {.randomWalks = 0});
    // The counterpart to the cube above, whose list of traps must stay empty.
    EXPECT_FALSE(endless.trapsNearStart.empty());
    EXPECT_DOUBLE_EQ(Likeness(kept, kept), 1.0);
}

}  // namespace
}  // namespace rollover

namespace rollover {
namespace {

// The tiles are weighed with shortcuts (one search, none for a tile never met, threads): each
// verdict must be what solving the cube with that tile made plain says, on any number of threads.
TEST(CubeAnalysis, EachTileVerdictAgreesWithSolvingItsPlainCube) {
    for (const char* name : {"format-example.cube", "hole-irreversible.cube", "arrow-chain.cube",
                             "drag-vanished.cube", "vanish-reenter.cube"}) {
        SCOPED_TRACE(name);
        const CubeLayout layout = testing::LoadFixture(name);
        // The same analysis on three threads and on one; the lists must match in order as well as
        // in content, since they are compared index by index.
        const CubeAnalysis a = AnalyzeCube(layout, {.threads = 3, .randomWalks = 0});
        const CubeAnalysis single = AnalyzeCube(layout, {.threads = 1, .randomWalks = 0});
        ASSERT_EQ(single.tiles.size(), a.tiles.size());
        for (std::size_t t = 0; t < a.tiles.size(); ++t) {
            const TileImpact& tile = a.tiles[t];
            SCOPED_TRACE(tile.field);
            EXPECT_EQ(single.tiles[t].field, tile.field);
            EXPECT_EQ(single.tiles[t].matters, tile.matters);
            // The optimal solutions must be counted here because the comparison below needs them,
            // not only the par.
            const SolverResult plain = Solve(WithoutTile(layout, tile.field),
                                             {.maxStates = 2'000'000, .countOptimal = true});
            // Par and number of solutions are compared only when both cubes are solved, as they
            // mean nothing otherwise. Going from par 7 with two optimal solutions to par 7 with
            // three already counts as a change.
            const bool searchChanges =
                plain.solved != a.solved ||
                (plain.solved &&
                 (plain.par != a.par || plain.optimalSolutions != a.optimalSolutions));
            // This holds in one direction only: a tile that changes the search must be marked as
            // mattering, but one that leaves these numbers alone may be marked too.
            EXPECT_TRUE(!searchChanges || tile.matters);
        }
    }
}

}  // namespace
}  // namespace rollover
