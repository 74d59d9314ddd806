/*
 * Measures what a cube asks of the player by solving it, changing it and playing it. AnalyzeCube
 * drives the work and fills one CubeAnalysis: it counts the contents, solves the cube, solves it
 * again without each mechanic present, walks the live states, weighs the special tiles one by one,
 * looks for endless slides near the start and plays random walks. The order matters, because the
 * weighing compares each changed cube with the solver's answer and the live walk already made.
 * While tiles are weighed on several threads, each thread writes just the entries it has claimed
 * and reads the rest of the shared data.
 */
#include "Tools/CubeAnalysis.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

#include "Engine/Core/Random.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/Model/StateIndex.h"
#include "Puzzle/Model/Successors.h"
#include "Tools/LiveStates.h"

namespace rollover {

std::string_view MechanicName(Mechanic mechanic) {
    switch (mechanic) {
        case Mechanic::Slippery:
            return "slippery";
        case Mechanic::Vanish:
            return "vanish";
        case Mechanic::Arrow:
            return "arrow";
        case Mechanic::Movable:
            return "movable";
        case Mechanic::Fragment:
            return "fragment";
        case Mechanic::Irreversible:
            return "irreversible";
    }
    // Reached just for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new mechanic lacks a case.
    return "?";
}

std::string_view MechanicToken(Mechanic mechanic) {
    switch (mechanic) {
        case Mechanic::Slippery:
            return "~";
        case Mechanic::Vanish:
            return "x";
        case Mechanic::Arrow:
            return ">";
        case Mechanic::Movable:
            return "m";
        case Mechanic::Fragment:
            return "*";
        case Mechanic::Irreversible:
            return "!";
    }
    return "?";
}

namespace {

// A field can hold several mechanics at once: a movable slippery tile with a fragment counts as
// Slippery, Movable and Fragment. The movable flag counts only where there is a tile to move.
bool Holds(const FieldLayout& field, Mechanic mechanic) {
    switch (mechanic) {
        case Mechanic::Slippery:
            return field.tile == TileKind::Slippery;
        case Mechanic::Vanish:
            return field.tile == TileKind::Vanish;
        case Mechanic::Arrow:
            return field.tile == TileKind::Arrow;
        case Mechanic::Movable:
            return field.movable && field.HasTile();
        case Mechanic::Fragment:
            return field.fragment == FragmentKind::Normal;
        case Mechanic::Irreversible:
            return field.fragment == FragmentKind::Irreversible;
    }
    return false;
}

// Relies on the enumerators of Mechanic running from 0 without gaps up to kMechanicCount - 1. The
// same number indexes `counts`.
Mechanic MechanicAt(std::size_t index) {
    return static_cast<Mechanic>(index);
}

}  // namespace

// The pointer leads into `knockouts`, so it lasts only as long as this analysis and its vector
// stay unchanged. Null means that the cube holds nothing of that mechanic; a cube that cannot be
// won without it has an entry with an empty par instead.
const Knockout* CubeAnalysis::KnockoutOf(Mechanic mechanic) const {
    const auto found =
        std::find_if(knockouts.begin(), knockouts.end(),
                     [mechanic](const Knockout& k) { return k.mechanic == mechanic; });
    return found == knockouts.end() ? nullptr : &*found;
}

CubeLayout WithoutMechanic(const CubeLayout& layout, Mechanic mechanic) {
    std::vector<FieldLayout> fields = layout.Fields();
    for (FieldLayout& field : fields) {
        if (!Holds(field, mechanic)) {
            continue;
        }
        switch (mechanic) {
            case Mechanic::Movable:
                field.movable = false;
                break;
            case Mechanic::Fragment:
            case Mechanic::Irreversible:
                field.fragment = FragmentKind::None;
                break;
            case Mechanic::Slippery:
            case Mechanic::Vanish:
            case Mechanic::Arrow:
                // The movable flag stays, so a movable arrow tile becomes a movable solid one. The
                // direction and yaw go with the kind, or the solid tile would still carry an
                // arrow's data.
                field.tile = TileKind::Solid;
                field.arrowDirection = engine::Int3::Zero();
                field.arrowYaw = 0;
                break;
        }
    }
    return CubeLayout(layout.Name(), layout.Size(), std::move(fields));
}

// Movability is taken first: a movable arrow tile is fixed where it stands but stays an arrow.
// SpecialTile picks in the same order, so the mechanic reported for a tile is the one removed
// here. A field index out of range, negative ones included, throws from at().
CubeLayout WithoutTile(const CubeLayout& layout, int field) {
    std::vector<FieldLayout> fields = layout.Fields();
    FieldLayout& plain = fields.at(static_cast<std::size_t>(field));
    if (plain.movable) {
        plain.movable = false;
    } else if (plain.tile == TileKind::Slippery || plain.tile == TileKind::Vanish ||
               plain.tile == TileKind::Arrow) {
        plain.tile = TileKind::Solid;
        plain.arrowDirection = engine::Int3::Zero();
        plain.arrowYaw = 0;
    }
    return CubeLayout(layout.Name(), layout.Size(), std::move(fields));
}

int CubeAnalysis::TilesThatDoNotMatter() const {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [](const TileImpact& t) { return !t.matters; }));
}

