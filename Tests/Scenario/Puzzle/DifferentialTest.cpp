// Random rolls, drags and undos on every fixture cube, played both through the rules model and
// through the real components: after every move both must agree on where the player stands,
// whether it lives, which fragments are taken, which tiles have vanished and where the movable
// tiles stand, and on the steps, the drags and the win. And the solver's answer for every
// fixture, played through the real components, wins with its last move.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/Player.h"
#include "Scenario/Puzzle/PuzzleScenario.h"

namespace rollover::testing {
namespace {

using engine::Int3;

// Seeds run from 1 to this number, so a failing episode can be repeated from the seed printed in
// its message.
constexpr int kEpisodesPerCube = 3;
// Counts turns, not moves made: a roll passed over as endless uses up a turn as well.
constexpr int kMovesPerEpisode = 30;

// Turns field indices into cube positions, the only terms both sides share. Sorting makes the
// comparison independent of the order in which the set is walked.
std::vector<Int3> Positions(const CubeLayout& layout, const FieldSet& fields) {
    std::vector<Int3> positions;
    fields.ForEach([&](int field) { positions.push_back(layout.Field(field).position); });
    std::sort(positions.begin(), positions.end());
    return positions;
}

// What the model says a user would see, in the components' terms.
CubeOutcome Expected(const PuzzleModel& model, const PuzzleSession& session) {
    // lastDirection stays at its default here, which is why Agree blanks it on the other side
    // before comparing.
    const CubeLayout& layout = model.Layout();
    const PuzzleState& state = session.Current();
    CubeOutcome outcome;
    outcome.player = layout.Field(state.playerField).position;
    outcome.alive = state.alive;
    outcome.history = session.MoveCount();
    outcome.untaken = model.UntakenFragments(state);
    outcome.taken = Positions(layout, state.taken);
    outcome.vanished = Positions(layout, state.vanished);
    for (const std::int16_t field : state.movableTiles) {
        outcome.floating.push_back(layout.Field(field).position);
    }
    // Which tile stands where is not compared, only the set of occupied positions, so the tiles'
    // own order must not matter.
    std::sort(outcome.floating.begin(), outcome.floating.end());
    return outcome;
}

// Used only for the failure message. An outcome without a player prints "none" instead of reading
// the empty optional.
std::string Describe(const CubeOutcome& o) {
    auto list = [](const std::vector<Int3>& positions) {
        std::string text;
        for (const Int3& p : positions) {
            text += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                    std::to_string(p.z) + ")";
        }
        return text;
    };
    std::string text = o.player ? list({*o.player}) : " none";
    return "player" + text + (o.alive ? " alive" : " dead") + ", history " +
           std::to_string(o.history) + ", untaken " + std::to_string(o.untaken) + ", taken" +
           list(o.taken) + ", vanished" + list(o.vanished) + ", floating" + list(o.floating);
}

// Writes each step as its kind, then position and direction, such as "[2,0,0]>[0,1,0]".
// PlayEpisode compares these strings with those of Steps(), so the two formats must match to the
// character.
std::vector<std::string> ModelSteps(const std::vector<ModelStep>& steps) {
    std::vector<std::string> text;
    for (const ModelStep& step : steps) {
        text.push_back(std::string(StepKindName(step.kind)) + " [" +
                       std::to_string(step.position.x) + "," + std::to_string(step.position.y) +
                       "," + std::to_string(step.position.z) + "]>[" +
                       std::to_string(step.direction.x) + "," + std::to_string(step.direction.y) +
                       "," + std::to_string(step.direction.z) + "]");
    }
    return text;
}

// The parameter is the path of a cube file. PlayEpisode keeps a PuzzleSession and the simulated
// components in step by giving both the same move, then comparing what each reports.
class Differential : public PuzzleScenario, public ::testing::WithParamInterface<std::string> {
protected:
    // The four directions in the plane of the face the player stands on, holes included.
    static std::vector<Int3> RollsOnFace(const CubeLayout& layout, const PuzzleState& state) {
        const Int3 normal = layout.Field(state.playerField).normal;
        std::vector<Int3> rolls;
        for (int i = 0; i < 6; ++i) {
            const Int3 d = PuzzleModel::Direction(i);
            // Dropping the normal and its opposite from the six axis directions leaves four: for
            // the normal (0,1,0) these are the two along x and the two along z.
            if (d != normal && d != -normal) {
                rolls.push_back(d);
            }
        }
        return rolls;
    }

