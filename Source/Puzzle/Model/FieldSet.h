#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "Engine/Math/HashMix.h"

namespace rollover {

// A set of field indices of one cube (at most 6 * 5 * 5 = 150), as a fixed bit set so that
// puzzle states stay small, cheap to copy, compare and hash.
class FieldSet {
public:
    static constexpr int kCapacity = 192;

    constexpr bool Contains(int field) const { return (words_[Word(field)] & Bit(field)) != 0; }
    constexpr void Insert(int field) { words_[Word(field)] |= Bit(field); }
    constexpr void Erase(int field) { words_[Word(field)] &= ~Bit(field); }

    constexpr bool Empty() const { return (words_[0] | words_[1] | words_[2]) == 0; }
    int Count() const {
        return std::popcount(words_[0]) + std::popcount(words_[1]) + std::popcount(words_[2]);
    }

    friend constexpr FieldSet operator|(FieldSet a, const FieldSet& b) {
        for (size_t i = 0; i < a.words_.size(); ++i) {
            a.words_[i] |= b.words_[i];
        }
        return a;
    }
    friend constexpr FieldSet operator&(FieldSet a, const FieldSet& b) {
        for (size_t i = 0; i < a.words_.size(); ++i) {
            a.words_[i] &= b.words_[i];
        }
        return a;
    }
    // The members of exactly one of a and b.
    friend constexpr FieldSet operator^(FieldSet a, const FieldSet& b) {
        for (size_t i = 0; i < a.words_.size(); ++i) {
            a.words_[i] ^= b.words_[i];
        }
        return a;
    }
    // The members of a that are not in b.
    friend constexpr FieldSet operator-(FieldSet a, const FieldSet& b) {
        for (size_t i = 0; i < a.words_.size(); ++i) {
            a.words_[i] &= ~b.words_[i];
        }
        return a;
    }
    // Word by word: the defaulted comparison calls memcmp, slow for three words.
    friend constexpr bool operator==(const FieldSet& a, const FieldSet& b) {
        return ((a.words_[0] ^ b.words_[0]) | (a.words_[1] ^ b.words_[1]) |
                (a.words_[2] ^ b.words_[2])) == 0;
    }

    // Calls f(index) for every member, in increasing order.
    template <typename F>
    void ForEach(F&& f) const {
        for (size_t w = 0; w < words_.size(); ++w) {
            std::uint64_t bits = words_[w];
            while (bits != 0) {
                const int bit = std::countr_zero(bits);
                f(static_cast<int>(w * 64) + bit);
                bits &= bits - 1;
            }
        }
    }

    std::uint64_t Hash() const {
        std::uint64_t h = 0;
        for (const std::uint64_t word : words_) {
            h = engine::HashCombine(h, word);
        }
        return h;
    }

private:
    static constexpr size_t Word(int field) { return static_cast<size_t>(field) / 64; }
    static constexpr std::uint64_t Bit(int field) {
        return std::uint64_t{1} << (static_cast<unsigned>(field) % 64);
    }

    std::array<std::uint64_t, 3> words_{};
};

}  // namespace rollover
