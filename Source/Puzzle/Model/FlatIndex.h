#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "Engine/Math/HashMix.h"

namespace rollover::search {

// An open-addressing index of items the caller keeps, each named by a number (its place in the
// caller's vector, say). A slot holds the number and the top 32 bits of the item's hash, which
// also place it: most probes past other items end at the stored hash without looking at them,
// and growing moves slots without hashing any item again. At most half full, so that probes
// stay short. Hashes must be well mixed (engine::HashFinish).
//
// Growing never stops for long: from three eighths full on, each addition clears a few slots of
// the larger table to come, then moves a few slots of the smaller one over, lookups asking both
// tables meanwhile; the smaller one is gone before it is half full.
class FlatIndex {
public:
    static constexpr std::int32_t kNone = -1;

    struct Found {
        std::int32_t number = kNone;
        bool added = false;
    };

    // The number of an item of `hash` that `equal(number)` accepts. Failing that, `add()` gives
    // the number of the item the caller has just added and it is indexed (`added`); `add` may
    // instead return kNone to add nothing.
    template <typename Equal, typename Add>
    Found FindOrAdd(std::uint64_t hash, Equal&& equal, Add&& add) {
        const auto top = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = slots_.Place(top);
        for (; !slots_[slot].Empty(); slot = slots_.Next(slot)) {
            if (slots_[slot].hash == top && equal(slots_[slot].Number())) {
                return {slots_[slot].Number(), false};
            }
        }
        if (const std::int32_t moving = old_.Find(top, equal); moving != kNone) {
            return {moving, false};
        }
        const std::int32_t number = add();
        if (number == kNone) {
            return {};
        }
        slots_[slot] = Slot::Of(top, number);
        ++size_;
        GrowSome();
        return {number, true};
    }

    // The number of an item of `hash` that `equal(number)` accepts, or kNone.
    template <typename Equal>
    std::int32_t Find(std::uint64_t hash, Equal&& equal) const {
        const auto top = static_cast<std::uint32_t>(hash >> 32);
        const std::int32_t number = slots_.Find(top, equal);
        return number != kNone ? number : old_.Find(top, equal);
    }

    // Starts fetching the slot where a lookup of `hash` begins, for a caller that has several
    // lookups to make: their cache misses then overlap.
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&slots_[slots_.Place(static_cast<std::uint32_t>(hash >> 32))]);
    }

    std::size_t Size() const { return size_; }

    // Frees about `bytes` of what it held (at least a little while any is left); returns the
    // bytes freed, 0 once none is left. For giving back its memory a piece at a time once it
    // is no longer asked: the first call empties it. Freeing a large table at once would hold
    // the caller up while the system takes back every page of it.
    std::size_t ReleaseSome(std::size_t bytes = SIZE_MAX) {
        const bool holding = size_ > 0 || slots_.Size() > kMinSlots || next_.Size() > 0;
        if (holding && std::all_of(dropped_.begin(), dropped_.end(),
                                   [](const Table& table) { return table.Size() == 0; })) {
            dropped_ = {std::move(slots_), std::move(next_), std::move(old_)};
            slots_ = Cleared(kMinSlots);
            next_ = Table();
            old_ = Table();
            size_ = 0;
        }
        for (Table& table : dropped_) {
            if (table.Size() > 0) {
                const std::size_t piece = std::max<std::size_t>(1, bytes / sizeof(Slot));
                const std::size_t keep = table.Size() - std::min(table.Size(), piece);
                const std::size_t freed = (table.Size() - keep) * sizeof(Slot);
                table.Truncate(keep);
                return freed;
            }
        }
        return 0;
    }

