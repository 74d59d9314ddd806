#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Puzzle/Model/FlatIndex.h"
#include "Puzzle/Model/PackedStates.h"
#include "Puzzle/Model/StatePacking.h"

namespace rollover::search {

// Distinct packed states of one cube numbered in the order they were first met.
class PackedStateIndex {
public:
    explicit PackedStateIndex(std::size_t words) : states_(words) {}

    // The key's number, and whether it is new; `hash` is its StatePacking::Hash.
    FlatIndex::Found Add(std::uint64_t hash, std::span<const std::uint64_t> key) {
        return index_.FindOrAdd(
            hash,
            [&](std::int32_t number) {
                return states_.Equal(static_cast<std::size_t>(number), key);
            },
            [&] { return static_cast<std::int32_t>(states_.Add(key)); });
    }
    FlatIndex::Found Add(std::span<const std::uint64_t> key) {
        return Add(StatePacking::Hash(key), key);
    }

    // See FlatIndex::Prefetch.
    void Prefetch(std::uint64_t hash) const { index_.Prefetch(hash); }

    std::span<const std::uint64_t> operator[](std::size_t number) const { return states_[number]; }
    std::size_t Size() const { return states_.Size(); }

    // Frees about `bytes` of its memory, emptying it; returns the bytes freed, 0 once none is
    // left. For giving back its memory a piece at a time.
    std::size_t ReleaseSome(std::size_t bytes) {
        const std::size_t freed = index_.ReleaseSome(bytes);
        return freed > 0 ? freed : states_.ReleaseSome(bytes);
    }

private:
    PackedStates states_;
    FlatIndex index_;
};

}  // namespace rollover::search
