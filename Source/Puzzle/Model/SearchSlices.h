#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "Puzzle/Model/Solver.h"

namespace rollover::search {

inline constexpr std::int32_t kNone = -1;

inline std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// What a slice of a search may still do, in units of what a move explored costs: the move made
// and its state looked up. Every other step of a search charges what it costs in the same units.
class Budget {
public:
    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

    explicit Budget(std::size_t units) : left_(units) {}

    bool Spent() const { return left_ == 0; }
    void Charge(std::size_t units = 1) {
        if (left_ != kUnlimited) {
            left_ -= std::min(left_, units);
        }
    }

private:
    std::size_t left_;
};

// Gives back a finished search's memory a piece at a time, each of `pieces` freeing some and
// returning the bytes freed (0 once its part is all gone): the system takes milliseconds to take
// back tens of megabytes at once. `at` is the piece under way; true once all are done.
bool ReleaseInPieces(Budget& budget, std::span<const std::function<std::size_t()>> pieces,
                     std::size_t& at);

// The whole of a vector, for ReleaseInPieces.
template <typename T>
std::size_t ReleaseVector(std::vector<T>& items) {
    const std::size_t freed = items.capacity() * sizeof(T);
    std::vector<T>().swap(items);
    return freed;
}

// A search that goes on a slice at a time until its result is ready.
class SearchSlices {
public:
    virtual ~SearchSlices() = default;

    // Goes on until the budget is spent or the result is ready, or a little less; true once the
    // result is ready.
    bool Advance(Budget& budget) {
        done_ = done_ || Continue(budget);
        return done_;
    }
    bool Done() const { return done_; }
    const SolverResult& Result() const { return result_; }

protected:
    // One slice; true when the search has finished and result_ holds its answer. It may end
    // before the budget is spent, at a step that had better start a slice.
    virtual bool Continue(Budget& budget) = 0;

    SolverResult result_;

private:
    bool done_ = false;
};

}  // namespace rollover::search
