#include "Tools/CubeAnalysis.h"

#include <algorithm>
#include <array>

#include "Engine/Core/Random.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/Model/StateIndex.h"
#include "Puzzle/Model/Successors.h"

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

Mechanic MechanicAt(std::size_t index) {
    return static_cast<Mechanic>(index);
}

}  // namespace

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
                field.tile = TileKind::Solid;
                field.arrowDirection = engine::Int3::Zero();
                field.arrowYaw = 0;
                break;
        }
    }
    return CubeLayout(layout.Name(), layout.Size(), std::move(fields));
}

namespace {

// Plays the solver's moves through the model and counts what they use.
SolutionUse UseOf(const PuzzleModel& model, const std::vector<SolverMove>& moves) {
    const CubeLayout& layout = model.Layout();
    SolutionUse use;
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
            if (entered < 0) {
                continue;
            }
            reach(layout.Field(entered).face);
            const int tile = model.ActiveTile(before, entered);
            const TileKind kind = tile < 0 ? TileKind::None : layout.Field(tile).tile;
            use.slipperySteps += kind == TileKind::Slippery ? 1 : 0;
            use.arrowSteps += kind == TileKind::Arrow ? 1 : 0;
        }
        const FieldSet taken = outcome.state.taken - before.taken;
        use.fragments += taken.Count();
        use.irreversible += (taken & model.IrreversibleFragments()).Count();
        use.vanishLeft += (outcome.state.vanished - before.vanished).Count();
        use.falls += outcome.result == RollResult::Fell ? 1 : 0;
        history.push_back(outcome.state);
    }
    return use;
}

// Every (tile slot, target field) drag from `state`.
void DragsFrom(const PuzzleModel& model, const PuzzleState& state,
               std::vector<std::pair<std::size_t, int>>& drags, std::vector<int>& reached,
               std::vector<std::int16_t>& cameFrom) {
    drags.clear();
    model.ForEachDrag(state, reached, cameFrom,
                      [&](std::size_t slot, int target) { drags.emplace_back(slot, target); });
}

// The live states and how many of them have no win ahead.
void CountLiveStates(const PuzzleModel& model, std::size_t bound, CubeAnalysis& analysis) {
    const bool undoKeeps = !model.IrreversibleFragments().Empty();
    search::StateIndex states;
    std::vector<std::int32_t> edges;     // forward edges, grouped by state
    std::vector<std::size_t> firstEdge;  // of each state, into edges
    std::vector<bool> wins;              // a move from the state wins
    const auto add = [&](PuzzleState state) {
        edges.push_back(states.Add(std::move(state)).number);
    };
    add(model.InitialState());
    edges.clear();
    Successors successors(model);
    for (std::size_t s = 0; s < states.Size(); ++s) {
        if (states.Size() > bound) {
            analysis.liveStatesBounded = true;
            break;
        }
        firstEdge.push_back(edges.size());
        bool win = false;
        const PuzzleState state = states[s];
        successors.ForEach(state, [&](Successor<NoExtra>& next) {
            if (next.result == RollResult::Won) {
                win = true;
                return;
            }
            // A drag always stops, and is the only move whose undo never wins.
            if (undoKeeps && !next.IsDrag() &&
                (next.result == RollResult::Fell || next.result == RollResult::Stopped)) {
                UndoOutcome undone = model.UndoRoll(state, next.state);
                win = win || undone.won;
                if (!undone.won && !(undone.state == state)) {
                    add(std::move(undone.state));
                }
            }
            if (next.result == RollResult::Stopped) {  // every drag among them
                add(std::move(next.state));
            }
        });
        wins.push_back(win);
    }
    const std::size_t expanded = firstEdge.size();
    firstEdge.push_back(edges.size());
    // Backwards from the states with a winning move, along the edges reversed.
    std::vector<std::vector<std::int32_t>> into(expanded);
    for (std::size_t s = 0; s < expanded; ++s) {
        for (std::size_t e = firstEdge[s]; e < firstEdge[s + 1]; ++e) {
            if (static_cast<std::size_t>(edges[e]) < expanded) {
                into[static_cast<std::size_t>(edges[e])].push_back(static_cast<std::int32_t>(s));
            }
        }
    }
    std::vector<bool> canWin(expanded, false);
    std::vector<std::int32_t> queue;
    for (std::size_t s = 0; s < expanded; ++s) {
        if (wins[s]) {
            canWin[s] = true;
            queue.push_back(static_cast<std::int32_t>(s));
        }
    }
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const std::int32_t from : into[static_cast<std::size_t>(queue[next])]) {
            if (!canWin[static_cast<std::size_t>(from)]) {
                canWin[static_cast<std::size_t>(from)] = true;
                queue.push_back(from);
            }
        }
    }
    analysis.liveStates = expanded;
    analysis.deadStates = expanded - queue.size();
}

// Random walks: each move uniform among the offered rolls and the possible drags; a fall is
// followed by its undo, which counts as a move.
void PlayRandomly(const PuzzleModel& model, const AnalysisOptions& options,
                  CubeAnalysis& analysis) {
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
            if (choice >= rollCount) {
                const auto& [slot, target] = drags[choice - rollCount];
                state.movableTiles[slot] = static_cast<std::int16_t>(target);
                continue;
            }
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
    const double walks = std::max(1, options.randomWalks);
    analysis.randomWin40 = short_ / walks;
    analysis.randomWin200 = long_ / walks;
}

}  // namespace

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
        if (analysis.counts[m] == 0) {
            continue;
        }
        const SolverResult without =
            Solve(WithoutMechanic(layout, MechanicAt(m)), {.maxStates = options.maxStates});
        analysis.knockouts.push_back(
            {MechanicAt(m), without.solved ? std::optional<int>(without.par) : std::nullopt});
    }

    CountLiveStates(model, options.maxLiveStates, analysis);
    PlayRandomly(model, options, analysis);
    return analysis;
}

}  // namespace rollover
