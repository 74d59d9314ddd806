/*
 * Front end of the solver: it picks a search for the cube, runs it in slices behind SolverRun, and
 * turns found moves into text. Solve builds a model and calls SolveFrom, which drives a SolverRun
 * to its end in a single Advance, so whole and sliced solving share one path.
 */
#include "Puzzle/Model/Solver.h"

#include <stdexcept>

#include "Puzzle/Model/BreadthFirstSearch.h"
#include "Puzzle/Model/ExcursionSearch.h"
#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

namespace {

std::string Coordinates(const engine::Int3& v) {
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

}  // namespace

// A roll by (0, 0, 1) gives "roll 0 0 1"; a drag over two fields gives "drag 0 3 1 -> 0 3 2".
std::string SolverMove::ToString() const {
    switch (kind) {
        case Kind::Undo:
            return "undo";
        case Kind::Drag: {
            std::string text = "drag";
            for (size_t i = 0; i < path.size(); ++i) {
                text += (i == 0 ? " " : " -> ") + Coordinates(path[i]);
            }
            return text;
        }
        case Kind::Roll:
            break;
    }
    return "roll " + Coordinates(shift);
}

namespace {

std::unique_ptr<search::SearchSlices> SearchFor(const PuzzleModel& model,
                                                std::vector<PuzzleState> undoChain,
                                                const SolverOptions& options) {
    if (undoChain.empty()) {
        throw std::invalid_argument("a search needs a state to start from");
    }
    // Excursions serve only cubes with 1 to kMaxExcursionFragments irreversible fragments; with
    // none, with more, or when searchHistories is set, the breadth-first search takes over.
    const int irreversible = model.IrreversibleFragments().Count();
    if (irreversible > 0 && irreversible <= search::kMaxExcursionFragments &&
        !options.searchHistories) {
        return search::Excursions(model, std::move(undoChain), options);
    }
    return search::BreadthFirst(model, std::move(undoChain), options);
}

}  // namespace

// A chain of one state leaves no earlier moves for the answer to undo.
SolverRun::SolverRun(const PuzzleModel& model, PuzzleState start, const SolverOptions& options)
    : SolverRun(model, std::vector<PuzzleState>{std::move(start)}, options) {}

SolverRun::SolverRun(const PuzzleModel& model, std::vector<PuzzleState> undoChain,
                     const SolverOptions& options)
    : search_(SearchFor(model, std::move(undoChain), options)) {}

// Defaulted here and not in the header, where SearchSlices is only declared and unique_ptr could
// not delete it.
SolverRun::~SolverRun() = default;
SolverRun::SolverRun(SolverRun&&) noexcept = default;
SolverRun& SolverRun::operator=(SolverRun&&) noexcept = default;

bool SolverRun::Advance(std::size_t work) {
    search::Budget budget(work);
    // A search may end a slice early, before a step that makes large tables.
    do {
        if (search_->Advance(budget)) {
            return true;
        }
    } while (work == kUnlimited);
    return false;
}

bool SolverRun::Done() const {
    return search_->Done();
}

const SolverResult& SolverRun::Result() const {
    if (!search_->Done()) {
        throw std::logic_error("SolverRun::Result asked for before the search has finished");
    }
    return search_->Result();
}

SolverResult Solve(const CubeLayout& layout, const SolverOptions& options) {
    const PuzzleModel model(layout);
    return SolveFrom(model, model.InitialState(), options);
}

SolverResult SolveFrom(const PuzzleModel& model, const PuzzleState& start,
                       const SolverOptions& options) {
    SolverRun run(model, start, options);
    // Returns only when the search is done, so Result cannot throw here.
    run.Advance(SolverRun::kUnlimited);
    return run.Result();
}

}  // namespace rollover
