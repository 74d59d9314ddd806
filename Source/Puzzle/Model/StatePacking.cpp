/*
 * Packs a PuzzleState into a fixed number of 64-bit words and back. From bit 0 up, a key holds the
 * player's field plus one, the alive bit, one flag per fragment, one flag per vanish tile, and
 * then the field of each movable tile. The constructor fixes this layout, Pack and Repack write
 * it, and Unpack reads it. Packing does not check its input, so states from elsewhere should pass
 * RequireFit first.
 */
#include "Puzzle/Model/StatePacking.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "Puzzle/Model/PuzzleModel.h"

namespace rollover::search {

namespace {

// Writes values of a few bits one after the other into zeroed words, from bit `at` on.
class BitWriter {
public:
    BitWriter(std::span<std::uint64_t> words, std::size_t at) : words_(words), at_(at) {}

    // The value must fit in `bits` and the target bits must be zero, since it is ORed in. With 6
    // bits at shift 60, the low 4 end this word and the other 2 start the next. The second shift
    // stays below 64 because a value can only spill when shift is above 0.
    void Put(std::uint64_t value, unsigned bits) {
        const std::size_t word = at_ / 64;
        const unsigned shift = at_ % 64;
        words_[word] |= value << shift;
        if (shift + bits > 64) {
            words_[word + 1] |= value >> (64 - shift);
        }
        at_ += bits;
    }

    // Put over a value written before.
    void Replace(std::uint64_t value, unsigned bits) {
        // Needs `bits` from 1 to 64, as a shift by 64 is undefined. The old bits must be cleared
        // in both words before Put can OR the new ones in.
        const std::uint64_t ones = ~std::uint64_t{0} >> (64 - bits);
        const std::size_t word = at_ / 64;
        const unsigned shift = at_ % 64;
        words_[word] &= ~(ones << shift);
        if (shift + bits > 64) {
            words_[word + 1] &= ~(ones >> (64 - shift));
        }
        Put(value, bits);
    }

private:
    std::span<std::uint64_t> words_;
    std::size_t at_;
};

// Reads what a BitWriter wrote.
class BitReader {
public:
    BitReader(std::span<const std::uint64_t> words, std::size_t at) : words_(words), at_(at) {}