private:
    static constexpr std::size_t kMinSlots = 16;
    // Slots cleared and moved at each addition while growing: clearing 2n slots and moving n
    // takes n / 8 additions, from three eighths full to half full.
    static constexpr std::size_t kClearsPerAdd = 32;
    static constexpr std::size_t kMovesPerAdd = 16;

    // Zero is an empty slot.
    struct Slot {
        std::uint32_t hash;    // the top 32 bits of the item's hash
        std::uint32_t stored;  // the item's number + 1

        static Slot Of(std::uint32_t hash, std::int32_t number) {
            return {hash, static_cast<std::uint32_t>(number) + 1};
        }
        bool Empty() const { return stored == 0; }
        std::int32_t Number() const { return static_cast<std::int32_t>(stored - 1); }
    };
    static_assert(std::is_trivial_v<Slot>, "a new table is left unwritten until cleared");

    struct Free {
        void operator()(Slot* slots) const { std::free(slots); }
    };

    // A table of a power of two slots (at most 2^32), allocated unwritten: the caller clears
    // it before use. From malloc, so that it can be given back from its end, a piece at a time.
    class Table {
    public:
        Table() = default;
        Table(Table&& other) noexcept
            : slots_(std::move(other.slots_)),
              size_(std::exchange(other.size_, 0)),
              shift_(std::exchange(other.shift_, 32)) {}
        Table& operator=(Table&& other) noexcept {
            slots_ = std::move(other.slots_);
            size_ = std::exchange(other.size_, 0);
            shift_ = std::exchange(other.shift_, 32);
            return *this;
        }
        explicit Table(std::size_t size)
            : slots_(Allocate(size)),  // left unwritten: Slot is trivial
              size_(size),
              shift_(32 - static_cast<unsigned>(std::countr_zero(size))) {}

        // Keeps only the first `size` slots, for giving the memory back: the table is no longer
        // looked in.
        void Truncate(std::size_t size) {
            if (size == 0) {
                *this = Table();
                return;
            }
            // Shrinking leaves the slots where they are: the system takes back the pages past
            // the end. Should it fail, the table stays as large.
            if (Slot* shrunk =
                    static_cast<Slot*>(std::realloc(slots_.get(), size * sizeof(Slot)))) {
                static_cast<void>(slots_.release());
                slots_.reset(shrunk);
                size_ = size;
            }
        }

        std::size_t Size() const { return size_; }
        std::size_t Place(std::uint32_t hash) const {
            return static_cast<std::size_t>(hash >> shift_);
        }
        std::size_t Next(std::size_t slot) const { return (slot + 1) & (size_ - 1); }
        Slot& operator[](std::size_t slot) { return slots_[slot]; }
        const Slot& operator[](std::size_t slot) const { return slots_[slot]; }

        void Clear(std::size_t from, std::size_t to) {
            std::fill(&slots_[from], &slots_[from] + (to - from), Slot{0, 0});
        }

        template <typename Equal>
        std::int32_t Find(std::uint32_t hash, Equal&& equal) const {
            if (size_ == 0) {
                return kNone;
            }
            for (std::size_t slot = Place(hash); !(*this)[slot].Empty(); slot = Next(slot)) {
                if ((*this)[slot].hash == hash && equal((*this)[slot].Number())) {
                    return (*this)[slot].Number();
                }
            }
            return kNone;
        }

        // Puts a slot not in the table yet into it.
        void Insert(const Slot& moved) {
            std::size_t slot = Place(moved.hash);
            while (!(*this)[slot].Empty()) {
                slot = Next(slot);
            }
            (*this)[slot] = moved;
        }

    private:
        static Slot* Allocate(std::size_t size) {
            void* slots = std::malloc(size * sizeof(Slot));
            if (slots == nullptr) {
                throw std::bad_alloc();
            }
            return static_cast<Slot*>(slots);
        }

        std::unique_ptr<Slot[], Free> slots_;
        std::size_t size_ = 0;
        unsigned shift_ = 32;
    };

    static Table Cleared(std::size_t size) {
        Table table(size);
        table.Clear(0, size);
        return table;
    }

    // One addition's share of growing; all that is left of it once half full.
    void GrowSome() {
        const bool due = size_ > slots_.Size() / 2;
        if (old_.Size() > 0) {
            MoveSome(due ? old_.Size() : kMovesPerAdd);
        } else if (next_.Size() > 0) {
            const std::size_t clear = due ? next_.Size() : kClearsPerAdd;
            const std::size_t to = std::min(next_.Size(), cleared_ + clear);
            next_.Clear(cleared_, to);
            cleared_ = to;
            if (cleared_ == next_.Size()) {
                old_ = std::exchange(slots_, std::move(next_));
                next_ = Table();
                moved_ = 0;
                MoveSome(due ? old_.Size() : 0);
            }
        } else if (size_ > slots_.Size() / 8 * 3) {
            next_ = Table(slots_.Size() * 2);
            cleared_ = 0;
            if (due) {
                GrowSome();
            }
        }
    }

    // Moves up to `count` slots of the smaller table over; frees it once they all are.
    void MoveSome(std::size_t count) {
        for (; count > 0 && moved_ < old_.Size(); --count, ++moved_) {
            if (!old_[moved_].Empty()) {
                slots_.Insert(old_[moved_]);
            }
        }
        if (old_.Size() > 0 && moved_ == old_.Size()) {
            old_ = Table();
        }
    }

    Table slots_ = Cleared(kMinSlots);
    Table next_;                    // the larger table being cleared while growing, else empty
    std::size_t cleared_ = 0;       // slots of next_ cleared so far
    Table old_;                     // the smaller table being moved from while growing, else empty
    std::size_t moved_ = 0;         // slots of old_ moved so far
    std::array<Table, 3> dropped_;  // the tables being given back, no longer looked in
    std::size_t size_ = 0;
};

}  // namespace rollover::search