// Also 0 when the tiles were not weighed, since `tiles` is then empty too.
double CubeAnalysis::ShareThatDoesNotMatter() const {
    return tiles.empty()
               ? 0.0
               : static_cast<double>(TilesThatDoNotMatter()) / static_cast<double>(tiles.size());
}

bool CubeAnalysis::SomeTileMatters(Mechanic mechanic) const {
    return std::any_of(tiles.begin(), tiles.end(), [mechanic](const TileImpact& t) {
        return t.mechanic == mechanic && t.matters;
    });
}

// Compares the packed contents index by index, so a cube turned round counts as different wherever
// its fields differ. With 54 fields, 27 of them equal, the answer is 0.5.
double Likeness(const CubeAnalysis& a, const CubeAnalysis& b) {
    if (a.fieldContents.size() != b.fieldContents.size() || a.fieldContents.empty()) {
        return 0.0;
    }
    std::size_t alike = 0;
    for (std::size_t f = 0; f < a.fieldContents.size(); ++f) {
        alike += a.fieldContents[f] == b.fieldContents[f] ? 1 : 0;
    }
    return static_cast<double>(alike) / static_cast<double>(a.fieldContents.size());
}

namespace {

// Plays the solver's moves through the model and counts what they use.
SolutionUse UseOf(const PuzzleModel& model, const std::vector<SolverMove>& moves) {
    const CubeLayout& layout = model.Layout();
    SolutionUse use;
    // A stack of the states played through, the current one last. An undo needs the state before
    // the last move, so each roll and drag pushes and each undo pops.
    std::vector<PuzzleState> history{model.InitialState()};
    const auto reach = [&use](CubeFace face) {
        if (std::find(use.faces.begin(), use.faces.end(), face) == use.faces.end()) {
            use.faces.push_back(face);
        }
    };
    reach(layout.Field(history.back().playerField).face);
    for (const SolverMove& move : moves) {
        const PuzzleState& before = history.back();
        switch (move.kind) {
            case SolverMove::Kind::Undo: {
                // A copy, because `before` refers to the element that pop_back destroys. UndoRoll
                // needs both the earlier state and the one being undone, and its result replaces
                // the earlier one, from which it may differ.
                const PuzzleState current = before;
                history.pop_back();
                history.back() = model.UndoRoll(history.back(), current).state;
                ++use.undos;
                continue;
            }
            case SolverMove::Kind::Drag: {
                std::vector<int> path;
                for (const engine::Int3& position : move.path) {
                    path.push_back(layout.IndexAt(position));
                }
                // Before the push, which may move `before`.
                use.dragsOntoVanished += before.vanished.Contains(path.back()) ? 1 : 0;
                history.push_back(model.Drag(before, path).state);
                ++use.drags;
                continue;
            }
            case SolverMove::Kind::Roll:
                break;
        }
        const RollOutcome outcome = model.Apply(before, move.shift);
        for (const ModelStep& step : outcome.steps) {
            if (step.kind == StepKind::Die) {
                continue;
            }
            if (layout.IndexAt(step.position) < 0) {
                ++use.edgeTurns;  // the second half of a turn over the edge
            }
            const int entered = layout.IndexAt(step.position + step.direction);
            // The first half of a turn over an edge heads for a position without a field. Its face
            // and tile are counted by the second half, which enters the field beyond the edge.
            if (entered < 0) {
                continue;
            }
            reach(layout.Field(entered).face);
            const int tile = model.ActiveTile(before, entered);
            // ActiveTile gives the field whose layout describes the tile lying here, or a negative
            // number for none. For a dragged tile that is its home field, so the kind has to be
            // read there and not from `entered`.
            const TileKind kind = tile < 0 ? TileKind::None : layout.Field(tile).tile;
            use.slipperySteps += kind == TileKind::Slippery ? 1 : 0;
            use.arrowSteps += kind == TileKind::Arrow ? 1 : 0;
        }
        // Set differences leave what this roll alone added: with {3} taken before and {3, 7}
        // after, one fragment is counted. An irreversible one is counted in both totals.
        const FieldSet taken = outcome.state.taken - before.taken;
        use.fragments += taken.Count();
        use.irreversible += (taken & model.IrreversibleFragments()).Count();
        use.vanishLeft += (outcome.state.vanished - before.vanished).Count();
        use.falls += outcome.result == RollResult::Fell ? 1 : 0;
        if (outcome.result == RollResult::Stopped && !outcome.steps.empty() &&
            outcome.steps.back().kind == StepKind::Slide) {
            const int field = outcome.state.playerField;
            const int tile = model.ActiveTile(outcome.state, field);
            // A tile whose home is another field must have been dragged here.
            use.slidesStoppedByDraggedTile += tile >= 0 && tile != field ? 1 : 0;
        }
        history.push_back(outcome.state);
    }
    return use;
}

// Every (tile slot, target field) drag from `state`.
void DragsFrom(const PuzzleModel& model, const PuzzleState& state,
               std::vector<std::pair<std::size_t, int>>& drags, std::vector<int>& reached,
               std::vector<std::int16_t>& cameFrom) {
    // The vectors belong to the caller, so that a long walk can reuse their memory. `drags` holds
    // the result; `reached` and `cameFrom` are working space for ForEachDrag.
    drags.clear();
    model.ForEachDrag(state, reached, cameFrom,
                      [&](std::size_t slot, int target) { drags.emplace_back(slot, target); });
}

// The special tile on a field, if any: slippery, vanish, arrow or movable.
std::optional<Mechanic> SpecialTile(const FieldLayout& field) {
    // Tested before the kind, so a movable arrow tile gives one entry, weighed for being movable.
    if (field.movable && field.HasTile()) {
        return Mechanic::Movable;
    }
    switch (field.tile) {
        case TileKind::Slippery:
            return Mechanic::Slippery;
        case TileKind::Vanish:
            return Mechanic::Vanish;
        case TileKind::Arrow:
            return Mechanic::Arrow;
        default:
            return std::nullopt;
    }
}

// Whether one special tile matters, against the cube as it is. The rules look at a fixed tile's
// kind only when the player enters or leaves it, so a search or walk of the plain cube goes
// step for step as this cube's own as long as it never meets the tile: `live` (the cube's own
// walk, which says when it is whole) and `base` (its own walk with the tiles' bound) tell.
TileImpact Weigh(const CubeLayout& layout, const TileImpact& tile, const AnalysisOptions& options,
                 const CubeAnalysis& analysis, const LiveStates& live, const LiveStates& base) {
    TileImpact impact = tile;
    const bool fixed = tile.mechanic != Mechanic::Movable;
    // The cheapest answer comes first: the whole live walk never met this tile, so making it plain
    // changes nothing and `matters` stays false. A movable tile cannot take this way out, because
    // it can be dragged without the player entering its field.
    if (fixed && !live.bounded && !live.metFields.Contains(tile.field)) {
        impact.deadShareBounded = base.bounded;
        return impact;
    }
    const CubeLayout plain = WithoutTile(layout, tile.field);
    // One search tells solvability, par and the optimal solutions: the count only goes on to
    // the end of the par's layer. The costly walk comes last.
    const SolverResult without =
        Solve(plain, {.maxStates = options.maxStates, .countOptimal = true});
    // Par and solution counts are compared only when both cubes are won. With par 12 on both sides
    // but 3 optimal solutions against 4, the tile matters. If neither is won, the dead shares
    // below decide.
    impact.matters = without.solved != analysis.solved ||
                     (without.solved && (without.par != analysis.par ||
                                         without.optimalSolutions != analysis.optimalSolutions));
    if (impact.matters) {
        return impact;
    }
    // The bounded walk did not meet the tile, so the plain cube's walk under the same bound would
    // go the same way and give the same share. Running it could only repeat `base`.
    if (fixed && !base.metFields.Contains(tile.field)) {
        impact.deadShareBounded = base.bounded;
        return impact;
    }
    const LiveStates after = CountLiveStates(PuzzleModel(plain), options.maxTileLiveStates);
    impact.deadShareBounded = base.bounded || after.bounded;
    // A dead share of 0.30 that becomes 0.36 has moved by 0.06, which reaches the limit of 0.05. A
    // change either way counts.
    impact.matters = std::abs(after.DeadShare() - base.DeadShare()) >= kMattersDeadShare;
    return impact;
}

// Each special tile made plain in turn, the tiles shared out among threads.
void WeighTiles(const CubeLayout& layout, const AnalysisOptions& options, const LiveStates& live,
                CubeAnalysis& analysis) {
    // The list must be complete before a thread starts: growing it later could move the entries
    // the threads write to.
    for (std::size_t f = 0; f < layout.Fields().size(); ++f) {
        if (const std::optional<Mechanic> mechanic = SpecialTile(layout.Fields()[f])) {
            analysis.tiles.push_back({static_cast<int>(f), *mechanic});
        }
    }
    // Besides saving the walk, this keeps the upper bound of the clamp below at 1 or more, as
    // std::clamp requires.
    if (analysis.tiles.empty()) {
        return;
    }
    // Walked once for all tiles, and with the same bound as the changed cubes, so that the shares
    // compared come from walks of the same limit.
    const LiveStates base = CountLiveStates(PuzzleModel(layout), options.maxTileLiveStates);
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The atomic increment gives each index to one thread, whichever is free next. Weigh reads
        // the solver's results in `analysis` but not `tiles`, so writing an entry here does not
        // disturb the other threads.
        for (std::size_t t = next++; t < analysis.tiles.size(); t = next++) {
            analysis.tiles[t] = Weigh(layout, analysis.tiles[t], options, analysis, live, base);
        }
    };
    // The calling thread works too: 8 threads asked for with 3 tiles gives 3, which is two helpers
    // and this one. A request for 0 becomes 1.
    const std::size_t threads = std::clamp<std::size_t>(options.threads, 1, analysis.tiles.size());
    std::vector<std::jthread> helpers;
    for (std::size_t h = 1; h < threads; ++h) {
        helpers.emplace_back(work);
    }
    // When the calling thread runs out of tiles, the jthreads join as `helpers` is destroyed on
    // return. It is declared after `next` and `work`, so both outlive the threads.
    work();
}