    std::uint64_t Get(unsigned bits) {
        const std::size_t word = at_ / 64;
        const unsigned shift = at_ % 64;
        std::uint64_t value = words_[word] >> shift;
        if (shift + bits > 64) {
            value |= words_[word + 1] << (64 - shift);
        }
        at_ += bits;
        // Cuts off the values that follow in the same word; 64 bits are handled apart because
        // shifting 1 by 64 is undefined.
        return bits == 64 ? value : value & ((std::uint64_t{1} << bits) - 1);
    }

private:
    std::span<const std::uint64_t> words_;
    std::size_t at_;
};

}  // namespace

// Lays out the key. With 54 fields a field takes 6 bits, enough for 0 to 54, so the player's field
// plus one fits too. The alive bit is then bit 6 and the flags start at bit 7. With 5 fragments
// and 3 vanish tiles the movable tiles start at bit 15, and two of them end the key at 27 bits,
// one word.
StatePacking::StatePacking(const PuzzleModel& model)
    : fieldBits_(static_cast<unsigned>(std::bit_width(model.Layout().Fields().size()))),
      fragments_(model.Fragments()),
      movableTiles_(model.MovableTiles().size()),
      fields_(static_cast<int>(model.Layout().Fields().size())) {
    for (int field = 0; field < fields_; ++field) {
        if (model.Layout().Field(field).tile == TileKind::Vanish) {
            vanishTiles_.Insert(field);
        }
    }
    // Fields without a flag keep 0, which is one of the player's bits, so Flip must only be given
    // fields that have a flag.
    takenBit_.assign(static_cast<std::size_t>(fields_), 0);
    vanishedBit_.assign(static_cast<std::size_t>(fields_), 0);
    std::size_t bit = fieldBits_ + 1;  // after the player's field and whether it lives
    // Placeholders for the player's bits, so that flags_ can be indexed by a bit's position in the
    // key.
    flags_.resize(bit);
    const auto addFlags = [&](const FieldSet& fields, std::vector<std::uint16_t>& bitOf,
                              bool vanish) {
        fields.ForEach([&](int field) {
            bitOf[static_cast<std::size_t>(field)] = static_cast<std::uint16_t>(bit++);
            flags_.push_back({static_cast<std::int16_t>(field), vanish});
        });
    };
    addFlags(fragments_, takenBit_, false);
    addFlags(vanishTiles_, vanishedBit_, true);
    tilesAt_ = bit;
    words_ = std::max<std::size_t>(1, (tilesAt_ + movableTiles_ * fieldBits_ + 63) / 64);
    flagMask_.assign(words_, 0);
    // Leaves out the player and tile bits, which Unpack must not take for flags.
    for (std::size_t flag = fieldBits_ + 1; flag < tilesAt_; ++flag) {
        flagMask_[flag / 64] |= std::uint64_t{1} << (flag % 64);
    }
}

// Whether Pack can hold the state without loss. The player's field may be -1, as it is stored plus
// one; a movable tile's field is stored as it is and may not.
bool StatePacking::Fits(const PuzzleState& state) const {
    const auto inRange = [this](int field) { return field >= 0 && field < fields_; };
    return (state.playerField == -1 || inRange(state.playerField)) &&
           (state.taken - fragments_).Empty() && (state.vanished - vanishTiles_).Empty() &&
           state.movableTiles.size() == movableTiles_ &&
           std::all_of(state.movableTiles.begin(), state.movableTiles.end(), inRange);
}

void StatePacking::RequireFit(std::span<const PuzzleState> states) const {
    if (!std::all_of(states.begin(), states.end(),
                     [this](const PuzzleState& state) { return Fits(state); })) {
        throw std::invalid_argument("a search was given a state the cube's rules cannot make");
    }
}

// XOR serves both callers: on a cleared key it sets the flags of a whole set, and on a copied key
// it toggles just the flags that differ.
void StatePacking::Flip(std::span<std::uint64_t> key, const FieldSet& fields,
                        const std::vector<std::uint16_t>& bitOf) {
    fields.ForEach([&](int field) {
        const std::uint16_t bit = bitOf[static_cast<std::size_t>(field)];
        key[bit / 64] ^= std::uint64_t{1} << (bit % 64);
    });
}

// With 6 field bits, a living player on field 9 gives 10 + 64 = 74, and a field of -1 gives 0 in
// the field's bits.
std::uint64_t StatePacking::PlayerBits(const PuzzleState& state) const {
    return static_cast<std::uint64_t>(state.playerField + 1) |
           (state.alive ? std::uint64_t{1} << fieldBits_ : 0);
}

void StatePacking::Pack(const PuzzleState& state, std::span<std::uint64_t> key) const {
    // Clears unused bits as well, so equal states give equal keys word for word.
    std::fill(key.begin(), key.end(), 0);
    key[0] = PlayerBits(state);
    Flip(key, state.taken, takenBit_);
    Flip(key, state.vanished, vanishedBit_);
    BitWriter tiles(key, tilesAt_);
    for (const std::int16_t field : state.movableTiles) {
        tiles.Put(static_cast<std::uint64_t>(field), fieldBits_);
    }
}

// Gives the same key as Pack(state) but touches only what differs from `from`. `fromKey` must be
// the packed form of `from`, or the toggled flags come out wrong.
void StatePacking::Repack(const PuzzleState& from, std::span<const std::uint64_t> fromKey,
                          const PuzzleState& state, std::span<std::uint64_t> key) const {
    std::copy(fromKey.begin(), fromKey.end(), key.begin());
    // Covers the field and the alive bit: with 6 field bits it is 128 - 1 = 127, bits 0 to 6.
    const std::uint64_t playerMask = (std::uint64_t{2} << fieldBits_) - 1;
    key[0] = (key[0] & ~playerMask) | PlayerBits(state);
    // Most moves change neither set.
    if (state.taken != from.taken) {
        Flip(key, state.taken ^ from.taken, takenBit_);
    }
    if (state.vanished != from.vanished) {
        Flip(key, state.vanished ^ from.vanished, vanishedBit_);
    }
    for (std::size_t slot = 0; slot < movableTiles_; ++slot) {
        if (state.movableTiles[slot] != from.movableTiles[slot]) {
            BitWriter(key, tilesAt_ + slot * fieldBits_)
                .Replace(static_cast<std::uint64_t>(state.movableTiles[slot]), fieldBits_);
        }
    }
}

// Overwrites every member, so a state can be reused from key to key and keep the storage of its
// tile vector.
void StatePacking::Unpack(std::span<const std::uint64_t> key, PuzzleState& state) const {
    state.playerField = static_cast<int>(key[0] & ((std::uint64_t{1} << fieldBits_) - 1)) - 1;
    state.alive = ((key[0] >> fieldBits_) & 1) != 0;
    state.taken = {};
    state.vanished = {};
    for (std::size_t word = 0; word < words_; ++word) {
        // Visits only the set flags, as each round clears the lowest one. Bit 3 of word 1 is
        // looked up as flags_[67].
        for (std::uint64_t bits = key[word] & flagMask_[word]; bits != 0; bits &= bits - 1) {
            const Flag& flag = flags_[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            (flag.vanish ? state.vanished : state.taken).Insert(flag.field);
        }
    }
    state.movableTiles.resize(movableTiles_);
    BitReader tiles(key, tilesAt_);
    for (std::int16_t& field : state.movableTiles) {
        field = static_cast<std::int16_t>(tiles.Get(fieldBits_));
    }
}

PuzzleState StatePacking::Unpacked(std::span<const std::uint64_t> key) const {
    PuzzleState state;
    Unpack(key, state);
    return state;
}

}  // namespace rollover::search
