#include "Puzzle/Model/Hint.h"

#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

Hint FindHint(const PuzzleModel& model, std::span<const PuzzleState> undoChain,
              const SolverOptions& options) {
    Hint hint;
    for (std::size_t undos = 0; undos < undoChain.size(); ++undos) {
        const SolverResult result = SolveFrom(model, undoChain[undos], options);
        hint.bounded = hint.bounded || result.bounded;
        if (!result.solved) {
            continue;
        }
        if (undos == 0) {
            // Already won has no next move; the cube is being left anyway.
            if (!result.moves.empty()) {
                hint.move = result.moves.front();
                hint.par = result.par;
            }
        } else {
            hint.undos = static_cast<int>(undos);
        }
        return hint;
    }
    return hint;
}

}  // namespace rollover
