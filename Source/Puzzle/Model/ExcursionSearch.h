#pragma once

#include <memory>
#include <vector>

#include "Puzzle/Model/SearchSlices.h"

namespace rollover {

class PuzzleModel;
struct PuzzleState;

namespace search {

// The most irreversible fragments the excursion search takes on: its tables grow with the
// subsets of them.
inline constexpr int kMaxExcursionFragments = 5;

// The search for cubes with irreversible fragments, over the chain of moves never undone and
// the excursions between them. It starts from the first state of `undoChain`; the others are
// the states that undoing the moves made before it leads to, nearest first.
std::unique_ptr<SearchSlices> Excursions(const PuzzleModel& model,
                                         std::vector<PuzzleState> undoChain,
                                         const SolverOptions& options);

}  // namespace search
}  // namespace rollover
