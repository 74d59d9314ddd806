/*
 * Computes puzzle states from a cube's recorded moves by running them through the model, leaving
 * the cube itself untouched. Nothing is stepped backwards: each undo drops the last entry from a
 * private copy of the history, and what is left is replayed from the model's initial state. Fields
 * are matched to the model by position, as indices into its layout.
 */
#include "Puzzle/ReplayedStates.h"

#include <memory>

#include "Engine/Scene/GameObject.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/RestartMove.h"
#include "Puzzle/RollMove.h"
#include "Puzzle/TileMove.h"

namespace rollover {
namespace {

using History = std::vector<std::shared_ptr<Move>>;

int IndexOf(const PuzzleModel& model, const CubeField* field) {
    return field ? model.Layout().IndexAt(field->Position()) : -1;
}

PuzzleState Replay(const PuzzleModel& model, const History& history, const FieldSet& kept) {
    PuzzleState state = model.InitialState();
    for (const std::shared_ptr<Move>& move : history) {
        if (const auto* roll = dynamic_cast<const RollMove*>(move.get())) {
            model.ApplyInPlace(state, roll->Direction());
        } else if (const auto* drag = dynamic_cast<const TileMove*>(move.get())) {
            // A field reference that no longer resolves gives index -1, and an end of -1 leaves
            // every tile where it was.
            const int start = IndexOf(model, drag->StartField());
            const int end = IndexOf(model, drag->EndField());
            for (std::int16_t& tile : state.movableTiles) {
                if (tile == start && end >= 0) {
                    tile = static_cast<std::int16_t>(end);
                    break;
                }
            }
        } else if (dynamic_cast<const RestartMove*>(move.get())) {
            // Read before the reset, because the initial state that replaces it no longer knows
            // what was taken.
            const FieldSet irreversible = state.taken & model.IrreversibleFragments();
            state = model.InitialState();
            state.taken = state.taken | irreversible;
        }
    }
    // Joined after the replay, so a fragment stays taken even when the move that took it has been
    // dropped.
    state.taken = state.taken | kept;
    return state;
}

}  // namespace

std::vector<PuzzleState> ReplayedStates(const PuzzleModel& model, const Cube& cube,
                                        std::size_t maxUndos) {
    FieldSet kept;
    for (const Fragment* fragment : cube.gameObject().GetComponentsInChildren<Fragment>()) {
        const int field = IndexOf(model, fragment->Field());
        if (fragment->Taken() && fragment->irreversible && field >= 0) {
            kept.Insert(field);
        }
    }
    History history = cube.MoveHistory();
    std::vector<PuzzleState> states{Replay(model, history, kept)};
    for (std::size_t undos = 0; undos < maxUndos && !history.empty(); ++undos) {
        const std::shared_ptr<Move> undone = history.back();
        history.pop_back();
        if (const auto* restart = dynamic_cast<const RestartMove*>(undone.get())) {
            // With a history of one restart that rewound A and B, the first undo leaves A, B and
            // the second leaves A.
            history.insert(history.end(), restart->Rewound().begin(), restart->Rewound().end());
        }
        states.push_back(Replay(model, history, kept));
    }
    return states;
}

}  // namespace rollover
