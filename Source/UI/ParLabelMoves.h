#pragma once

#include <cstddef>
#include <vector>

namespace rollover {

class Cube;

// The moves a play of a cube is charged, measured as the par is: every roll, drag and undo
// counts one, except that a move together with its undo costs nothing when the undo left the
// cube exactly as it was before the move. Only an undo that keeps an irreversible fragment
// differs from that state, so on cubes without them the count is the moves still on the history
// since the start or the latest restart (a restart undoes all of them), and on cubes with them
// the detours that win such a fragment by undoing are paid for, one move each way.
//
// Sound against the par because any play maps onto the solver's moves at the same cost: a redo
// is the roll or drag made again, a restart and its undo are undos and redos one by one, and a
// move with its free undo can be left out without changing where the play stands.
class ParLabelMoves {
public:
    // Follows the cube's history since the last call: call it at every move's end, and before
    // reading the count once the cube is won (the win can come in the middle of a move).
    void Settle(const Cube& cube);
    int Moves() const { return static_cast<int>(depth_) + 2 * keptUndos_; }

private:
    void Restart();

    const Cube* cube_ = nullptr;
    std::size_t depth_ = 0;  // moves on the history since the start or the latest restart
    // Irreversible fragments taken when the play last stood at each depth: an undo back to a
    // depth keeps something exactly when more are taken now.
    std::vector<int> keptAtDepth_{0};
    int keptUndos_ = 0;
};

}  // namespace rollover