    // Compares after each move; returns false once they disagree, to stop the episode.
    bool Agree(const PuzzleModel& model, const PuzzleSession& session, const std::string& what) {
        CubeOutcome actual = sim().Outcome();
        // The session's current state offers no direction to compare after a drag or an undo, so
        // the field is blanked here; PlayEpisode checks it for rolls against the roll's own
        // outcome.
        actual.lastDirection = {};
        const CubeOutcome expected = Expected(model, session);
        EXPECT_EQ(actual, expected) << what << "\n  model:      " << Describe(expected)
                                    << "\n  components: " << Describe(actual);
        // EXPECT_EQ records a failure but does not return, so the result is handed back for the
        // caller to stop on.
        return actual == expected;
    }

    // A drag as a hand might make it: pressed on a movable tile's field (or the player's),
    // then a short wander over the face, onto free fields or not.
    static std::vector<int> RandomDragPath(const PuzzleModel& model, const PuzzleState& state,
                                           engine::Random& random) {
        const CubeLayout& layout = model.Layout();
        std::vector<int> path;
        const auto tiles = static_cast<int>(state.movableTiles.size());
        // The upper bound is exclusive. With two movable tiles the pick is 0, 1 or 2, and 2 stands
        // for the player's field.
        const int pick = random.Range(0, tiles + 1);
        path.push_back(pick < tiles ? state.movableTiles[static_cast<std::size_t>(pick)]
                                    : state.playerField);
        const Int3 normal = layout.Field(path.front()).normal;
        // Zero to three steps. With none the path is a single field, a press released where it
        // began.
        for (int steps = random.Range(0, 4); steps > 0; --steps) {
            std::vector<int> next;
            for (int i = 0; i < 6; ++i) {
                const FieldLayout* field =
                    layout.FieldAt(layout.Field(path.back()).position + PuzzleModel::Direction(i));
                // Only neighbours with the same normal count, so the path never leaves the face it
                // started on. It may step back onto a field it has already crossed.
                if (field && field->normal == normal) {
                    next.push_back(layout.IndexAt(field->position));
                }
            }
            if (next.empty()) {
                break;
            }
            path.push_back(
                next[static_cast<std::size_t>(random.Range(0, static_cast<int>(next.size())))]);
        }
        return path;
    }

