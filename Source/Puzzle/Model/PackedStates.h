#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Puzzle/Model/ChunkedVector.h"

namespace rollover::search {

// Packed states (StatePacking) of one width, numbered in the order added. Each takes a power of
// two words, so that none straddles two chunks of the vector.
class PackedStates {
public:
    explicit PackedStates(std::size_t words) : width_(words), stride_(std::bit_ceil(words)) {}

    std::size_t Size() const { return words_.size() / stride_; }

    // The number of the key added.
    std::size_t Add(std::span<const std::uint64_t> key) {
        for (std::size_t i = 0; i < stride_; ++i) {
            words_.push_back(i < key.size() ? key[i] : 0);
        }
        return Size() - 1;
    }

    std::span<const std::uint64_t> operator[](std::size_t number) const {
        return {&words_[number * stride_], width_};
    }

    bool Equal(std::size_t number, std::span<const std::uint64_t> key) const {
        // A plain loop: a key is a word or two, too short for memcmp's call.
        const std::uint64_t* stored = &words_[number * stride_];
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (stored[i] != key[i]) {
                return false;
            }
        }
        return true;
    }

    // See ChunkedVector::ReleaseSome.
    std::size_t ReleaseSome(std::size_t bytes) { return words_.ReleaseSome(bytes); }

private:
    std::size_t width_;
    std::size_t stride_;
    ChunkedVector<std::uint64_t> words_;
};

}  // namespace rollover::search
