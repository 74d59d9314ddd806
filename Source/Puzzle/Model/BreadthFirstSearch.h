#pragma once

#include <memory>

#include "Puzzle/Model/SearchSlices.h"

namespace rollover {

class PuzzleModel;
struct PuzzleState;

namespace search {

// The plain search: breadth first over states and, where undo can matter, the stack of states
// an undo returns to.
std::unique_ptr<SearchSlices> BreadthFirst(const PuzzleModel& model, PuzzleState start,
                                           const SolverOptions& options);

}  // namespace search
}  // namespace rollover
