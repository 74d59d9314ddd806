#pragma once

#include <cstddef>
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

// The states the excursion search explores before it first looks for a win: a cube with fewer
// is explored whole before the excursions are worked out.
inline constexpr std::size_t kExcursionFirstLook = std::size_t{1} << 15;

// The search for cubes with irreversible fragments, over the chain of moves never undone and
// the excursions between them. It starts from the first state of `undoChain`; the others are
// the states that undoing the moves made before it leads to, nearest first. It explores
// `firstLook` states (at the end of a layer) before it first looks for a win.
std::unique_ptr<SearchSlices> Excursions(const PuzzleModel& model,
                                         std::vector<PuzzleState> undoChain,
                                         const SolverOptions& options,
                                         std::size_t firstLook = kExcursionFirstLook);

}  // namespace search
}  // namespace rollover
