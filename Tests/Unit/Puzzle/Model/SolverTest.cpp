#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Puzzle/Model/ExcursionSearch.h"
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
        // Looking before each move rejects a list that wins early and carries on. The win of the
        // last move is read only after the loop.
        if (session.Won()) {
            return ::testing::AssertionFailure() << "won before move " << i;
        }
        if (moves[i].kind == SolverMove::Kind::Undo) {
            if (!session.CanUndo()) {
                return ::testing::AssertionFailure() << "move " << i << ": nothing to undo";
            }
            session.Undo();
        } else if (moves[i].kind == SolverMove::Kind::Drag) {
            // Solver moves name fields by position while the session takes field indices, so the
            // way is translated step by step, start field included.
            std::vector<int> path;
            for (const engine::Int3& position : moves[i].path) {
                path.push_back(layout.IndexAt(position));
            }
            const DragOutcome drag = session.Drag(path);
            // A negative refusedStep means that no step was refused. A drag that ends on its start
            // field is rejected too, since it would spend a move and leave the tile where it was.
            if (!drag.started || drag.refusedStep >= 0 || drag.endField == drag.startField) {
                return ::testing::AssertionFailure() << "move " << i << " (" << moves[i].ToString()
                                                     << ") is not a drag the tile follows";
            }
        } else {
            // A roll onto a tile that then slides into a hole is still offered, so a solution may
            // contain falls. Only a roll whose first landing has no tile is turned down here.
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

// The excursion search from `undoChain` looking for a win at the end of every layer it
// explores, as it does on cubes too large to explore whole first.
SolverResult LookingEveryLayer(const PuzzleModel& model, std::vector<PuzzleState> undoChain,
                               const SolverOptions& options = {}) {
    const auto search = search::Excursions(model, std::move(undoChain), options, 1);
    search::Budget budget(search::Budget::kUnlimited);
    while (!search->Advance(budget)) {
    }
    return search->Result();
}

// Every roll, drag and undo counts as one move, so the list must be exactly as long as the par.
// For hole-irreversible.cube the 7 moves include the undo after the fall.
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
        // The assertion ends the whole test on an unsolved cube, so the fixtures after it are not
        // tried in that run.
        ASSERT_TRUE(result.solved);
        EXPECT_FALSE(result.bounded);
        EXPECT_EQ(result.par, c.par);
        EXPECT_EQ(result.moves.size(), static_cast<size_t>(c.par));
        EXPECT_GT(result.statesExplored, 0u);
        EXPECT_TRUE(WinsWith(layout, result.moves));
    }
}

// Collecting an irreversible fragment by a fall needs the undo as a move: the solution falls
// for it and undoes the fall right away.
TEST(Solver, UndoesAFallToKeepAnIrreversibleFragment) {
    const CubeLayout layout = testing::LoadFixture("hole-irreversible.cube");
    const SolverResult result = Solve(layout);
    ASSERT_TRUE(result.solved);
    const PuzzleModel model(layout);
    PuzzleSession session(model);
    bool fellAndUndid = false;
    // Every move that is not an undo is played as a roll, so this loop suits only a solution
    // without drags.
    for (size_t i = 0; i < result.moves.size(); ++i) {
        if (result.moves[i].kind == SolverMove::Kind::Undo) {
            session.Undo();
            continue;
        }
        const RollOutcome outcome = session.Roll(result.moves[i].shift);
        // The flag stays set once a fall is directly followed by an undo. The size check comes
        // first because a fall as the last move has no next move to read.
        fellAndUndid =
            fellAndUndid || (outcome.result == RollResult::Fell && i + 1 < result.moves.size() &&
                             result.moves[i + 1].kind == SolverMove::Kind::Undo);
    }
    EXPECT_TRUE(fellAndUndid);
    EXPECT_TRUE(session.Won());
}

