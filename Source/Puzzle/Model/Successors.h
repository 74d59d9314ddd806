#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

// One move out of a state, as a search walks it: a roll or a whole drag, and where it leads.
struct Successor {
    PuzzleState state;                        // after the move
    RollResult result = RollResult::Stopped;  // of a roll; a drag always stops
    std::int16_t direction = -1;              // rolls: PuzzleModel::Direction index
    std::int16_t tile = -1;                   // drags: slot in PuzzleState::movableTiles
    std::int16_t target = -1;                 // drags: the field the tile is dropped on

    bool IsDrag() const { return tile >= 0; }
};

// The moves out of a state that can lead anywhere, the same for every search of a cube: each
// roll the arrows offer, except one that slides for ever (nothing follows it), then each whole
// drag while the player lives (a dead player is only brought back by undoing its fall, and a
// drag made first would have to be undone before it). What a fall leads to is the caller's:
// only an undo follows it. Holds the drags' scratch, so that a search does not allocate per state.
class Successors {
public:
    explicit Successors(const PuzzleModel& model) : model_(model) {}

    // Calls f(Successor&) for each move from `state`, rolls first in the offered order, drags
    // nearest first. When f returns bool, false stops the walk and ForEach returns false.
    template <typename F>
    bool ForEach(const PuzzleState& state, F&& f) {
        std::array<engine::Int3, 4> rolls;
        const std::size_t count = model_.OfferedRolls(state, rolls);
        for (std::size_t r = 0; r < count; ++r) {
            Successor next(state);
            next.result = model_.ApplyInPlace(next.state, rolls[r]);
            if (next.result == RollResult::Endless) {
                continue;
            }
            next.direction = static_cast<std::int16_t>(PuzzleModel::DirectionIndex(rolls[r]));
            if (!Call(f, next)) {
                return false;
            }
        }
        if (!state.alive) {
            return true;
        }
        bool goOn = true;
        model_.ForEachDrag(state, reached_, cameFrom_, [&](std::size_t slot, int target) {
            if (!goOn) {
                return;
            }
            Successor next(state);
            next.state.movableTiles[slot] = static_cast<std::int16_t>(target);
            next.tile = static_cast<std::int16_t>(slot);
            next.target = static_cast<std::int16_t>(target);
            goOn = Call(f, next);
        });
        return goOn;
    }

private:
    template <typename F>
    static bool Call(F& f, Successor& next) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, Successor&>>) {
            f(next);
            return true;
        } else {
            return f(next);
        }
    }

    const PuzzleModel& model_;
    std::vector<int> reached_;
    std::vector<std::int16_t> cameFrom_;
};

}  // namespace rollover