// The rolls the arrows offer from the start, and after each first move, that slide for ever.
std::vector<std::string> TrapsNearStart(const PuzzleModel& model) {
    std::vector<std::string> traps;
    const auto endless = [&](const PuzzleState& state, const std::string& before) {
        for (const engine::Int3& roll : model.OfferedRolls(state)) {
            if (model.Apply(state, roll).result == RollResult::Endless) {
                traps.push_back(before + SolverMove{SolverMove::Kind::Roll, roll, {}}.ToString());
            }
        }
    };
    const PuzzleState start = model.InitialState();
    endless(start, "");
    Successors successors(model);
    successors.ForEach(start, [&](Successor<NoExtra>& next) {
        // A second move is tried only where the first leaves the player standing. A first roll
        // that slides for ever was already listed by the call on the start.
        if (next.result != RollResult::Stopped) {
            return;
        }
        const std::string first =
            next.IsDrag()
                ? "drag to " + std::to_string(next.target)
                : SolverMove{SolverMove::Kind::Roll, PuzzleModel::Direction(next.direction), {}}
                      .ToString();
        endless(next.state, first + ", ");
    });
    return traps;
}

// Packs a field into one number so that equal numbers mean equal contents: tile in bits 0 to 3,
// arrow in 4 to 7, fragment in 8 to 11, movable in 12, player in 13. Each of the first three must
// stay below 16. Tile 3, direction index 2 and a movable tile without fragment give 3 + 48 + 4096
// = 4147.
std::uint32_t ContentsOf(const FieldLayout& field) {
    const int arrow = PuzzleModel::DirectionIndex(field.arrowDirection) + 1;
    return static_cast<std::uint32_t>(field.tile) | static_cast<std::uint32_t>(arrow) << 4 |
           static_cast<std::uint32_t>(field.fragment) << 8 | (field.movable ? 1u : 0u) << 12 |
           (field.player ? 1u : 0u) << 13;
}

