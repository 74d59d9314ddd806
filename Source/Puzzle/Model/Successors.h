#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

// One move out of a state, as a search walks it: a roll or a whole drag, and where it leads.
// `Extra` is what the search works out of a roll before any of the rolls is looked up.
template <typename Extra>
struct Successor {
    PuzzleState state;                        // after the move
    RollResult result = RollResult::Stopped;  // of a roll; a drag always stops
    std::int16_t direction = -1;              // rolls: PuzzleModel::Direction index
    std::int16_t tile = -1;                   // drags: slot in PuzzleState::movableTiles
    std::int16_t target = -1;                 // drags: the field the tile is dropped on
    Extra extra{};                            // rolls: what the search's Prepare made of it

    bool IsDrag() const { return tile >= 0; }
};

struct NoExtra {};

// The moves out of a state that can lead anywhere, the same for every search of a cube: each
// roll the arrows offer, except one that slides for ever (nothing follows it), then each whole
// drag while the player lives (a dead player is only brought back by undoing its fall, and a
// drag made first would have to be undone before it). What a fall leads to is the caller's:
// only an undo follows it. Holds the successors' states and the drags' scratch, so that a
// search does not allocate per state.
class Successors {
public:
    explicit Successors(const PuzzleModel& model) : model_(model) {}

    struct Walk {
        std::size_t made = 0;  // every roll offered (an endless one too) and each drag visited
        bool stopped = false;  // Visit returned false
    };

    // Makes every roll from `state` and calls prepare(Successor<Extra>&) on each, in the
    // offered order, before any is visited: that is where a search hashes the state and
    // prefetches its slot of the index, so that the rolls' slots come from memory side by
    // side. A roll for which prepare returns false is dropped. Then calls visit on each roll
    // kept and on each drag, nearest first (a drag's `extra` is left as made). When visit
    // returns bool, false stops the walk.
    template <typename Extra = NoExtra, typename Prepare, typename Visit>
    Walk ForEach(const PuzzleState& state, Prepare&& prepare, Visit&& visit) {
        // The successors' tiles borrow the memory of the walk's own, and give it back at the
        // end (a visit may take a state instead).
        std::array<Successor<Extra>, 4> rolled;
        Successor<Extra> dragged;
        const auto lend = [&] {
            if (model_.MovableTiles().empty()) {
                return;
            }
            for (std::size_t r = 0; r < rolled.size(); ++r) {
                rolled[r].state.movableTiles.swap(tiles_[r]);
            }
            dragged.state.movableTiles.swap(tiles_[rolled.size()]);
        };
        lend();
        const Walk walk = Make(state, prepare, visit, rolled, dragged);
        lend();
        return walk;
    }

    // The same with nothing worked out ahead: every roll is kept.
    template <typename Visit>
    Walk ForEach(const PuzzleState& state, Visit&& visit) {
        return ForEach(
            state, [](Successor<NoExtra>&) { return true; }, visit);
    }

private:
    template <typename Extra, typename Prepare, typename Visit>
    Walk Make(const PuzzleState& state, Prepare& prepare, Visit& visit,
              std::array<Successor<Extra>, 4>& rolled, Successor<Extra>& dragged) {
        Walk walk;
        std::array<int, 4> rolls;
        std::size_t kept = 0;
        walk.made = model_.OfferedDirections(state, rolls);
        for (std::size_t r = 0; r < walk.made; ++r) {
            Successor<Extra>& next = rolled[kept];
            next.state = state;
            next.result = model_.RollInPlace(next.state, rolls[r]);
            if (next.result == RollResult::Endless) {
                continue;
            }
            next.direction = static_cast<std::int16_t>(rolls[r]);
            next.extra = Extra{};
            if (prepare(next)) {
                ++kept;
            }
        }
        for (std::size_t r = 0; r < kept; ++r) {
            if (!Call(visit, rolled[r])) {
                walk.stopped = true;
                return walk;
            }
        }
        if (!state.alive) {
            return walk;
        }
        model_.ForEachDrag(state, reached_, cameFrom_, [&](std::size_t slot, int target) {
            if (walk.stopped) {
                return;
            }
            dragged.state = state;
            dragged.state.movableTiles[slot] = static_cast<std::int16_t>(target);
            dragged.tile = static_cast<std::int16_t>(slot);
            dragged.target = static_cast<std::int16_t>(target);
            dragged.extra = Extra{};
            ++walk.made;
            walk.stopped = !Call(visit, dragged);
        });
        return walk;
    }

    template <typename F, typename Extra>
    static bool Call(F& f, Successor<Extra>& next) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, Successor<Extra>&>>) {
            f(next);
            return true;
        } else {
            return f(next);
        }
    }

    const PuzzleModel& model_;
    // Lent to the rolls' and the drags' states of each walk.
    std::array<std::vector<std::int16_t>, 5> tiles_;
    std::vector<int> reached_;
    std::vector<std::int16_t> cameFrom_;
};

}  // namespace rollover
