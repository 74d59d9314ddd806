#include "Puzzle/Model/PuzzleModel.h"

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

constexpr std::array<Int3, 6> kDirections = {Int3{1, 0, 0},  Int3{-1, 0, 0}, Int3{0, 1, 0},
                                             Int3{0, -1, 0}, Int3{0, 0, 1},  Int3{0, 0, -1}};

}  // namespace

int PuzzleModel::DirectionIndex(const Int3& direction) {
    for (size_t i = 0; i < kDirections.size(); ++i) {
        if (kDirections[i] == direction) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Int3 PuzzleModel::Direction(int index) {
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
            if (step == field.normal || step == -field.normal) {
                continue;
            }
            Neighbour& neighbour = neighbours_[f][d];
            neighbour.field = layout.IndexAt(field.position + step);
            if (neighbour.field < 0) {
                // Over the edge: down the neighbouring face, whose normal is the step.
                neighbour.field = layout.IndexAt(field.position + step - field.normal);
                neighbour.overEdge = true;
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
    }
    // Slides start only from arrow and slippery tiles, and nothing that steers them changes
    // during a slide; after more slides than (field, direction) pairs one must have repeated.
    maxSlides_ = 4 * static_cast<int>(fields.size()) + 1;
}

PuzzleState PuzzleModel::InitialState() const {
    PuzzleState state;
    state.playerField = layout_.PlayerField();
    state.alive = true;
    for (const int tile : movableTiles_) {
        state.movableTiles.push_back(static_cast<std::int16_t>(tile));
    }
    return state;
}

int PuzzleModel::ActiveTile(const PuzzleState& state, int field) const {
    for (size_t k = 0; k < state.movableTiles.size(); ++k) {
        if (state.movableTiles[k] == field) {
            return movableTiles_[k];
        }
    }
    const FieldLayout& layoutField = layout_.Field(field);
    return layoutField.HasTile() && !layoutField.movable ? field : -1;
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
    outcome.result = ApplyInPlace(outcome.state, shift, &outcome.steps, &outcome.lastDirection);
    return outcome;
}

RollResult PuzzleModel::ApplyInPlace(PuzzleState& state, const Int3& shift,
                                     std::vector<ModelStep>* steps, Int3* lastDirection) const {
    int direction = DirectionIndex(shift);
    if (!state.alive || state.playerField < 0 || direction < 0 ||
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
        if (slides > maxSlides_) {
            return RollResult::Endless;
        }
        const int from = state.playerField;
        const FieldLayout& fromField = layout_.Field(from);
        Int3 last = kDirections[static_cast<size_t>(direction)];

        // Leaving: a vanish tile goes at once.
        if (const int tile = ActiveTile(state, from);
            tile >= 0 && layout_.Field(tile).tile == TileKind::Vanish) {
            state.vanished.Insert(tile);
        }
        record(kind, fromField.position, last);
        const Neighbour& next =
            neighbours_[static_cast<size_t>(from)][static_cast<size_t>(direction)];
        if (next.overEdge) {
            const Int3 edgeCell = fromField.position + last;
            last = -fromField.normal;
            record(kind, edgeCell, last);
        }
        if (lastDirection != nullptr) {
            *lastDirection = last;
        }

        // Entering: the item first, also when the player then falls.
        const int to = next.field;
        state.playerField = to;
        const FieldLayout& toField = layout_.Field(to);
        if (toField.fragment != FragmentKind::None) {
            state.taken.Insert(to);
        }
        const int tile = ActiveTile(state, to);
        if (tile < 0 || state.vanished.Contains(tile)) {
            state.alive = false;
            record(StepKind::Die, toField.position, Int3::Zero());
            return RollResult::Fell;
        }
        switch (layout_.Field(tile).tile) {
            case TileKind::Arrow:
                direction = DirectionIndex(layout_.Field(tile).arrowDirection);
                break;
            case TileKind::Slippery:
                direction = DirectionIndex(last);
                break;
            case TileKind::Finish:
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

size_t PuzzleModel::OfferedRolls(const PuzzleState& state, std::array<Int3, 4>& rolls) const {
    size_t count = 0;
    if (!state.alive || state.playerField < 0) {
        return count;
    }
    for (size_t d = 0; d < kDirections.size(); ++d) {
        const int landing = neighbours_[static_cast<size_t>(state.playerField)][d].field;
        if (landing >= 0 && count < rolls.size() && StandsOnTile(state, landing)) {
            rolls[count++] = kDirections[d];
        }
    }
    return count;
}

bool PuzzleModel::IsOffered(const PuzzleState& state, const Int3& shift) const {
    const int direction = DirectionIndex(shift);
    if (!state.alive || state.playerField < 0 || direction < 0) {
        return false;
    }
    const int landing =
        neighbours_[static_cast<size_t>(state.playerField)][static_cast<size_t>(direction)].field;
    return landing >= 0 && StandsOnTile(state, landing);
}

UndoOutcome PuzzleModel::UndoRoll(const PuzzleState& before, const PuzzleState& current) const {
    UndoOutcome outcome;
    outcome.state = before;
    outcome.state.taken = before.taken | (current.taken & irreversible_);
    const int tile = ActiveTile(outcome.state, outcome.state.playerField);
    outcome.won =
        tile >= 0 && layout_.Field(tile).tile == TileKind::Finish && CanWin(outcome.state);
    return outcome;
}

}  // namespace rollover
