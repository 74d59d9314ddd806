#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Puzzle/Model/ChunkedVector.h"
#include "Puzzle/Model/FlatIndex.h"
#include "Puzzle/Model/PuzzleState.h"

namespace rollover::search {

// Distinct puzzle states numbered in the order they were first met.
class StateIndex {
public:
    static std::uint64_t HashOf(const PuzzleState& state) {
        return engine::HashFinish(std::hash<PuzzleState>{}(state));
    }

    // The state's number, and whether it is new.
    FlatIndex::Found Add(PuzzleState state) {
        const std::uint64_t hash = HashOf(state);
        return Add(hash, std::move(state));
    }
    // The same with the state's HashOf.
    FlatIndex::Found Add(std::uint64_t hash, PuzzleState state) {
        return index_.FindOrAdd(
            hash,
            [&](std::int32_t number) { return states_[static_cast<std::size_t>(number)] == state; },
            [&] {
                states_.push_back(std::move(state));
                return static_cast<std::int32_t>(states_.size() - 1);
            });
    }

    // See FlatIndex::Prefetch.
    void Prefetch(std::uint64_t hash) const { index_.Prefetch(hash); }

    // Adding states moves none: references stay valid.
    const PuzzleState& operator[](std::size_t number) const { return states_[number]; }
    std::size_t Size() const { return states_.size(); }

    // Frees about `bytes` of its memory, emptying it; returns the bytes freed, 0 once none is
    // left. For giving back its memory a piece at a time.
    std::size_t ReleaseSome(std::size_t bytes) {
        const std::size_t freed = index_.ReleaseSome(bytes);
        return freed > 0 ? freed : states_.ReleaseSome(bytes);
    }

private:
    ChunkedVector<PuzzleState> states_;
    FlatIndex index_;
};

}  // namespace rollover::search
