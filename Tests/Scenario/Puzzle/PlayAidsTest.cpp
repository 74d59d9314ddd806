// Redo, a restart that can be undone, and hints, played through the real components.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Puzzle/Model/Hint.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/ReplayedStates.h"
#include "Scenario/Puzzle/PuzzleScenario.h"
#include "Simulation/SimulationScript.h"

namespace rollover::testing {
namespace {

// Drives undo, redo, restart and hints on cubes played through the simulation, and checks them
// against the solver and the puzzle model. Start sets up a layout, a model and a running
// simulation of the same cube, and PlayAllButTheWin goes on from there to one move short of the
// win. The tests then move back and forth in the history, compare outcomes through Position, and
// often make the held back move to show that the cube can still be won. Start has to run before
// sim(), the layout or the model is used.
class PlayAids : public PuzzleScenario {
protected:
    // The layout is put in place first because the model and the simulation are both built from
    // it. Calling this again replaces all three, and Play clears the collected events, so one test
    // can go through several cubes.
    void Start(CubeLayout cube) {
        layout.emplace(std::move(cube));
        model.emplace(*layout);
        Play(*layout);
        initial = sim().Outcome();
    }

    // Plays a fixture's shortest solution but its winning move; returns that move.
    SolverMove PlayAllButTheWin(const std::string& fixture) {
        Start(FixtureLayout(fixture));
        const SolverResult solution = Solve(*layout);
        EXPECT_TRUE(solution.solved) << fixture;
        // The bound i + 1 leaves the last move unplayed: a solution of 5 moves makes 4 of them,
        // and a solution of 1 makes none.
        for (std::size_t i = 0; i + 1 < solution.moves.size(); ++i) {
            Make(solution.moves[i]);
        }
        return solution.moves.back();
    }

    // The outcome without what only tells how it was reached.
    static std::string Position(CubeOutcome outcome) {
        // Two routes to the same place differ in these two values: a restarted cube has one move
        // in its history where a fresh one has none. The outcome is taken by value, so blanking
        // them leaves the caller's copy whole.
        outcome.history = 0;
        outcome.lastDirection = {};
        return SimulationTrace::StateJson(outcome).dump();
    }

