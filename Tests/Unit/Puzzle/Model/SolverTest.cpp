#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Puzzle/Model/Solver.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

// Plays the moves in the model, each as the arrows and the undo control allow it; true when
// the last one wins the cube and none before it does.
::testing::AssertionResult WinsWith(const CubeLayout& layout,
                                    const std::vector<SolverMove>& moves) {
    const PuzzleModel model(layout);
    PuzzleSession session(model);
    for (size_t i = 0; i < moves.size(); ++i) {
        if (session.Won()) {
            return ::testing::AssertionFailure() << "won before move " << i;
        }
        if (moves[i].kind == SolverMove::Kind::Undo) {
            if (!session.CanUndo()) {
                return ::testing::AssertionFailure() << "move " << i << ": nothing to undo";
            }
            session.Undo();
        } else if (moves[i].kind == SolverMove::Kind::Drag) {
            std::vector<int> path;
            for (const engine::Int3& position : moves[i].path) {
                path.push_back(layout.IndexAt(position));
            }
            const DragOutcome drag = session.Drag(path);
            if (!drag.started || drag.refusedStep >= 0 || drag.endField == drag.startField) {
                return ::testing::AssertionFailure() << "move " << i << " (" << moves[i].ToString()
                                                     << ") is not a drag the tile follows";
            }
        } else {
            if (!model.IsOffered(session.Current(), moves[i].shift)) {
                return ::testing::AssertionFailure()
                       << "move " << i << " (" << moves[i].ToString() << ") is not offered";
            }
            session.Roll(moves[i].shift);
        }
    }
    return session.Won() ? ::testing::AssertionSuccess()
                         : ::testing::AssertionFailure() << "not won";
}

TEST(Solver, FindsTheParOfEveryFixture) {
    const struct {
        const char* fixture;
        int par;
    } cases[] = {
        {"one-field.cube", 2},       {"edge-roll.cube", 1},
        {"slide-over-edge.cube", 1}, {"arrow-chain.cube", 1},
        {"endless-slide.cube", 2},   {"format-example.cube", 10},
        {"vanish-reenter.cube", 9},  {"hole-irreversible.cube", 7},
        {"undo-win.cube", 2},        {"undo-win-no-fragments.cube", 2},
        {"largest.cube", 28},        {"drag-vanished.cube", 6},
        {"drag-fragment.cube", 7},   {"drag-in-place.cube", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const CubeLayout layout = testing::LoadFixture(c.fixture);
        const SolverResult result = Solve(layout);
        ASSERT_TRUE(result.solved);
        EXPECT_FALSE(result.bounded);
        EXPECT_EQ(result.par, c.par);
        EXPECT_EQ(result.moves.size(), static_cast<size_t>(c.par));
        EXPECT_GT(result.statesExplored, 0u);
        EXPECT_TRUE(WinsWith(layout, result.moves));
    }
}

// Collecting an irreversible fragment by a fall needs the undo as a move.
TEST(Solver, UndoesAFallToKeepAnIrreversibleFragment) {
    const SolverResult result = Solve(testing::LoadFixture("hole-irreversible.cube"));
    ASSERT_TRUE(result.solved);
    EXPECT_EQ(result.moves[0].ToString(), "roll 1 0 0");
    EXPECT_EQ(result.moves[1].ToString(), "undo");
    EXPECT_EQ(result.moves.back().ToString(), "roll 0 1 0");
}

// A drag is one move, printed as the shortest way the tile takes to where it is dropped.
TEST(Solver, DragsATileAsOneMoveAlongItsWay) {
    const SolverResult result = Solve(testing::LoadFixture("drag-vanished.cube"));
    ASSERT_TRUE(result.solved);
    ASSERT_EQ(result.moves.size(), 6u);
    EXPECT_EQ(result.moves[2].ToString(), "drag -1 2 -1 -> 0 2 -1 -> 0 2 0");
}

TEST(Solver, TellsAnUnwinnableCubeFromAnExhaustedBound) {
    const SolverResult unwinnable = Solve(testing::LoadFixture("unsolvable-hole-fragment.cube"));
    EXPECT_FALSE(unwinnable.solved);
    EXPECT_FALSE(unwinnable.bounded);
    EXPECT_TRUE(unwinnable.moves.empty());

    const SolverResult bounded = Solve(testing::LoadFixture("largest.cube"), {.maxStates = 500});
    EXPECT_FALSE(bounded.solved);
    EXPECT_TRUE(bounded.bounded);
    EXPECT_LE(bounded.statesExplored, 500u);
}

}  // namespace
}  // namespace rollover
