#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rollover::search {

// The splitmix64 finaliser: every bit of the result depends on every bit of `h`, as the index
// below needs of the hashes it is given.
constexpr std::uint64_t MixBits(std::uint64_t h) {
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

// An open-addressing index of items the caller keeps, each named by a number (its place in the
// caller's vector, say). A slot holds the number and the top 32 bits of the item's hash, which
// also place it: most probes past other items end at the stored hash without looking at them,
// and growing moves slots without hashing any item again. At most half full, so that probes
// stay short. Hashes must be well mixed (MixBits).
class FlatIndex {
public:
    static constexpr std::int32_t kNone = -1;

    struct Found {
        std::int32_t number = kNone;
        bool added = false;
    };

    FlatIndex() { Allocate(kMinSlots); }

    // The number of an item of `hash` that `equal(number)` accepts. Failing that, `add()` gives
    // the number of the item the caller has just added and it is indexed (`added`); `add` may
    // instead return kNone to add nothing.
    template <typename Equal, typename Add>
    Found FindOrAdd(std::uint64_t hash, Equal&& equal, Add&& add) {
        const auto top = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = Place(top);
        for (; slots_[slot].number != kNone; slot = (slot + 1) & mask_) {
            if (slots_[slot].hash == top && equal(slots_[slot].number)) {
                return {slots_[slot].number, false};
            }
        }
        const std::int32_t number = add();
        if (number == kNone) {
            return {};
        }
        slots_[slot] = {top, number};
        if (++size_ > slots_.size() / 2) {
            Allocate(slots_.size() * 2);
        }
        return {number, true};
    }

    // The number of an item of `hash` that `equal(number)` accepts, or kNone.
    template <typename Equal>
    std::int32_t Find(std::uint64_t hash, Equal&& equal) const {
        const auto top = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t slot = Place(top); slots_[slot].number != kNone;
             slot = (slot + 1) & mask_) {
            if (slots_[slot].hash == top && equal(slots_[slot].number)) {
                return slots_[slot].number;
            }
        }
        return kNone;
    }

    // Starts fetching the slot where a lookup of `hash` begins, for a caller that has several
    // lookups to make: their cache misses then overlap.
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&slots_[Place(static_cast<std::uint32_t>(hash >> 32))]);
    }

    std::size_t Size() const { return size_; }

    // Makes room for `items` in all, so that adding up to them moves no slot; returns how many
    // slots it moved (0 when there was room), for a caller that charges its work.
    std::size_t Reserve(std::size_t items) {
        std::size_t slots = slots_.size();
        while (items > slots / 2) {
            slots *= 2;
        }
        if (slots == slots_.size()) {
            return 0;
        }
        const std::size_t moved = size_;
        Allocate(slots);
        return moved;
    }

private:
    static constexpr std::size_t kMinSlots = 16;

    struct Slot {
        std::uint32_t hash = 0;  // the top 32 bits of the item's hash
        std::int32_t number = kNone;
    };

    std::size_t Place(std::uint32_t top) const { return static_cast<std::size_t>(top >> shift_); }

    // A table of `slots` (a power of two, at most 2^32) holding every slot there is.
    void Allocate(std::size_t slots) {
        std::vector<Slot> old(slots, Slot{});
        old.swap(slots_);
        mask_ = slots - 1;
        shift_ = 32 - static_cast<unsigned>(std::countr_zero(slots));
        for (const Slot& moved : old) {
            if (moved.number != kNone) {
                std::size_t slot = Place(moved.hash);
                while (slots_[slot].number != kNone) {
                    slot = (slot + 1) & mask_;
                }
                slots_[slot] = moved;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    unsigned shift_ = 32;
    std::size_t size_ = 0;
};

}  // namespace rollover::search