    std::optional<CubeLayout> layout;
    std::optional<PuzzleModel> model;
    // Recorded before the first move, so it is what a full rewind has to come back to.
    CubeOutcome initial;
};

// Falls, slides, vanish tiles, drags and an irreversible fragment among them.
const char* const kFixtures[] = {"vanish-reenter.cube",  "drag-vanished.cube",
                                 "drag-fragment.cube",   "irreversible-excursions.cube",
                                 "slide-over-edge.cube", "arrow-chain.cube"};

TEST_F(PlayAids, RedoAfterUndoRestoresTheStateAndTheWinStillComes) {
    for (const char* fixture : kFixtures) {
        const SolverMove win = PlayAllButTheWin(fixture);
        const CubeOutcome before = sim().Outcome();
        // Counted from the cube's history and not from the solution, because a solution may hold
        // undos, which shorten the history instead of adding to it.
        const std::size_t moves = sim().cube().MoveHistory().size();
        // A solution that ends its excursions by an undo leaves that roll to redo.
        const std::size_t redoable = sim().cube().RedoHistory().size();
        for (std::size_t i = 0; i < moves; ++i) {
            sim().Undo();
        }
        // With 4 moves undone and 1 roll redoable beforehand, 5 can be redone; the 4 redos below
        // leave that 1 again.
        EXPECT_EQ(sim().cube().RedoHistory().size(), redoable + moves) << fixture;
        // Drops the steps of the first play, so that any "step" event found below would have come
        // from a redo.
        events.clear();
        for (std::size_t i = 0; i < moves; ++i) {
            sim().Redo();
        }
        EXPECT_EQ(Position(sim().Outcome()), Position(before)) << fixture;
        EXPECT_EQ(sim().cube().RedoHistory().size(), redoable) << fixture;
        EXPECT_TRUE(Events("step").empty()) << fixture << ": a redo's steps are redo steps";
        Make(win);
        EXPECT_EQ(Events("win").size(), 1u) << fixture;
    }
}

// Once a different move is made after an undo, the undone one no longer follows from the current
// state, so the redo history has to be empty and a redo is refused with an exception.
TEST_F(PlayAids, ANewMoveClearsWhatCouldBeRedone) {
    const SolverMove win = PlayAllButTheWin("vanish-reenter.cube");
    sim().Undo();
    ASSERT_TRUE(sim().cube().CanRedo());
    // The move comes from the hint so that it is one the cube accepts in its present state.
    const std::optional<SolverMove> next = sim().Hint().move;
    ASSERT_TRUE(next.has_value());
    Make(*next);
    EXPECT_FALSE(sim().cube().CanRedo());
    EXPECT_THROW(sim().Redo(), SimulationError);
    (void)win;
}

TEST_F(PlayAids, RestartRewindsQuicklyAsOneMoveThatUndoTakesBack) {
    for (const char* fixture : kFixtures) {
        Start(FixtureLayout(fixture));
        EXPECT_THROW(sim().Restart(), SimulationError) << fixture << ": nothing to restart";
        // Starts the fixture afresh, which also clears the events, so the single win counted at
        // the end covers the play, the restart and its undo together.
        const SolverMove win = PlayAllButTheWin(fixture);
        const CubeOutcome before = sim().Outcome();
        const std::size_t moves = sim().cube().MoveHistory().size();
        // With an empty history the restart below would throw, as it does on a fresh cube.
        if (moves == 0) {
            continue;  // won by its first move
        }
        const double started = sim().ElapsedTime();
        sim().Restart();
        // The limit grows with the number of moves: 10 moves may take up to 1.5 seconds of the
        // simulation's time.
        EXPECT_LT(sim().ElapsedTime() - started, 0.1 * static_cast<double>(moves) + 0.5) << fixture;
        CubeOutcome start = initial;
        if (std::string(fixture) == "irreversible-excursions.cube") {
            // As after an undo, the irreversible fragments taken stay taken.
            start.taken = sim().Outcome().taken;
            // The count has to agree with the list: with 3 fragments untaken at the start and 1
            // still taken after the restart, 2 are expected.
            start.untaken = initial.untaken - static_cast<int>(start.taken.size());
            EXPECT_FALSE(start.taken.empty());
            // Each fragment still taken must have been taken before the restart, so the rewind
            // itself may not pick up a new one.
            for (const engine::Int3& field : start.taken) {
                EXPECT_NE(std::find(before.taken.begin(), before.taken.end(), field),
                          before.taken.end());
            }
        }
        EXPECT_EQ(Position(sim().Outcome()), Position(start)) << fixture;
        EXPECT_EQ(sim().cube().MoveHistory().size(), 1u) << fixture << ": one move";
        EXPECT_FALSE(sim().cube().CanRestart()) << fixture << ": at the start already";

        // One undo takes back the restart as a whole: the history goes from 1 move to its former
        // length, not to 0.
        sim().Undo();
        EXPECT_EQ(Position(sim().Outcome()), Position(before)) << fixture;
        EXPECT_EQ(sim().cube().MoveHistory().size(), moves) << fixture;
        Make(win);
        EXPECT_EQ(Events("win").size(), 1u) << fixture;
    }
}

// However long the play, a restart's rewind and its undo take a few seconds and end where
// undoing move by move would: the first moves are skipped through, the last ones shown.
TEST_F(PlayAids, ARewindAfterALongPlayTakesAFewSeconds) {
    for (const char* cube : {"3-1", "7-2"}) {
        CubeParseResult parsed =
            LoadCubeFile(std::string(ROLLOVER_SOURCE_DIR) + "/Content/Cubes/" + cube + ".cube");
        ASSERT_TRUE(parsed.layout.has_value()) << cube;
        Start(std::move(*parsed.layout));
        // A fixed seed makes each run draw the same rolls.
        std::mt19937 random(3);
        // Undos shorten the history again, so reaching 400 moves can take more than 400 tries; the
        // limit of 2000 ends the loop if the play gets stuck.
        for (int tries = 0; tries < 2000 && sim().cube().MoveHistory().size() < 400; ++tries) {
            const PuzzleState now = ReplayedStates(*model, sim().cube(), 0).front();
            std::vector<engine::Int3> offered = model->OfferedRolls(now);
            // A win would end the play before the history is long enough, and an endless roll
            // would not come to rest, so the model tries each roll first and both kinds are
            // dropped.
            std::erase_if(offered, [&](const engine::Int3& roll) {
                const RollResult result = model->Apply(now, roll).result;
                return result == RollResult::Endless || result == RollResult::Won;
            });
            if (!now.alive || offered.empty()) {
                sim().Undo();
            } else {
                sim().Roll(offered[random() % offered.size()]);
            }
        }
        ASSERT_EQ(sim().cube().MoveHistory().size(), 400u) << cube;
        const CubeOutcome before = sim().Outcome();
        double started = sim().ElapsedTime();
        sim().Restart();
        // The limit is fixed here: the per-move limit of the test above would allow 40.5 seconds
        // for 400 moves.
        EXPECT_LT(sim().ElapsedTime() - started, 4.0) << cube;
        EXPECT_EQ(Position(sim().Outcome()), Position(initial)) << cube;

        started = sim().ElapsedTime();
        sim().Undo();
        EXPECT_LT(sim().ElapsedTime() - started, 4.0) << cube;
        EXPECT_EQ(Position(sim().Outcome()), Position(before)) << cube;
        EXPECT_EQ(sim().cube().MoveHistory().size(), before.history) << cube;
    }
}

// What is redone is the restart, not the moves before it, so the history again holds one move. The
// whole starting position can be compared because nothing in this fixture stays taken after a
// rewind.
TEST_F(PlayAids, RedoOfAnUndoneRestartRestartsAgain) {
    PlayAllButTheWin("drag-fragment.cube");
    sim().Restart();
    sim().Undo();
    sim().Redo();
    EXPECT_EQ(Position(sim().Outcome()), Position(initial));
    EXPECT_EQ(sim().cube().MoveHistory().size(), 1u);
}

// The hint's move is the first of some shortest win: after it one move fewer wins.
TEST_F(PlayAids, TheHintLeadsAlongAShortestWinFromEveryContentCubeAndRandomPlay) {
    std::vector<std::filesystem::path> cubes;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ROLLOVER_SOURCE_DIR) + "/Content/Cubes")) {
        cubes.push_back(entry.path());
    }
    // Directory iteration has no set order, and one random generator serves all cubes, so without
    // sorting the rolls drawn for a cube could change from one machine to another.
    std::sort(cubes.begin(), cubes.end());
    std::mt19937 random(7);
    for (const auto& file : cubes) {
        CubeParseResult parsed = LoadCubeFile(file.string());
        ASSERT_TRUE(parsed.layout.has_value()) << file;
        Start(std::move(*parsed.layout));
        // A search over irreversible fragments is slow under the sanitizers: those cubes get
        // the first hint only.
        const bool slow = !model->IrreversibleFragments().Empty();
        if (!slow) {
            EXPECT_EQ(sim().Hint().par, Solve(*layout).par) << file;
        }
        // The second round asks for a hint from wherever the random rolls of the first one led, so
        // hints are checked away from the start too.
        for (int round = 0; round < (slow ? 1 : 2) && Events("win").empty(); ++round) {
            const Hint hint = sim().Hint();
            ASSERT_TRUE(hint.move.has_value()) << file << ": undoing back to the start wins";
            Make(*hint.move);
            if (!Events("win").empty()) {
                // A hint whose move wins at once must have promised exactly one move.
                EXPECT_EQ(hint.par, 1) << file;
                break;
            }
            if (slow) {
                break;
            }
            // If the hint promised 5 moves, 4 must be left after its first one; any other number
            // means the move was not on a shortest way.
            EXPECT_EQ(sim().Hint().par, hint.par - 1) << file << " after " << hint.move->ToString();
            // A few random rolls the arrows offer, then the next round asks again.
            for (int step = 0; step < 3 && Events("win").empty(); ++step) {
                const PuzzleState now = ReplayedStates(*model, sim().cube(), 0).front();
                std::vector<engine::Int3> rolls = model->OfferedRolls(now);
                // A roll that never ends waits for an undo, which random play does not make.
                std::erase_if(rolls, [&](const engine::Int3& roll) {
                    return model->Apply(now, roll).result == RollResult::Endless;
                });
                if (rolls.empty()) {
                    break;
                }
                sim().Roll(rolls[random() % rolls.size()]);
            }
        }
    }
}

