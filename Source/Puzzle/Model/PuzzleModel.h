#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "Engine/Math/Int3.h"
#include "Puzzle/Layout/CubeLayout.h"
#include "Puzzle/Model/FieldSet.h"
#include "Puzzle/Model/PuzzleState.h"
#include "Puzzle/Model/StepKind.h"

namespace rollover {

// One recorded step: where the player was when it began and where it went. The second half of
// an edge turn begins in the edge cell beyond the face and points down the next face; a fall
// has direction (0, 0, 0).
struct ModelStep {
    StepKind kind = StepKind::Roll;
    engine::Int3 position;
    engine::Int3 direction;

    friend bool operator==(const ModelStep&, const ModelStep&) = default;
};

// "ROLL (0, 3, 2) (0, 0, 1)"
std::ostream& operator<<(std::ostream& out, const ModelStep& step);

enum class RollResult : std::int32_t {
    Invalid,  // no living player, or the shift is not a step in the plane of its face
    Stopped,  // the player stands on a tile again
    Fell,     // a hole or a vanished tile: the player is dead until an undo
    Won,      // arrived on the finish tile with no fragment left to take
    Endless,  // the tiles keep the player sliding for ever
};

struct RollOutcome {
    RollResult result = RollResult::Invalid;
    PuzzleState state;           // after the roll; the input state when Invalid
    engine::Int3 lastDirection;  // of the latest step, the edge turn included
    std::vector<ModelStep> steps;
};

// A drag as the pointer makes it: a press on the first field, the held pointer over each next
// field in turn, a release anywhere.
struct DragOutcome {
    bool started = false;  // the press picked up a movable tile; nothing happens otherwise
    PuzzleState state;     // after the release; the input state when not started
    int startField = -1;
    int endField = -1;  // where the tile was dropped: the start field when it never moved
    // Index into the path of the first field the tile did not follow the pointer onto, or -1.
    int refusedStep = -1;
};

struct UndoOutcome {
    PuzzleState state;
    bool won = false;  // the undo brought the player back onto the finish tile with nothing left
};

// The rules of play over a CubeLayout, without any component: a pure function from a state and
// a user's roll to the next state. The layout must outlive the model.
class PuzzleModel {
public:
    explicit PuzzleModel(const CubeLayout& layout);

    const CubeLayout& Layout() const { return layout_; }
    PuzzleState InitialState() const;

    // A user's roll by `shift`, with every step, slide, edge turn and fall that follows.
    // Does not ask whether an arrow offers the roll: a roll onto a hole falls.
    RollOutcome Apply(const PuzzleState& state, const engine::Int3& shift) const;
    // The same on `state` in place, recording the steps only when `steps` is given.
    RollResult ApplyInPlace(PuzzleState& state, const engine::Int3& shift,
                            std::vector<ModelStep>* steps = nullptr,
                            engine::Int3* lastDirection = nullptr) const;
    // The same by the shift's Direction index, recording nothing: the search's roll.
    RollResult RollInPlace(PuzzleState& state, int direction) const;

    // The rolls the arrows offer: for a living player, each direction in the plane of its face
    // whose first landing field (on the face, or around the edge) has an existing active tile.
    // At most four, in the order +x, -x, +y, -y, +z, -z.
    std::vector<engine::Int3> OfferedRolls(const PuzzleState& state) const;
    // The same into `rolls` without allocating; returns how many there are.
    size_t OfferedRolls(const PuzzleState& state, std::array<engine::Int3, 4>& rolls) const;
    // The same by Direction index.
    size_t OfferedDirections(const PuzzleState& state, std::array<int, 4>& directions) const;
    bool IsOffered(const PuzzleState& state, const engine::Int3& shift) const;

    // Undoing the roll that led from `before` to `current`: everything is as before, except that
    // irreversible fragments taken since stay taken. Playing the roll back ends on its start
    // field, and if that holds the finish tile the cube is won when no fragment is left.
    UndoOutcome UndoRoll(const PuzzleState& before, const PuzzleState& current) const;

