#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Math/HashMix.h"
#include "Puzzle/Model/PuzzleState.h"

namespace rollover {

class PuzzleModel;

namespace search {

// A puzzle state of one cube packed into the fewest 64-bit words, as a search stores it: the
// player's field and whether it lives, a bit for each fragment taken and each vanish tile gone,
// and each movable tile's field. A search keeps millions of states, so their size decides how
// many fit the cache. Only states the cube's rules can reach fit: fragments and vanished tiles
// where the layout has them, the layout's number of movable tiles, every field in range.
class StatePacking {
public:
    explicit StatePacking(const PuzzleModel& model);

    // The words of a packed state.
    std::size_t Words() const { return words_; }

    bool Fits(const PuzzleState& state) const;
    // Throws std::invalid_argument unless every state fits: a search is given only states
    // made by the cube's rules.
    void RequireFit(std::span<const PuzzleState> states) const;
    // `key` has Words() words; the state must fit.
    void Pack(const PuzzleState& state, std::span<std::uint64_t> key) const;
    // The same for a state made from `from`, whose key is `fromKey`, by a move: only what the
    // move changed is packed again, the few fragments and tiles it touched.
    void Repack(const PuzzleState& from, std::span<const std::uint64_t> fromKey,
                const PuzzleState& state, std::span<std::uint64_t> key) const;
    // Into `state`, reusing its memory: a search unpacks a state for every one it expands.
    void Unpack(std::span<const std::uint64_t> key, PuzzleState& state) const;
    PuzzleState Unpacked(std::span<const std::uint64_t> key) const;

    // Well mixed (engine::HashFinish), for FlatIndex; `salt` tells apart keys that stand for
    // more than the state (a search node's undo stack, say).
    static std::uint64_t Hash(std::span<const std::uint64_t> key, std::uint64_t salt = 0) {
        std::uint64_t hash = engine::HashCombine(0, salt);
        for (const std::uint64_t word : key) {
            hash = engine::HashCombine(hash, word);
        }
        return engine::HashFinish(hash);
    }

private:
    static void Flip(std::span<std::uint64_t> key, const FieldSet& fields,
                     const std::vector<std::uint16_t>& bitOf);
    std::uint64_t PlayerBits(const PuzzleState& state) const;

    // A flag bit of the key: the field whose fragment or vanish tile it tells of.
    struct Flag {
        std::int16_t field = -1;
        bool vanish = false;  // else a fragment
    };

    unsigned fieldBits_;  // a field index plus one (-1 for no field) fits
    FieldSet fragments_;
    FieldSet vanishTiles_;  // start fields of the tiles that vanish
    // The key bit of each fragment's and each vanish tile's field, by field.
    std::vector<std::uint16_t> takenBit_;
    std::vector<std::uint16_t> vanishedBit_;
    std::vector<Flag> flags_;              // by key bit: its field, for the flag bits
    std::vector<std::uint64_t> flagMask_;  // by key word: its flag bits
    std::size_t tilesAt_;                  // the key bit where the movable tiles begin
    std::size_t movableTiles_;
    int fields_;
    std::size_t words_;
};

}  // namespace search
}  // namespace rollover