// Random walks: each move uniform among the offered rolls and the possible drags; a fall is
// followed by its undo, which counts as a move.
void PlayRandomly(const PuzzleModel& model, const AnalysisOptions& options,
                  CubeAnalysis& analysis) {
    // One generator serves all the walks in turn, so the same seed and options repeat the same
    // result.
    engine::Random random(options.seed);
    std::vector<std::pair<std::size_t, int>> drags;
    std::vector<int> reached;
    std::vector<std::int16_t> cameFrom;
    int short_ = 0;
    int long_ = 0;
    for (int walk = 0; walk < options.randomWalks; ++walk) {
        PuzzleState state = model.InitialState();
        int wonAt = 0;
        for (int move = 1; move <= options.randomMoves && wonAt == 0; ++move) {
            std::array<engine::Int3, 4> rolls;
            const std::size_t rollCount = model.OfferedRolls(state, rolls);
            DragsFrom(model, state, drags, reached, cameFrom);
            const int choices = static_cast<int>(rollCount + drags.size());
            if (choices == 0) {
                break;  // stuck for good
            }
            const auto choice = static_cast<std::size_t>(random.Range(0, choices));
            // Choices number the rolls first and the drags after them: with 3 rolls and 4 drags,
            // choice 5 is drags[2]. A drag just rewrites the tile's place, and the walk goes on
            // without testing for a win.
            if (choice >= rollCount) {
                const auto& [slot, target] = drags[choice - rollCount];
                state.movableTiles[slot] = static_cast<std::int16_t>(target);
                continue;
            }
            // Kept because ApplyInPlace overwrites `state`, and undoing a fall needs the states on
            // both sides of it.
            const PuzzleState before = state;
            const RollResult result = model.ApplyInPlace(state, rolls[choice]);
            if (result == RollResult::Won) {
                wonAt = move;
            } else if (result == RollResult::Endless) {
                break;
            } else if (result == RollResult::Fell && ++move <= options.randomMoves) {
                const UndoOutcome undone = model.UndoRoll(before, state);
                state = undone.state;
                wonAt = undone.won ? move : 0;
            }
        }
        short_ += wonAt > 0 && wonAt <= kShortWalk ? 1 : 0;
        long_ += wonAt > 0 ? 1 : 0;
    }
    // At least 1, so that no walks at all gives shares of 0 and not a division by zero. 37 wins in
    // 1000 walks give 0.037.
    const double walks = std::max(1, options.randomWalks);
    analysis.randomWin40 = short_ / walks;
    analysis.randomWin200 = long_ / walks;
}

}  // namespace

