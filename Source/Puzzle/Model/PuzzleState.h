#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Math/HashMix.h"
#include "Puzzle/Model/FieldSet.h"

namespace rollover {

// Everything that changes while a cube is played, in terms of the CubeLayout's field indices.
// A tile is named by the field it starts on: fixed tiles never leave it, movable tiles are
// followed through movableTiles.
struct PuzzleState {
    int playerField = -1;  // the field the player stands on, or fell into when it is not alive
    bool alive = true;
    FieldSet taken;     // fields whose fragment has been collected
    FieldSet vanished;  // tiles (by start field) of vanish tiles that are gone
    // For each movable tile of the layout, in field order, the field it stands on now.
    std::vector<std::int16_t> movableTiles;

    friend bool operator==(const PuzzleState&, const PuzzleState&) = default;
};

}  // namespace rollover

template <>
struct std::hash<rollover::PuzzleState> {
    std::size_t operator()(const rollover::PuzzleState& s) const noexcept {
        std::uint64_t h = rollover::engine::HashCombine(s.taken.Hash(), s.vanished.Hash());
        h = rollover::engine::HashCombine(
            h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.playerField)) * 2 +
                   (s.alive ? 1 : 0));
        for (const std::int16_t field : s.movableTiles) {
            h = rollover::engine::HashCombine(h, static_cast<std::uint16_t>(field));
        }
        return static_cast<std::size_t>(h);
    }
};
