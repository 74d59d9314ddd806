#include "Puzzle/Model/SearchSlices.h"

namespace rollover::search {

namespace {

// About what freeing costs against a move explored: the system clears a page of 4 KiB it
// takes back in about the time of a few moves.
constexpr std::size_t kReleasedBytesPerUnit = 512;

}  // namespace

bool ReleaseInPieces(Budget& budget, std::span<const std::function<std::size_t()>> pieces,
                     std::size_t& at) {
    while (at < pieces.size()) {
        if (budget.Spent()) {
            return false;
        }
        const std::size_t freed = pieces[at]();
        if (freed == 0) {
            ++at;
        } else {
            budget.Charge(std::max<std::size_t>(1, freed / kReleasedBytesPerUnit));
        }
    }
    return true;
}

}  // namespace rollover::search