// Only the tile weighing can be turned off; the other measures are taken for every cube. For a
// cube not solved within maxStates, `use` keeps its zeros and the later steps still run.
CubeAnalysis AnalyzeCube(const CubeLayout& layout, const AnalysisOptions& options) {
    CubeAnalysis analysis;
    analysis.size = layout.Size();
    for (const FieldLayout& field : layout.Fields()) {
        for (std::size_t m = 0; m < kMechanicCount; ++m) {
            analysis.counts[m] += Holds(field, MechanicAt(m)) ? 1 : 0;
        }
        analysis.holes += field.HasTile() ? 0 : 1;
        analysis.solidTiles += field.tile == TileKind::Solid ? 1 : 0;
    }

    const PuzzleModel model(layout);
    const SolverResult solution =
        Solve(layout, {.maxStates = options.maxStates, .countOptimal = true});
    analysis.solved = solution.solved;
    analysis.par = solution.par;
    analysis.statesExplored = solution.statesExplored;
    analysis.optimalSolutions = solution.optimalSolutions;
    if (solution.solved) {
        analysis.use = UseOf(model, solution.moves);
    }

    for (std::size_t m = 0; m < kMechanicCount; ++m) {
        // Without anything to remove, the search would only repeat the cube's own, so an absent
        // mechanic gets no entry.
        if (analysis.counts[m] == 0) {
            continue;
        }
        const SolverResult without =
            Solve(WithoutMechanic(layout, MechanicAt(m)), {.maxStates = options.maxStates});
        analysis.knockouts.push_back(
            {MechanicAt(m), without.solved ? std::optional<int>(without.par) : std::nullopt});
    }

    const LiveStates live = CountLiveStates(model, options.maxLiveStates);
    analysis.liveStates = live.states;
    analysis.deadStates = live.dead;
    analysis.liveStatesBounded = live.bounded;
    analysis.boardPositions = live.boardPositions;
    // Must come after the solver's fields are filled and `live` is walked, as Weigh compares with
    // both.
    if (options.tileImpact) {
        WeighTiles(layout, options, live, analysis);
    }
    analysis.trapsNearStart = TrapsNearStart(model);
    for (const FieldLayout& field : layout.Fields()) {
        analysis.fieldContents.push_back(ContentsOf(field));
    }
    PlayRandomly(model, options, analysis);
    return analysis;
}

}  // namespace rollover
