/*
 * Rebuilds the play as a list of model states, oldest first, then hands back its newest end in
 * reverse. Each history entry adds one state, apart from a restart, which first adds one for every
 * move it rewound and then the fresh start. Rolls and drags are told apart by dynamic_cast, and
 * the cube itself is only read.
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

int IndexOf(const PuzzleModel& model, const CubeField* field) {
    return field ? model.Layout().IndexAt(field->Position()) : -1;
}

void ApplyMove(const PuzzleModel& model, const Move& move, PuzzleState& state) {
    // Only the direction goes to the model; the recorded animations aren't read.
    if (const auto* roll = dynamic_cast<const RollMove*>(&move)) {
        model.ApplyInPlace(state, roll->Direction());
    } else if (const auto* drag = dynamic_cast<const TileMove*>(&move)) {
        const int start = IndexOf(model, drag->StartField());
        const int end = IndexOf(model, drag->EndField());
        for (std::int16_t& tile : state.movableTiles) {
            // Stops at the first match, so at most one tile moves per drag; without an end field
            // the tile stays put.
            if (tile == start && end >= 0) {
                tile = static_cast<std::int16_t>(end);
                break;
            }
        }
    }
}

}  // namespace

// Undoing the moves one by one visits, backwards, every state the play went through: undoing a
// restart brings back the moves it rewound, from the state it was made in, and those were played
// from the state before them. So one replay forward finds them all.
std::vector<PuzzleState> ReplayedStates(const PuzzleModel& model, const Cube& cube,
                                        std::size_t maxUndos) {
    FieldSet kept;
    for (const Fragment* fragment : cube.gameObject().GetComponentsInChildren<Fragment>()) {
        const int field = IndexOf(model, fragment->Field());
        if (fragment->Taken() && fragment->irreversible && field >= 0) {
            kept.Insert(field);
        }
    }
    std::vector<PuzzleState> visited{model.InitialState()};
    const auto play = [&](const Move& move) {
        PuzzleState next = visited.back();
        ApplyMove(model, move, next);
        visited.push_back(std::move(next));
    };
    for (const std::shared_ptr<Move>& move : cube.MoveHistory()) {
        if (const auto* restart = dynamic_cast<const RestartMove*>(move.get())) {
            for (const std::shared_ptr<Move>& rewound : restart->Rewound()) {
                play(*rewound);
            }
            // Pushed after the rewound moves, so one undo from the fresh start leads to the state
            // the restart was made in.
            PuzzleState start = model.InitialState();
            start.taken = start.taken | (visited.back().taken & model.IrreversibleFragments());
            visited.push_back(std::move(start));
        } else {
            play(*move);
        }
    }
    // Comparing before adding 1 keeps a huge `maxUndos` from wrapping to 0. Three moves give four
    // visited states: `maxUndos` 2 returns three, 10 returns all four.
    const std::size_t count = maxUndos < visited.size() ? maxUndos + 1 : visited.size();
    std::vector<PuzzleState> states;
    states.reserve(count);
    for (auto it = visited.rbegin(); states.size() < count; ++it) {
        it->taken = it->taken | kept;
        states.push_back(std::move(*it));
    }
    return states;
}

}  // namespace rollover