TEST_F(PlayAids, AfterAFallTheHintPointsAtUndo) {
    Start(FixtureLayout("hole-irreversible.cube"));
    sim().Roll({1, 0, 0});  // onto the arrow, which pushes the player into the hole
    ASSERT_FALSE(sim().Outcome().alive);
    const Hint hint = sim().Hint();
    ASSERT_TRUE(hint.move.has_value());
    EXPECT_EQ(hint.move->kind, SolverMove::Kind::Undo);
    // One undo is enough, as the fall was the only move made.
    EXPECT_EQ(hint.undos, 1);
    sim().Undo();
    EXPECT_TRUE(sim().Hint().move.has_value()) << "the fragment stays taken; the win is near";
}

// The first hint is asked after the fall and the second after the last undo, so the script meets
// both forms of the answer: one with a count of undos and one without.
TEST_F(PlayAids, TheScriptAnswersHintRedoAndRestart) {
    Start(FixtureLayout("hole-irreversible.cube"));
    std::istringstream script("roll 1 0 0\nhint\nundo\nredo\nundo\nhint\n");
    RunSimulationScript(script, sim(), trace());
    const std::vector<nlohmann::json> hints = Events("hint");
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0]["move"], "undo");
    EXPECT_EQ(hints[0]["undo"], 1);
    EXPECT_TRUE(hints[1]["move"].is_string());
    EXPECT_FALSE(hints[1].contains("undo"));
    EXPECT_FALSE(Events("redo_step").empty());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Events("error").empty()) << Events("error").front().dump();
}

}  // namespace
}  // namespace rollover::testing