    // The one seed feeds both the simulation and the choice of moves, so an episode replays
    // identically. The growing text in moves goes into the failure messages and lists the moves
    // that led there.
    void PlayEpisode(const CubeLayout& layout, std::uint32_t seed) {
        const PuzzleModel model(layout);
        PuzzleSession session(model);
        Play(layout, {1.0f / 60.0f, seed});
        engine::Random random(seed);
        const bool dragging = !model.MovableTiles().empty();
        std::string moves = layout.Name() + " seed " + std::to_string(seed) + ":";

        for (int move = 0; move < kMovesPerEpisode && !session.Won(); ++move) {
            // Fetched anew each turn, and read only before the session makes its move, since it
            // refers to the session's current state.
            const PuzzleState& state = session.Current();
            // Of the values 0 to 9, 0 to 2 drag if the cube has movable tiles, 7 to 9 undo if
            // there is something to undo, and the rest roll. A dead player can still be given a
            // drag, but never a roll.
            const int choice = random.Range(0, 10);
            if (dragging && choice < 3) {
                const std::vector<int> path = RandomDragPath(model, state, random);
                std::vector<Int3> positions;
                moves += " drag";
                for (const int field : path) {
                    positions.push_back(layout.Field(field).position);
                    moves += ::testing::PrintToString(positions.back());
                }
                // Cleared before each move, so that the events checked afterwards belong to that
                // move alone.
                events.clear();
                const DragOutcome drag = session.Drag(path);
                bool refused = false;
                try {
                    sim().Drag(positions);
                } catch (const SimulationError&) {
                    refused = true;
                }
                // The simulation throws both when a drag never starts and when a later step is
                // refused. In the second case the tile has still moved: with started true and
                // refusedStep 2, the exception and one tile_move are both expected.
                EXPECT_EQ(refused, !drag.started || drag.refusedStep >= 0) << moves;
                const auto recorded = Events("tile_move");
                // Fatal, because the lines below index the first event. It leaves only
                // PlayEpisode; the calling test notices through HasFailure.
                ASSERT_EQ(recorded.size(), drag.started ? 1u : 0u) << moves;
                if (drag.started) {
                    const auto position = [&](int field) {
                        const Int3 p = layout.Field(field).position;
                        return nlohmann::json{p.x, p.y, p.z};
                    };
                    EXPECT_EQ(recorded[0]["from"], position(drag.startField)) << moves;
                    EXPECT_EQ(recorded[0]["to"], position(drag.endField)) << moves;
                }
                if (!Agree(model, session, moves)) {
                    return;
                }
                continue;
            }
            if (!state.alive || (session.CanUndo() && choice >= 7)) {
                // Reached only with a dead player, since the other way into this branch requires
                // an undo to be available. No move is left, so the episode ends.
                if (!session.CanUndo()) {
                    return;
                }
                events.clear();
                const UndoOutcome undo = session.Undo();
                sim().Undo();
                moves += " undo";
                // An undo can win too, when it brings the player back onto the finish with an
                // irreversible fragment still taken.
                EXPECT_EQ(!Events("win").empty(), undo.won) << moves;
                if (!Agree(model, session, moves)) {
                    return;
                }
                continue;
            }
            const std::vector<Int3> rolls = RollsOnFace(layout, state);
            const Int3 shift =
                rolls[static_cast<std::size_t>(random.Range(0, static_cast<int>(rolls.size())))];
            // Asks the model about the roll before either side makes it. Once begun, an endless
            // roll would never come to rest in the components.
            if (model.Apply(state, shift).result == RollResult::Endless) {
                continue;  // the game would slide for ever; nothing to compare at its end
            }
            events.clear();
            const RollOutcome roll = session.Roll(shift);
            sim().Roll(shift);
            moves += " roll" + ::testing::PrintToString(shift);
            // The steps are compared as well as the final state, so two different routes to the
            // same field still count as a disagreement.
            EXPECT_EQ(Steps(), ModelSteps(roll.steps)) << moves;
            EXPECT_EQ(sim().player().LastDirection(), roll.lastDirection) << moves;
            EXPECT_EQ(!Events("win").empty(), roll.result == RollResult::Won) << moves;
            if (!Agree(model, session, moves)) {
                return;
            }
        }
    }
};

TEST_P(Differential, ModelAndComponentsAgreeOnRandomRollsDragsAndUndos) {
    const CubeParseResult parsed = LoadCubeFile(GetParam());
    ASSERT_TRUE(parsed.layout.has_value()) << GetParam();
    for (std::uint32_t seed = 1; seed <= kEpisodesPerCube; ++seed) {
        PlayEpisode(*parsed.layout, seed);
        // Stops after the first failing seed, including failures that did not end the episode,
        // such as a mismatch in the steps alone.
        if (HasFailure()) {
            return;
        }
    }
}

// What the autoplay does: the solver's moves raised through the hubs and the pointer.
TEST_P(Differential, TheSolversMovesWinThroughTheComponents) {
    const CubeParseResult parsed = LoadCubeFile(GetParam());
    ASSERT_TRUE(parsed.layout.has_value()) << GetParam();
    const SolverResult solution = Solve(*parsed.layout);
    // A cube the solver finds no solution for is reported as skipped, not failed.
    if (!solution.solved) {
        GTEST_SKIP() << "no solution";
    }
    Play(*parsed.layout);
    for (std::size_t i = 0; i < solution.moves.size(); ++i) {
        const SolverMove& move = solution.moves[i];
        // Nothing in this loop clears the events, so a win on any earlier move shows up here.
        // Together with the count after the loop, this pins the single win to the last move.
        EXPECT_TRUE(Events("win").empty()) << "won before " << move.ToString();
        Make(move);
    }
    EXPECT_EQ(Events("win").size(), 1u);
}

std::vector<std::string> FixtureCubes() {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ROLLOVER_FIXTURES_DIR) + "/Cubes")) {
        if (entry.path().extension() == ".cube") {
            files.push_back(entry.path().string());
        }
    }
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

INSTANTIATE_TEST_SUITE_P(FixtureCubes, Differential, ::testing::ValuesIn(FixtureCubes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "vanish-reenter.cube" becomes "vanish_reenter". Names
                             // must also be unique: two files differing only in "-" against "_"
                             // would clash.
                             std::string name = std::filesystem::path(info.param).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace rollover::testing