// The excursion search finds the par the plain search over histories finds, on cubes with
// one and with several irreversible fragments, and its answers play to a win.
TEST(Solver, FetchesIrreversibleFragmentsOnExcursionsAsTheHistoriesShow) {
    for (const char* fixture :
         {"hole-irreversible.cube", "undo-win.cube", "irreversible-excursions.cube"}) {
        SCOPED_TRACE(fixture);
        const CubeLayout layout = testing::LoadFixture(fixture);
        const SolverResult excursions = Solve(layout, {.countOptimal = true});
        const SolverResult histories = Solve(layout, {.searchHistories = true});
        ASSERT_TRUE(excursions.solved);
        ASSERT_TRUE(histories.solved);
        EXPECT_EQ(excursions.par, histories.par);
        EXPECT_GE(excursions.optimalSolutions, 1u);
        EXPECT_TRUE(WinsWith(layout, excursions.moves));

        // Looking for a win before the cube is explored whole finds the same shortest wins.
        const PuzzleModel model(layout);
        const SolverResult looking =
            LookingEveryLayer(model, {model.InitialState()}, {.countOptimal = true});
        EXPECT_EQ(looking.par, excursions.par);
        EXPECT_EQ(looking.optimalSolutions, excursions.optimalSolutions);
        EXPECT_TRUE(WinsWith(layout, looking.moves));
    }
}

