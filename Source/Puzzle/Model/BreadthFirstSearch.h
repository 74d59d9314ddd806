#pragma once

#include <memory>
#include <vector>

#include "Puzzle/Model/SearchSlices.h"

namespace rollover {

class PuzzleModel;
struct PuzzleState;

namespace search {

// The plain search: breadth first over states and, where undo can matter, the stack of states
// an undo returns to. It starts from the first state of `undoChain`; the others are the states
// that undoing the moves made before it leads to, nearest first.
std::unique_ptr<SearchSlices> BreadthFirst(const PuzzleModel& model,
                                           std::vector<PuzzleState> undoChain,
                                           const SolverOptions& options);

}  // namespace search
}  // namespace rollover