    // The slot in PuzzleState::movableTiles of the tile a press on `field` picks up: a movable
    // tile stands there and the player does not. -1 otherwise.
    int DraggableTile(const PuzzleState& state, int field) const;
    // Whether the dragged tile, standing on `current`, may enter `field`: the next field along
    // the same face, with no fixed tile that exists (a hole, a vanished tile; an item does not
    // count) and no movable tile.
    bool IsEnterable(const PuzzleState& state, int current, int field) const;
    // Moves only the dragged tile; fields the tile does not enter are passed over, as the game
    // passes over them. A drag is never refused for the player being dead.
    DragOutcome Drag(const PuzzleState& state, std::span<const int> path) const;
    // Every field the movable tile on `from` can be dragged to step by step, nearest first,
    // into `reached` (without `from`); `cameFrom` gets, for each of them, the field it is
    // entered from. Both are reused buffers, so that the solver does not allocate per state.
    void DragTargets(const PuzzleState& state, int from, std::vector<int>& reached,
                     std::vector<std::int16_t>& cameFrom) const;
    // Calls f(slot, target) for every whole drag from `state`: each movable tile the player
    // does not stand on, to each field it can be dragged to, nearest first. `reached` and
    // `cameFrom` are DragTargets' reused buffers.
    template <typename F>
    void ForEachDrag(const PuzzleState& state, std::vector<int>& reached,
                     std::vector<std::int16_t>& cameFrom, F&& f) const {
        for (size_t slot = 0; slot < state.movableTiles.size(); ++slot) {
            const int from = state.movableTiles[slot];
            if (DraggableTile(state, from) < 0) {
                continue;
            }
            DragTargets(state, from, reached, cameFrom);
            for (const int target : reached) {
                f(slot, target);
            }
        }
    }
    // A shortest drag of the tile on `from` to `to`, both ends included; empty when `to`
    // cannot be reached.
    std::vector<int> DragPath(const PuzzleState& state, int from, int to) const;

    // The field's active tile, named by its start field (the movable tile standing there, else
    // the fixed one), or -1 where there is none.
    int ActiveTile(const PuzzleState& state, int field) const;
    bool StandsOnTile(const PuzzleState& state, int field) const;
    int UntakenFragments(const PuzzleState& state) const;
    bool CanWin(const PuzzleState& state) const { return UntakenFragments(state) == 0; }

    const FieldSet& Fragments() const { return fragments_; }
    const FieldSet& IrreversibleFragments() const { return irreversible_; }
    // Start fields of the movable tiles, in the order of PuzzleState::movableTiles.
    const std::vector<int>& MovableTiles() const { return movableTiles_; }
    // The field the tile (named by its start field) stands on now.
    int TileField(const PuzzleState& state, int tile) const;

    // Index 0..5 of a unit direction (+x, -x, +y, -y, +z, -z), or -1.
    static int DirectionIndex(const engine::Int3& direction);
    static engine::Int3 Direction(int index);

private:
    // The slot of the movable tile standing on `field`, or -1.
    int MovableTileOn(const PuzzleState& state, int field) const;

    // What a roll asks of a tile, looked up at every step of it.
    struct Tile {
        int field = -1;  // its start field, which names it; -1 for no tile
        TileKind kind = TileKind::None;
        int arrow = -1;  // an arrow tile's Direction index
    };
    // The field's active tile: the movable tile standing there, else the fixed one.
    const Tile& TileOn(const PuzzleState& state, int field) const;
    bool IsField(int field) const {
        return field >= 0 && static_cast<size_t>(field) < neighbours_.size();
    }

    struct Neighbour {
        int field = -1;  // the field one step on, around the edge if need be; -1 off the face
        bool overEdge = false;  // the step passes through the edge cell first
        int onward = -1;        // the Direction index the step ends in: down the face over an edge
    };

    // ApplyInPlace by Direction index; `steps` and `lastDirection` may be null.
    RollResult Roll(PuzzleState& state, int direction, std::vector<ModelStep>* steps,
                    engine::Int3* lastDirection) const;

    const CubeLayout& layout_;
    std::vector<std::array<Neighbour, 6>> neighbours_;
    FieldSet fragments_;
    FieldSet irreversible_;
    std::vector<int> movableTiles_;
    // By field: the tile that starts there, and the fixed tile there (none where it is movable).
    std::vector<Tile> tiles_;
    std::vector<Tile> fixedTiles_;
    std::vector<bool> fragmentOn_;  // by field
    int maxSlides_;
};

}  // namespace rollover