// On random small cubes with irreversible fragments, ice, vanishing and movable tiles, the
// excursion search finds the par the search over histories finds, or agrees there is none.
TEST(Solver, TheExcursionsAgreeWithTheHistoriesOnRandomCubes) {
    const CubeLayout base = testing::LoadFixture("irreversible-excursions.cube");
    engine::Random random(7);
    const int count = static_cast<int>(base.Fields().size());
    int compared = 0;
    int solved = 0;
    for (int trial = 0; trial < 400 && compared < 60; ++trial) {
        std::vector<FieldLayout> fields = base.Fields();
        for (FieldLayout& field : fields) {
            const int draw = random.Range(0, 10);
            field.tile = draw < 3   ? TileKind::None
                         : draw < 7 ? TileKind::Solid
                         : draw < 9 ? TileKind::Slippery
                                    : TileKind::Vanish;
            field.fragment = FragmentKind::None;
            field.player = false;
            field.movable = false;
        }
        const auto pick = [&] { return static_cast<std::size_t>(random.Range(0, count)); };
        const std::size_t player = pick();
        const std::size_t finish = pick();
        if (player == finish) {
            continue;
        }
        fields[player].tile = TileKind::Solid;
        fields[player].player = true;
        fields[finish].tile = TileKind::Finish;
        for (int i = 0; i < 2; ++i) {
            if (const std::size_t f = pick(); f != player && f != finish) {
                fields[f].fragment = FragmentKind::Irreversible;
            }
        }
        if (const std::size_t f = pick(); f != player && fields[f].HasTile()) {
            fields[f].fragment = FragmentKind::Normal;
        }
        if (const std::size_t f = pick();
            trial % 3 == 0 && f != player && fields[f].tile == TileKind::Solid) {
            fields[f].movable = true;
        }
        const CubeLayout layout("random", base.Size(), std::move(fields));
        if (PuzzleModel(layout).IrreversibleFragments().Empty()) {
            continue;
        }
        const SolverResult histories =
            Solve(layout, {.maxStates = 30'000, .searchHistories = true});
        if (histories.bounded) {
            continue;
        }
        SCOPED_TRACE(trial);
        const SolverResult excursions = Solve(layout);
        ASSERT_EQ(excursions.solved, histories.solved);
        const PuzzleModel model(layout);
        const SolverResult looking = LookingEveryLayer(model, {model.InitialState()});
        ASSERT_EQ(looking.solved, histories.solved);
        if (histories.solved) {
            EXPECT_EQ(excursions.par, histories.par);
            EXPECT_TRUE(WinsWith(layout, excursions.moves));
            EXPECT_EQ(looking.par, histories.par);
            EXPECT_TRUE(WinsWith(layout, looking.moves));
            ++solved;
        }
        // From a few moves into play, with the undos of those moves to choose from.
        std::vector<PuzzleState> chain = {model.InitialState()};
        engine::Random play(static_cast<std::uint32_t>(trial));
        for (int move = 0; move < 3; ++move) {
            const std::vector<engine::Int3> offered = model.OfferedRolls(chain.front());
            if (offered.empty()) {
                break;
            }
            const RollOutcome rolled = model.Apply(
                chain.front(),
                offered[static_cast<std::size_t>(play.Range(0, static_cast<int>(offered.size())))]);
            if (rolled.result != RollResult::Stopped) {
                break;
            }
            chain.insert(chain.begin(), rolled.state);
        }
        SolverRun run(model, chain);
        run.Advance(SolverRun::kUnlimited);
        const SolverResult fromPlay = LookingEveryLayer(model, chain);
        EXPECT_EQ(fromPlay.solved, run.Result().solved);
        EXPECT_EQ(fromPlay.par, run.Result().par);
        ++compared;
    }
    EXPECT_GE(compared, 30);
    EXPECT_GE(solved, 10);
}

// A drag is one move, printed as the shortest way the tile takes to where it is dropped.
TEST(Solver, DragsATileAsOneMoveAlongItsWay) {
    const SolverResult result = Solve(testing::LoadFixture("drag-vanished.cube"));
    ASSERT_TRUE(result.solved);
    ASSERT_EQ(result.moves.size(), 6u);
    // The third move passes three positions, start first, so the tile takes two steps and the par
    // still grows by one.
    EXPECT_EQ(result.moves[2].ToString(), "drag -1 2 -1 -> 0 2 -1 -> 0 2 0");
}

// An unsolved result alone is ambiguous. With bounded false the search ran out of states and no
// win exists; with bounded true it stopped early. The default options solve largest.cube, so 500
// states is simply too few.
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

// Winning roll sequences of exactly `length` moves that win only at their last move, by trying
// every sequence the arrows offer.
std::uint64_t CountWinningRolls(const PuzzleModel& model, const PuzzleState& state, int length) {
    std::uint64_t count = 0;
    for (const engine::Int3& shift : model.OfferedRolls(state)) {
        const RollOutcome outcome = model.Apply(state, shift);
        if (outcome.result == RollResult::Won) {
            // A win ends its branch. With length 2, a roll that wins at once adds 0, while one
            // that stops recurses with length 1, where a win adds 1.
            count += length == 1 ? 1 : 0;
        } else if (length > 1 && outcome.result == RollResult::Stopped) {
            // Only stopped rolls are continued: after a fall no rolls are offered, and an endless
            // slide never comes to rest.
            count += CountWinningRolls(model, outcome.state, length - 1);
        }
    }
    return count;
}

// Counting the optimal solutions changes nothing else the search reports, and on cubes won by
// rolls alone the count is what trying every sequence of the par's length finds.
TEST(Solver, CountsTheDistinctOptimalSolutions) {
    for (const char* fixture :
         {"one-field.cube", "edge-roll.cube", "slide-over-edge.cube", "arrow-chain.cube",
          "endless-slide.cube", "vanish-reenter.cube", "format-example.cube", "drag-vanished.cube",
          "hole-irreversible.cube", "largest.cube"}) {
        SCOPED_TRACE(fixture);
        const CubeLayout layout = testing::LoadFixture(fixture);
        const SolverResult plain = Solve(layout);
        const SolverResult counted = Solve(layout, {.countOptimal = true});
        ASSERT_TRUE(counted.solved);
        EXPECT_EQ(counted.par, plain.par);
        EXPECT_EQ(counted.moves, plain.moves);
        EXPECT_EQ(counted.statesExplored, plain.statesExplored);
        // Without countOptimal the count stays 0, even though the cube is solved.
        EXPECT_EQ(plain.optimalSolutions, 0u);
        EXPECT_GE(counted.optimalSolutions, 1u);
        const PuzzleModel model(layout);
        // The brute force knows only rolls, so cubes that may need drags or undos are left out.
        // The limit on par matters because the sequences to try multiply with each further move.
        if (model.MovableTiles().empty() && model.IrreversibleFragments().Empty() &&
            counted.par <= 10) {
            EXPECT_EQ(counted.optimalSolutions,
                      CountWinningRolls(model, model.InitialState(), counted.par));
        }
    }
}

// A search spread over slices, however small, answers exactly as one run: the same moves,
// states and counts, bounded or not; it asks for more than one slice where there is work.
TEST(Solver, ASearchInSlicesAnswersAsOneRun) {
    const struct {
        const char* fixture;
        SolverOptions options;
    } cases[] = {
        {"largest.cube", {}},
        {"largest.cube", {.maxStates = 500}},
        {"vanish-reenter.cube", {.countOptimal = true}},
        {"drag-fragment.cube", {}},
        {"hole-irreversible.cube", {.countOptimal = true}},
        {"irreversible-excursions.cube", {}},
        {"irreversible-excursions.cube", {.maxStates = 40}},
        {"unsolvable-hole-fragment.cube", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const CubeLayout layout = testing::LoadFixture(c.fixture);
        const PuzzleModel model(layout);
        const SolverResult whole = SolveFrom(model, model.InitialState(), c.options);
        // Work 1 pauses the search as often as possible, while 37 puts the pauses at other places.
        for (const std::size_t work : {std::size_t{1}, std::size_t{37}}) {
            SCOPED_TRACE(work);
            SolverRun run(model, model.InitialState(), c.options);
            // A result may not be read before the run is done. The cast to void marks the value as
            // deliberately unused.
            EXPECT_THROW((void)run.Result(), std::logic_error);
            // Starts at 1 because the final Advance, which returns true, leaves the loop without
            // counting itself. Two unfinished calls and a finishing one give 3.
            std::size_t slices = 1;
            for (; !run.Advance(work); ++slices) {
                // The ceiling turns a run that never finishes into a failure instead of a hang.
                ASSERT_LT(slices, 10'000'000u);
            }
            EXPECT_TRUE(run.Done());
            EXPECT_TRUE(run.Advance(work)) << "a finished run stays finished";
            const SolverResult& sliced = run.Result();
            EXPECT_EQ(sliced.solved, whole.solved);
            EXPECT_EQ(sliced.bounded, whole.bounded);
            EXPECT_EQ(sliced.par, whole.par);
            EXPECT_EQ(sliced.moves, whole.moves);
            EXPECT_EQ(sliced.statesExplored, whole.statesExplored);
            EXPECT_EQ(sliced.optimalSolutions, whole.optimalSolutions);
            // Proves that the work was really split. With 500 states and work 1 the quotient is 7,
            // so at least 8 slices are needed; with work 37 it rounds down to 0 and asks for
            // nothing more than the one slice.
            if (whole.statesExplored > 100) {
                EXPECT_GT(slices, whole.statesExplored / (64 * work));
            }
        }
    }
}

// A slice is charged for the moves it explores, each made and looked up, not one unit a state
// whatever the state offers: on cubes whose states offer several moves, slices of the same work
// come out several times as many as the states.
TEST(Solver, ASliceIsChargedForTheMovesItExplores) {
    for (const char* fixture : {"largest.cube", "drag-fragment.cube"}) {
        SCOPED_TRACE(fixture);
        const CubeLayout layout = testing::LoadFixture(fixture);
        const PuzzleModel model(layout);
        const SolverResult whole = SolveFrom(model, model.InitialState());
        constexpr std::size_t kWork = 10;
        SolverRun run(model, model.InitialState());
        std::size_t slices = 1;
        for (; !run.Advance(kWork); ++slices) {
        }
        EXPECT_GT(slices, 2 * whole.statesExplored / kWork);
    }
}

}  // namespace
}  // namespace rollover
