#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// The kinds of tile and item a cube can hold besides plain floor, holes and the finish.
enum class Mechanic : std::int32_t { Slippery, Vanish, Arrow, Movable, Fragment, Irreversible };
inline constexpr std::size_t kMechanicCount = 6;

// "slippery", "vanish", "arrow", "movable", "fragment", "irreversible"
std::string_view MechanicName(Mechanic mechanic);
// The cube file's token for it: "~", "x", ">", "m", "*", "!"
std::string_view MechanicToken(Mechanic mechanic);

// The cube with every tile or item of one kind made plain: special tiles become solid floor,
// movable tiles are fixed where they stand, fragments are taken away.
CubeLayout WithoutMechanic(const CubeLayout& layout, Mechanic mechanic);

// What the solution does, counted over all its moves.
struct SolutionUse {
    int edgeTurns = 0;
    int slipperySteps = 0;  // steps that enter a slippery tile
    int arrowSteps = 0;     // steps that enter an arrow tile
    int vanishLeft = 0;     // vanish tiles left (and so taken away)
    int drags = 0;
    int fragments = 0;  // fragments taken, irreversible ones included
    int irreversible = 0;
    int falls = 0;
    int undos = 0;
    int slidesStoppedByDraggedTile = 0;  // slides that end on a movable tile dragged there
    int dragsOntoVanished = 0;           // drags that lay a tile where a vanish tile was
    std::vector<CubeFace> faces;  // the faces the player stands on, in the order first reached
};

// The cube with one special tile made plain: solid floor, or fixed where it stands if movable.
CubeLayout WithoutTile(const CubeLayout& layout, int field);

// Whether one special tile changes what a player meets: made plain, the cube can no longer be
// won (or can be), its par or its number of optimal solutions changes, or the share of live
// states with no win left moves by at least kMattersDeadShare.
struct TileImpact {
    int field = -1;  // index into the layout's fields
    Mechanic mechanic = Mechanic::Slippery;
    bool matters = false;
    bool deadShareBounded = false;  // the dead share compared was of a bounded walk
};
inline constexpr double kMattersDeadShare = 0.05;

// The par with one mechanic made plain floor.
struct Knockout {
    Mechanic mechanic = Mechanic::Slippery;
    std::optional<int> par;  // none: cannot be won (or not within the bound)
};

struct CubeAnalysis {
    int size = 0;
    std::array<int, kMechanicCount> counts{};  // tiles or items of each mechanic
    int solidTiles = 0;
    int holes = 0;

    bool solved = false;
    int par = 0;
    std::size_t statesExplored = 0;  // by the breadth-first solver, to the win
    std::uint64_t optimalSolutions = 0;
    SolutionUse use;

    // Puzzle states (without history) the player can reach alive by rolls the arrows offer and
    // drags, with an undo counted where it keeps an irreversible fragment; and how many of them
    // have no win left ahead without undoing further.
    std::size_t liveStates = 0;
    std::size_t deadStates = 0;
    bool liveStatesBounded = false;  // the walk over them stopped at its bound
    // The live states without the fragments taken: player, movable and vanished tiles.
    std::size_t boardPositions = 0;
    // With the solver's options: whether a made-plain kind changes the dead share too.
    std::vector<TileImpact> tiles;  // each special tile (slippery, vanish, arrow, movable)
    // Moves from the start, one or two, after which a roll the arrows offer slides for ever:
    // "roll 1 0 0", "roll 1 0 0, roll 0 0 1".
    std::vector<std::string> trapsNearStart;
    // What stands on each field, in field order, for comparing cubes field by field.
    std::vector<std::uint32_t> fieldContents;

    std::vector<Knockout> knockouts;  // one per mechanic present, in the order of Mechanic

    // A random player's wins in the first 40 and in all 200 moves of its walks, as shares.
    double randomWin40 = 0;
    double randomWin200 = 0;

    int Count(Mechanic mechanic) const { return counts[static_cast<std::size_t>(mechanic)]; }
    int TilesThatDoNotMatter() const;
    // Of the special tiles; 0 without any.
    double ShareThatDoesNotMatter() const;
    // Whether some tile of the kind matters.
    bool SomeTileMatters(Mechanic mechanic) const;
    const Knockout* KnockoutOf(Mechanic mechanic) const;
    double DeadShare() const {
        return liveStates == 0 ? 0.0
                               : static_cast<double>(deadStates) / static_cast<double>(liveStates);
    }
};

struct AnalysisOptions {
    std::size_t maxStates = 2'000'000;  // for the solver
    // For the walk over live states, which counts every order of vanished tiles: beyond it the
    // count is reported as a lower bound.
    std::size_t maxLiveStates = 3'000'000;
    // Whether each special tile matters, with its own bound on the walk over live states.
    bool tileImpact = true;
    std::size_t maxTileLiveStates = 20'000;
    // Threads the tiles are weighed on (the test machines have two cores); the answer does not
    // depend on it.
    std::size_t threads = 2;
    int randomWalks = 1000;
    int randomMoves = 200;  // the long walk; wins within kShortWalk moves are counted too
    std::uint32_t seed = 1;
};
inline constexpr int kShortWalk = 40;

CubeAnalysis AnalyzeCube(const CubeLayout& layout, const AnalysisOptions& options = {});

// The share of fields two cubes hold alike (the same tile, item and start at the same place);
// 0 for cubes of different sizes.
double Likeness(const CubeAnalysis& a, const CubeAnalysis& b);

}  // namespace rollover
