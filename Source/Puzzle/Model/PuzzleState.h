#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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
        std::size_t h = s.taken.Hash() * 31 + s.vanished.Hash();
        h = h * 0x9E3779B97F4A7C15ull + static_cast<std::size_t>(s.playerField) * 2 +
            (s.alive ? 1 : 0);
        for (const std::int16_t field : s.movableTiles) {
            h = h * 1000003u + static_cast<std::size_t>(field);
        }
        return h ^ (h >> 31);
    }
};
