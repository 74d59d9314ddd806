/*
 * Compiles a cube layout into lookup tables and plays rolls, tile drags and undos against small
 * puzzle states. The constructor fills the tables, and the other methods read them and leave the
 * model unchanged, so what changes in play lives in the state. A tile is named by the field it has
 * in the layout, even after it has been dragged elsewhere, and the vanished set holds those names.
 * Apply, ApplyInPlace and RollInPlace all end in Roll, which follows one move through its slides
 * until the player stops, wins or falls.
 */
#include "Puzzle/Model/PuzzleModel.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace rollover {

using engine::Int3;

std::string_view StepKindName(StepKind kind) {
    switch (kind) {
        case StepKind::Roll:
            return "ROLL";
        case StepKind::Slide:
            return "SLIDE";
        case StepKind::Die:
            return "DIE";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const ModelStep& step) {
    return out << StepKindName(step.kind) << " " << step.position << " " << step.direction;
}

namespace {

// The order must agree with DirectionIndex, since neighbour tables, arrows and rolls all store
// directions as places in this array.
constexpr std::array<Int3, 6> kDirections = {Int3{1, 0, 0},  Int3{-1, 0, 0}, Int3{0, 1, 0},
                                             Int3{0, -1, 0}, Int3{0, 0, 1},  Int3{0, 0, -1}};

}  // namespace

int PuzzleModel::DirectionIndex(const Int3& direction) {
    // A unit step has one component of 1 or -1: +x, -x, +y, -y, +z, -z in turn.
    const int axes = (direction.x != 0) + (direction.y != 0) + (direction.z != 0);
    // With a single nonzero component, a sum of 1 or -1 proves it is a unit and gives its sign.
    // For (0,-1,0) the axis is 1 and the sum -1, so the index is 2 * 1 + 1 = 3.
    const int sum = direction.x + direction.y + direction.z;
    if (axes != 1 || (sum != 1 && sum != -1)) {
        return -1;
    }
    const int axis = direction.x != 0 ? 0 : direction.y != 0 ? 1 : 2;
    return 2 * axis + (sum < 0 ? 1 : 0);
}

Int3 PuzzleModel::Direction(int index) {
    // An index outside 0 to 5, including the -1 of DirectionIndex, makes at() throw.
    return kDirections.at(static_cast<size_t>(index));
}

PuzzleModel::PuzzleModel(const CubeLayout& layout) : layout_(layout) {
    const std::vector<FieldLayout>& fields = layout.Fields();
    if (static_cast<int>(fields.size()) > FieldSet::kCapacity) {
        throw std::invalid_argument("too many fields for a cube");
    }
    neighbours_.resize(fields.size());
    for (size_t f = 0; f < fields.size(); ++f) {
        const FieldLayout& field = fields[f];
        for (size_t d = 0; d < kDirections.size(); ++d) {
            const Int3 step = kDirections[d];
            // Steps along the normal leave the face, so their entries stay as resize made them.
            // That leaves four directions to roll in, which is why the arrays of offered rolls
            // hold four.
            if (step == field.normal || step == -field.normal) {
                continue;
            }
            Neighbour& neighbour = neighbours_[f][d];
            neighbour.field = layout.IndexAt(field.position + step);
            neighbour.onward = static_cast<int>(d);
            if (neighbour.field < 0) {
                // Over the edge: down the neighbouring face, whose normal is the step.
                neighbour.field = layout.IndexAt(field.position + step - field.normal);
                neighbour.overEdge = true;
                // With normal (0,1,0) and step (1,0,0) the player goes on along (0,-1,0), index 3.
                // A slide on the new face must use this, as the old step is now that face's
                // normal.
                neighbour.onward = DirectionIndex(-field.normal);
            }
        }
        const int index = static_cast<int>(f);
        if (field.fragment != FragmentKind::None) {
            fragments_.Insert(index);
        }
        if (field.fragment == FragmentKind::Irreversible) {
            irreversible_.Insert(index);
        }
        if (field.movable && field.HasTile()) {
            movableTiles_.push_back(index);
        }
        const Tile tile{field.HasTile() ? index : -1, field.tile,
                        field.tile == TileKind::Arrow ? DirectionIndex(field.arrowDirection) : -1};
        // A roll follows an arrow without asking again where it leads.
        if (field.tile == TileKind::Arrow &&
            (tile.arrow < 0 || field.arrowDirection == field.normal ||
             field.arrowDirection == -field.normal)) {
            throw std::invalid_argument("an arrow tile that points off its face");
        }
        tiles_.push_back(tile);
        // A movable tile is kept out of the fixed table, so its layout field reads as bare once it
        // is dragged away; tiles_ still describes it under that field's index.
        fixedTiles_.push_back(field.movable ? Tile{} : tile);
        fragmentOn_.push_back(field.fragment != FragmentKind::None);
    }
    // Slides start only from arrow and slippery tiles, and nothing that steers them changes
    // during a slide; after more slides than (field, direction) pairs one must have repeated.
    maxSlides_ = 4 * static_cast<int>(fields.size()) + 1;
}

PuzzleState PuzzleModel::InitialState() const {
    PuzzleState state;
    state.playerField = layout_.PlayerField();
    state.alive = true;
    // Slot k of the state belongs to movableTiles_[k] for the whole play. The slots must never be
    // reordered, or tiles would swap identities.
    for (const int tile : movableTiles_) {
        state.movableTiles.push_back(static_cast<std::int16_t>(tile));
    }
    return state;
}

// Gives the slot in state.movableTiles, not a field or a tile name; -1 when no movable tile is
// there.
int PuzzleModel::MovableTileOn(const PuzzleState& state, int field) const {
    for (size_t k = 0; k < state.movableTiles.size(); ++k) {
        if (state.movableTiles[k] == field) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// A movable tile standing on the field comes before the fixed table. A vanished tile is still
// returned, so callers that need solid ground must check state.vanished with the tile's own field,
// as StandsOnTile does.
const PuzzleModel::Tile& PuzzleModel::TileOn(const PuzzleState& state, int field) const {
    if (const int slot = MovableTileOn(state, field); slot >= 0) {
        return tiles_[static_cast<size_t>(movableTiles_[static_cast<size_t>(slot)])];
    }
    return fixedTiles_.at(static_cast<size_t>(field));
}

int PuzzleModel::ActiveTile(const PuzzleState& state, int field) const {
    return TileOn(state, field).field;
}

// The way back from ActiveTile: if tile 7 was dragged to field 12, ActiveTile gives 7 for field 12
// and this gives 12 for tile 7. A tile without a slot has not moved, so its name is its field.
int PuzzleModel::TileField(const PuzzleState& state, int tile) const {
    for (size_t k = 0; k < movableTiles_.size() && k < state.movableTiles.size(); ++k) {
        if (movableTiles_[k] == tile) {
            return state.movableTiles[k];
        }
    }
    return tile;
}

// Returns a slot, like MovableTileOn; the tile under the player cannot be dragged.
int PuzzleModel::DraggableTile(const PuzzleState& state, int field) const {
    return field == state.playerField ? -1 : MovableTileOn(state, field);
}

bool PuzzleModel::IsEnterable(const PuzzleState& state, int current, int field) const {
    if (current < 0 || field < 0 || static_cast<size_t>(current) >= neighbours_.size()) {
        return false;
    }
    bool adjacent = false;
    for (const Neighbour& next : neighbours_[static_cast<size_t>(current)]) {
        // Neighbours over an edge do not count, which keeps a dragged tile on its face.
        adjacent = adjacent || (next.field == field && !next.overEdge);
    }
    if (!adjacent) {
        return false;
    }
    const FieldLayout& layoutField = layout_.Field(field);
    // A fixed tile's name is its field, so the vanished set can be asked with the field directly.
    // Once such a tile has vanished, its place is open to dragged tiles.
    const bool fixedTileExists =
        layoutField.HasTile() && !layoutField.movable && !state.vanished.Contains(field);
    return !fixedTileExists && MovableTileOn(state, field) < 0;
}

// Moves a tile along the fields the pointer crossed. A refused field is skipped, not the end of
// the drag: the tile waits where it is and later fields are tried from there. For path 3, 4, 9, 5
// with only 9 refused, the tile ends on 5 and refusedStep is 2, the index of the first refusal.
DragOutcome PuzzleModel::Drag(const PuzzleState& state, std::span<const int> path) const {
    DragOutcome outcome;
    outcome.state = state;
    if (path.empty() || path.front() < 0) {
        return outcome;
    }
    const int slot = DraggableTile(state, path.front());
    if (slot < 0) {
        return outcome;
    }
    outcome.started = true;
    outcome.startField = path.front();
    // A reference into the outcome's own state, so each accepted step is what the next IsEnterable
    // call sees.
    std::int16_t& tileField = outcome.state.movableTiles[static_cast<size_t>(slot)];
    for (size_t i = 1; i < path.size(); ++i) {
        const int field = path[i];
        if (field == tileField) {
            continue;  // the pointer stays over the tile's field: nothing is entered
        }
        if (IsEnterable(outcome.state, tileField, field)) {
            tileField = static_cast<std::int16_t>(field);
        } else if (outcome.refusedStep < 0) {
            outcome.refusedStep = static_cast<int>(i);
        }
    }
    outcome.endField = tileField;
    return outcome;
}

// Breadth-first search over the fields a tile can be dragged to, with `reached` doubling as the
// queue. In cameFrom, -1 means not reached, and `from` points to itself so that it counts as
// visited. Whether a draggable tile stands on `from` is left to the caller.
void PuzzleModel::DragTargets(const PuzzleState& state, int from, std::vector<int>& reached,
                              std::vector<std::int16_t>& cameFrom) const {
    reached.clear();
    cameFrom.assign(neighbours_.size(), -1);
    if (from < 0 || static_cast<size_t>(from) >= neighbours_.size()) {
        return;
    }
    // The tile leaves every field it crosses, so only the other tiles stand in its way.
    cameFrom[static_cast<size_t>(from)] = static_cast<std::int16_t>(from);
    reached.push_back(from);
    // Runs by index because push_back below may move the vector's storage.
    for (size_t next = 0; next < reached.size(); ++next) {
        const int current = reached[next];
        for (const Neighbour& neighbour : neighbours_[static_cast<size_t>(current)]) {
            const int field = neighbour.field;
            if (field < 0 || neighbour.overEdge || cameFrom[static_cast<size_t>(field)] >= 0 ||
                !IsEnterable(state, current, field)) {
                continue;
            }
            cameFrom[static_cast<size_t>(field)] = static_cast<std::int16_t>(current);
            reached.push_back(field);
        }
    }
    // The start was only the seed of the queue, not a target.
    reached.erase(reached.begin());
}

// A shortest path from `from` to `to`, both included, in the form Drag takes. It is empty when
// `to` cannot be reached, and just the start when the two are equal.
std::vector<int> PuzzleModel::DragPath(const PuzzleState& state, int from, int to) const {
    std::vector<int> reached;
    std::vector<std::int16_t> cameFrom;
    DragTargets(state, from, reached, cameFrom);
    std::vector<int> path;
    if (to < 0 || static_cast<size_t>(to) >= cameFrom.size() ||
        cameFrom[static_cast<size_t>(to)] < 0) {
        return path;
    }
    for (int field = to; field != from; field = cameFrom[static_cast<size_t>(field)]) {
        path.push_back(field);
    }
    path.push_back(from);
    std::reverse(path.begin(), path.end());
    return path;
}

bool PuzzleModel::StandsOnTile(const PuzzleState& state, int field) const {
    const int tile = ActiveTile(state, field);
    return tile >= 0 && !state.vanished.Contains(tile);
}

int PuzzleModel::UntakenFragments(const PuzzleState& state) const {
    return (fragments_ - state.taken).Count();
}

RollOutcome PuzzleModel::Apply(const PuzzleState& state, const Int3& shift) const {
    RollOutcome outcome;
    outcome.state = state;
    // Rolls the copy, so the caller's state survives a fall or an endless slide.
    outcome.result = ApplyInPlace(outcome.state, shift, &outcome.steps, &outcome.lastDirection);
    return outcome;
}

RollResult PuzzleModel::ApplyInPlace(PuzzleState& state, const Int3& shift,
                                     std::vector<ModelStep>* steps, Int3* lastDirection) const {
    return Roll(state, DirectionIndex(shift), steps, lastDirection);
}

RollResult PuzzleModel::RollInPlace(PuzzleState& state, int direction) const {
    return Roll(state, direction, nullptr, nullptr);
}

// Plays one move in place, one field per pass of the loop. Invalid is returned before anything
// changes, but Endless leaves the state partway through the slide, so a caller that wants the old
// state must keep a copy. Both pointers may be null.
RollResult PuzzleModel::Roll(PuzzleState& state, int direction, std::vector<ModelStep>* steps,
                             Int3* lastDirection) const {
    if (!state.alive || !IsField(state.playerField) || direction < 0 ||
        static_cast<size_t>(direction) >= kDirections.size() ||
        neighbours_[static_cast<size_t>(state.playerField)][static_cast<size_t>(direction)].field <
            0) {
        return RollResult::Invalid;
    }
    const auto record = [steps](StepKind kind, const Int3& position, const Int3& dir) {
        if (steps != nullptr) {
            steps->push_back({kind, position, dir});
        }
    };
    StepKind kind = StepKind::Roll;
    for (int slides = 0;; ++slides) {
        // The first pass is the roll itself, with slides at 0. For 150 fields the limit is 4 * 150
        // + 1 = 601.
        if (slides > maxSlides_) {
            return RollResult::Endless;
        }
        const int from = state.playerField;

        // Leaving: a vanish tile goes at once.
        if (const Tile& tile = TileOn(state, from); tile.kind == TileKind::Vanish) {
            // Stored under the tile's own field, so it holds wherever the tile was dragged. A
            // slide that comes back round to the starting field finds no ground there and falls.
            state.vanished.Insert(tile.field);
        }
        const Neighbour& next =
            neighbours_[static_cast<size_t>(from)][static_cast<size_t>(direction)];
        if (steps != nullptr) {
            const FieldLayout& fromField = layout_.Field(from);
            const Int3 step = kDirections[static_cast<size_t>(direction)];
            record(kind, fromField.position, step);
            // Crossing an edge is recorded as two steps. From (2,3,0) with normal (0,1,0) and step
            // (1,0,0), the first leads to (3,3,0) and the second, along (0,-1,0), to (3,2,0).
            if (next.overEdge) {
                record(kind, fromField.position + step,
                       kDirections[static_cast<size_t>(next.onward)]);
            }
        }
        const int last = next.onward;
        if (lastDirection != nullptr) {
            *lastDirection = kDirections[static_cast<size_t>(last)];
        }

        // Entering: the item first, also when the player then falls.
        const int to = next.field;
        state.playerField = to;
        if (fragmentOn_[static_cast<size_t>(to)]) {
            state.taken.Insert(to);
        }
        const Tile& tile = TileOn(state, to);
        if (tile.field < 0 || state.vanished.Contains(tile.field)) {
            // The player stays on the field of the fall, and with alive false a further Roll is
            // Invalid.
            state.alive = false;
            record(StepKind::Die, layout_.Field(to).position, Int3::Zero());
            return RollResult::Fell;
        }
        switch (tile.kind) {
            case TileKind::Arrow:
                direction = tile.arrow;
                break;
            case TileKind::Slippery:
                // Sliding goes on in the direction of arrival, which after an edge is the turned
                // one and not the one the pass began with.
                direction = last;
                break;
            case TileKind::Finish:
                // The finish ends the move either way; without CanWin it is an ordinary stop.
                return CanWin(state) ? RollResult::Won : RollResult::Stopped;
            default:
                return RollResult::Stopped;
        }
        kind = StepKind::Slide;
    }
}

std::vector<Int3> PuzzleModel::OfferedRolls(const PuzzleState& state) const {
    std::array<Int3, 4> rolls;
    const size_t count = OfferedRolls(state, rolls);
    return {rolls.begin(), rolls.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Only the first `count` entries of `rolls` are written; the rest must not be read.
size_t PuzzleModel::OfferedRolls(const PuzzleState& state, std::array<Int3, 4>& rolls) const {
    std::array<int, 4> directions;
    const size_t count = OfferedDirections(state, directions);
    for (size_t i = 0; i < count; ++i) {
        rolls[i] = kDirections[static_cast<size_t>(directions[i])];
    }
    return count;
}

// Lists, in index order, the directions whose first landing field has a tile. This is stricter
// than Roll, which accepts a bare landing and lets the player fall. It does not look past that
// field, so an offered roll onto an arrow or slippery tile may still end in a fall.
size_t PuzzleModel::OfferedDirections(const PuzzleState& state,
                                      std::array<int, 4>& directions) const {
    size_t count = 0;
    if (!state.alive || !IsField(state.playerField)) {
        return count;
    }
    for (size_t d = 0; d < kDirections.size(); ++d) {
        const int landing = neighbours_[static_cast<size_t>(state.playerField)][d].field;
        if (landing >= 0 && count < directions.size() && StandsOnTile(state, landing)) {
            directions[count++] = static_cast<int>(d);
        }
    }
    return count;
}

// The test of OfferedDirections for a single shift; keep the two in step.
bool PuzzleModel::IsOffered(const PuzzleState& state, const Int3& shift) const {
    const int direction = DirectionIndex(shift);
    if (!state.alive || !IsField(state.playerField) || direction < 0) {
        return false;
    }
    const int landing =
        neighbours_[static_cast<size_t>(state.playerField)][static_cast<size_t>(direction)].field;
    return landing >= 0 && StandsOnTile(state, landing);
}

// Restores the earlier state but keeps irreversible fragments taken since. If the undone roll took
// irreversible fragment 3 and ordinary fragment 8, then 3 stays taken and 8 is back on the cube.
UndoOutcome PuzzleModel::UndoRoll(const PuzzleState& before, const PuzzleState& current) const {
    UndoOutcome outcome;
    outcome.state = before;
    outcome.state.taken = before.taken | (current.taken & irreversible_);
    const int tile = ActiveTile(outcome.state, outcome.state.playerField);
    // Undoing can itself win: the player may be back on the finish with a kept fragment that was
    // still untaken there before.
    outcome.won =
        tile >= 0 && layout_.Field(tile).tile == TileKind::Finish && CanWin(outcome.state);
    return outcome;
}

}  // namespace rollover
