#include "Puzzle/Model/Solver.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

namespace {

std::string Coordinates(const engine::Int3& v) {
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

}  // namespace

std::string SolverMove::ToString() const {
    switch (kind) {
        case Kind::Undo:
            return "undo";
        case Kind::Drag: {
            std::string text = "drag";
            for (size_t i = 0; i < path.size(); ++i) {
                text += (i == 0 ? " " : " -> ") + Coordinates(path[i]);
            }
            return text;
        }
        case Kind::Roll:
            break;
    }
    return "roll " + Coordinates(shift);
}

namespace {

constexpr std::int32_t kNone = -1;

// The move that led to a node, small: a drag's way is found again only for the answer.
struct NodeMove {
    SolverMove::Kind kind = SolverMove::Kind::Roll;
    std::int16_t direction = -1;  // rolls: PuzzleModel::Direction index
    std::int16_t tile = -1;       // drags: slot in PuzzleState::movableTiles
    std::int16_t target = -1;     // drags: the field the tile is dropped on
};

// A search node is a puzzle state plus, where undo can matter, the stack of states an undo
// returns to. That stack is named by the node the latest move still on it was made from (whose
// own stack lies below it): nodes are unique, so equal names mean equal stacks.
struct Node {
    PuzzleState state;
    std::int32_t below = kNone;
    std::int32_t parent = kNone;  // the node the move was made from
    NodeMove move;
    // The move an undo here takes back is a drag, whose undo only puts the tile back and so
    // never wins. Follows from the state and `below`: a drag moves a tile, a roll none.
    bool dragOnTop = false;
    std::int32_t depth = 0;  // moves from the start
    // Distinct shortest move sequences that reach the node (counted only when asked for).
    std::uint64_t paths = 1;
};

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// Undo leads to a state not known before only when it keeps an irreversible fragment, or when
// it wins: playing a roll back onto the finish tile with nothing left to take. Short of a win
// by the roll itself that happens only when the player starts on a finish tile of a cube
// without fragments.
bool UndoMatters(const PuzzleModel& model, const PuzzleState& start) {
    return !model.IrreversibleFragments().Empty() || model.UndoRoll(start, start).won;
}

// Well mixed in every bit, since the table takes the low ones (the splitmix64 finaliser).
std::uint64_t HashOf(const PuzzleState& state, std::int32_t below) {
    std::uint64_t h = std::hash<PuzzleState>{}(state) ^
                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(below)) << 17);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

class Search {
public:
    Search(const PuzzleModel& model, PuzzleState start, const SolverOptions& options)
        : model_(model),
          start_(std::move(start)),
          options_(options),
          undoMatters_(UndoMatters(model_, start_)) {
        slots_.assign(1024, Slot{});
    }

    SolverResult Run() {
        Add(start_, kNone, kNone, {});
        for (size_t next = 0; next < nodes_.size() && !result_.bounded; ++next) {
            if (goal_ != kNone && nodes_[next].depth >= NodeAt(goal_).depth) {
                break;  // the last layer before the win is complete
            }
            Expand(static_cast<std::int32_t>(next));
            if (goal_ != kNone && !options_.countOptimal) {
                break;
            }
        }
        if (goal_ != kNone) {
            return Solution(goal_);
        }
        result_.statesExplored = nodes_.size();
        return result_;
    }

private:
    // A winning move from `index` to `child` (kNone when its state was known).
    void NoteWin(std::int32_t index, std::int32_t child, const NodeMove& move) {
        if (options_.countOptimal) {
            const Node& from = nodes_[static_cast<size_t>(index)];
            result_.optimalSolutions = SaturatingAdd(result_.optimalSolutions, from.paths);
        }
        if (goal_ == kNone) {
            goal_ = child == kNone ? WinNode(index, move) : child;
            result_.statesExplored = nodes_.size();
        }
    }

    // Every move from `index`; notes the wins among them. Stops at the first win unless the
    // winning sequences are being counted.
    void Expand(std::int32_t index) {
        // Copies, since Add may move the nodes.
        const PuzzleState state = nodes_[static_cast<size_t>(index)].state;
        const std::int32_t below = nodes_[static_cast<size_t>(index)].below;

        std::array<engine::Int3, 4> rolls;
        const size_t count = model_.OfferedRolls(state, rolls);
        for (size_t r = 0; r < count; ++r) {
            PuzzleState next = state;
            const RollResult result = model_.ApplyInPlace(next, rolls[r]);
            if (result == RollResult::Endless) {
                continue;  // the player never stops; nothing can follow
            }
            if (result == RollResult::Fell && !Collected(state, next) &&
                !(undoMatters_ && model_.UndoRoll(state, next).won)) {
                continue;  // only an undo leads on, and it leads back here unchanged
            }
            const NodeMove move{SolverMove::Kind::Roll,
                                static_cast<std::int16_t>(PuzzleModel::DirectionIndex(rolls[r]))};
            const std::int32_t child =
                Add(std::move(next), undoMatters_ ? index : kNone, index, move);
            if (result == RollResult::Won) {
                NoteWin(index, child, move);
                if (!options_.countOptimal) {
                    return;
                }
            }
        }
        ExpandDrags(index, state);
        // Right after a drag its undo only leads back to where it was made from.
        if (below != kNone &&
            nodes_[static_cast<size_t>(index)].move.kind != SolverMove::Kind::Drag) {
            const Node& from = nodes_[static_cast<size_t>(below)];
            // Undoing a drag keeps everything but the tile's place, just as undoing a roll
            // keeps only the irreversible fragments: the same state comes out of both.
            UndoOutcome undone = model_.UndoRoll(from.state, state);
            undone.won = undone.won && !nodes_[static_cast<size_t>(index)].dragOnTop;
            const std::int32_t stack = from.below;
            const bool dragOnTop = from.dragOnTop;
            const NodeMove move{SolverMove::Kind::Undo};
            const std::int32_t child = Add(std::move(undone.state), stack, index, move, dragOnTop);
            if (undone.won) {
                NoteWin(index, child, move);
            }
        }
    }

    // Every whole drag of every movable tile the player does not stand on. A dead player can
    // only be brought back by undoing its fall, and drags made first would have to be undone
    // before it: they lead nowhere. No drag wins.
    void ExpandDrags(std::int32_t index, const PuzzleState& state) {
        if (!state.alive) {
            return;
        }
        model_.ForEachDrag(state, reached_, cameFrom_, [&](size_t slot, int target) {
            PuzzleState next = state;
            next.movableTiles[slot] = static_cast<std::int16_t>(target);
            const NodeMove move{SolverMove::Kind::Drag, -1, static_cast<std::int16_t>(slot),
                                static_cast<std::int16_t>(target)};
            Add(std::move(next), undoMatters_ ? index : kNone, index, move, true);
        });
    }

    // Whether the roll from `before` to `after` took an irreversible fragment, the one thing
    // that outlasts its undo.
    bool Collected(const PuzzleState& before, const PuzzleState& after) const {
        const FieldSet& irreversible = model_.IrreversibleFragments();
        return (after.taken & irreversible) != (before.taken & irreversible);
    }

    // Adds a node unless it is known or the bound is reached; returns its index or kNone.
    std::int32_t Add(PuzzleState state, std::int32_t below, std::int32_t parent,
                     const NodeMove& move, bool dragOnTop = false) {
        const std::uint64_t hash = HashOf(state, below);
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const size_t mask = slots_.size() - 1;
        size_t slot = hash & mask;
        const std::int32_t depth =
            parent == kNone ? 0 : nodes_[static_cast<size_t>(parent)].depth + 1;
        const std::uint64_t paths = parent == kNone ? 1 : nodes_[static_cast<size_t>(parent)].paths;
        for (; slots_[slot].node != kNone; slot = (slot + 1) & mask) {
            if (slots_[slot].tag != tag) {
                continue;
            }
            Node& known = nodes_[static_cast<size_t>(slots_[slot].node)];
            if (known.below == below && known.state == state) {
                if (options_.countOptimal && known.depth == depth) {
                    known.paths = SaturatingAdd(known.paths, paths);
                }
                return kNone;
            }
        }
        if (nodes_.size() >= options_.maxStates) {
            result_.bounded = true;
            return kNone;
        }
        const auto index = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back({std::move(state), below, parent, move, dragOnTop, depth, paths});
        slots_[slot] = {index, tag};
        if (nodes_.size() * 2 > slots_.size()) {
            Rehash();
        }
        return index;
    }

    void Rehash() {
        slots_.assign(slots_.size() * 2, Slot{});
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const std::uint64_t hash = HashOf(nodes_[i].state, nodes_[i].below);
            size_t slot = hash & mask;
            while (slots_[slot].node != kNone) {
                slot = (slot + 1) & mask;
            }
            slots_[slot] = {static_cast<std::int32_t>(i), static_cast<std::uint32_t>(hash >> 32)};
        }
    }

    // A win into a state already known from a move that did not win (a state the player
    // starts in, say): the win gets a node of its own, outside the table.
    std::int32_t WinNode(std::int32_t parent, const NodeMove& move) {
        wins_.push_back(
            {{}, kNone, parent, move, false, nodes_[static_cast<size_t>(parent)].depth + 1, 0});
        return -2 - static_cast<std::int32_t>(wins_.size() - 1);
    }

    const Node& NodeAt(std::int32_t index) const {
        return index >= 0 ? nodes_[static_cast<size_t>(index)]
                          : wins_[static_cast<size_t>(-2 - index)];
    }

    SolverResult Solution(std::int32_t goal) {
        result_.solved = true;
        result_.bounded = false;
        for (std::int32_t n = goal; NodeAt(n).parent != kNone; n = NodeAt(n).parent) {
            result_.moves.push_back(ToSolverMove(NodeAt(n).move, NodeAt(NodeAt(n).parent)));
        }
        std::reverse(result_.moves.begin(), result_.moves.end());
        result_.par = static_cast<int>(result_.moves.size());
        return result_;
    }

    SolverMove ToSolverMove(const NodeMove& move, const Node& from) const {
        SolverMove made{move.kind, {}, {}};
        if (move.kind == SolverMove::Kind::Roll) {
            made.shift = PuzzleModel::Direction(move.direction);
        } else if (move.kind == SolverMove::Kind::Drag) {
            const int start = from.state.movableTiles.at(static_cast<size_t>(move.tile));
            for (const int field : model_.DragPath(from.state, start, move.target)) {
                made.path.push_back(model_.Layout().Field(field).position);
            }
        }
        return made;
    }

    const PuzzleModel& model_;
    PuzzleState start_;
    SolverOptions options_;
    bool undoMatters_;
    std::vector<Node> nodes_;
    // Open addressing over nodes_, at most half full. The tag (high hash bits) spares most
    // visits to the nodes themselves.
    struct Slot {
        std::int32_t node = kNone;
        std::uint32_t tag = 0;
    };
    std::vector<Slot> slots_;
    std::vector<Node> wins_;
    SolverResult result_;
    std::int32_t goal_ = kNone;  // the first winning node found
    // Scratch of the drags' breadth-first walks.
    std::vector<int> reached_;
    std::vector<std::int16_t> cameFrom_;
};

// The search for cubes with irreversible fragments. Movement never depends on which fragments
// are taken, and an undo gives back everything but the irreversible fragments; so every
// sequence of moves is a chain of moves never undone, with excursions between them: from a
// state on the chain a tree of moves each later undone, costing two moves an edge, that comes
// back to the same state holding every irreversible fragment its edges took. The state graph
// is walked once without the irreversible fragments; for each set of them the cheapest
// excursion from every state that takes them all follows by dynamic programming over the
// subsets (a directed Steiner tree in the graph, rooted at the state); the chain is then a
// shortest-path search over (state, irreversible fragments taken) with moves costing 1 and
// excursions 2 an edge. Optimal like the plain search, without telling apart histories.
class ExcursionSearch {
public:
    static constexpr int kMaxFragments = 5;

    ExcursionSearch(const PuzzleModel& model, PuzzleState start, const SolverOptions& options)
        : model_(model), start_(std::move(start)), options_(options) {
        model_.IrreversibleFragments().ForEach(
            [this](int field) { irreversible_.push_back(field); });
        full_ = (1u << irreversible_.size()) - 1;
    }

    SolverResult Run() {
        if (!Explore()) {
            result_.bounded = true;
            result_.statesExplored = states_.size();
            return result_;
        }
        Excursions();
        return Chain();
    }

private:
    using Mask = std::uint32_t;
    static constexpr std::uint16_t kFar = UINT16_MAX;

    struct Edge {
        std::int32_t to = kNone;
        Mask collected = 0;           // irreversible fragments the move takes
        bool finish = false;          // stops on the finish tile
        std::int16_t direction = -1;  // rolls; drags have -1
        std::int16_t tile = -1;       // drags: slot and target field
        std::int16_t target = -1;
    };

    Mask Irreversible(const PuzzleState& state) const {
        Mask mask = 0;
        for (std::size_t i = 0; i < irreversible_.size(); ++i) {
            mask |= state.taken.Contains(irreversible_[i]) ? 1u << i : 0u;
        }
        return mask;
    }

    // The state without its irreversible fragments: those live in the search's mask.
    PuzzleState Reversible(PuzzleState state) const {
        state.taken = state.taken - model_.IrreversibleFragments();
        return state;
    }

    std::int32_t Index(PuzzleState state) {
        const auto [it, fresh] =
            index_.try_emplace(state, static_cast<std::int32_t>(states_.size()));
        if (fresh) {
            states_.push_back(std::move(state));
        }
        return it->second;
    }

    bool NormalFragmentsTaken(const PuzzleState& state) const {
        return ((model_.Fragments() - model_.IrreversibleFragments()) - state.taken).Empty();
    }

    bool OnFinish(const PuzzleState& state) const {
        const int tile = model_.ActiveTile(state, state.playerField);
        return state.alive && tile >= 0 && model_.Layout().Field(tile).tile == TileKind::Finish;
    }

    // Every state reachable without the irreversible fragments, with its moves; falls only
    // where they take one. False when the bound is reached.
    bool Explore() {
        Index(Reversible(start_));
        firstEdge_.push_back(0);
        std::vector<int> reached;
        std::vector<std::int16_t> cameFrom;
        for (std::size_t s = 0; s < states_.size(); ++s) {
            if (states_.size() > options_.maxStates) {
                return false;
            }
            const PuzzleState state = states_[s];
            std::array<engine::Int3, 4> rolls;
            const std::size_t count = model_.OfferedRolls(state, rolls);
            for (std::size_t r = 0; r < count; ++r) {
                PuzzleState next = state;
                const RollResult result = model_.ApplyInPlace(next, rolls[r]);
                const Mask collected = Irreversible(next);
                if (result == RollResult::Endless ||
                    (result == RollResult::Fell && collected == 0)) {
                    continue;
                }
                Edge edge;
                edge.collected = collected;
                edge.finish = OnFinish(next);
                edge.direction = static_cast<std::int16_t>(PuzzleModel::DirectionIndex(rolls[r]));
                edge.to = Index(Reversible(std::move(next)));
                edges_.push_back(edge);
            }
            if (state.alive) {
                model_.ForEachDrag(state, reached, cameFrom, [&](std::size_t slot, int target) {
                    PuzzleState next = state;
                    next.movableTiles[slot] = static_cast<std::int16_t>(target);
                    Edge edge;
                    edge.tile = static_cast<std::int16_t>(slot);
                    edge.target = static_cast<std::int16_t>(target);
                    edge.to = Index(std::move(next));
                    edges_.push_back(edge);
                });
            }
            firstEdge_.push_back(edges_.size());
        }
        return true;
    }

    std::uint16_t& Cost(Mask set, std::size_t state) {
        return excursion_[static_cast<std::size_t>(set) * states_.size() + state];
    }

    // excursion_[F][s]: the fewest edges of a tree of moves from s whose edges take every
    // fragment of F. Subsets come before their supersets in numeric order.
    void Excursions() {
        const std::size_t n = states_.size();
        excursion_.assign(static_cast<std::size_t>(full_ + 1) * n, kFar);
        for (std::size_t s = 0; s < n; ++s) {
            Cost(0, s) = 0;
        }
        // The moves reversed, for spreading costs back to the states they are made from.
        std::vector<std::size_t> firstInto(n + 1, 0);
        for (const Edge& edge : edges_) {
            ++firstInto[static_cast<std::size_t>(edge.to) + 1];
        }
        for (std::size_t s = 0; s < n; ++s) {
            firstInto[s + 1] += firstInto[s];
        }
        std::vector<std::int32_t> into(edges_.size());
        std::vector<std::size_t> fill(firstInto.begin(), firstInto.end() - 1);
        for (std::size_t s = 0; s < n; ++s) {
            for (std::size_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
                into[fill[static_cast<std::size_t>(edges_[e].to)]++] = static_cast<std::int32_t>(s);
            }
        }
        std::vector<std::vector<std::int32_t>> buckets;
        for (Mask set = 1; set <= full_; ++set) {
            buckets.clear();
            const auto offer = [&](std::size_t s, int cost) {
                if (cost < Cost(set, s)) {
                    Cost(set, s) = static_cast<std::uint16_t>(cost);
                    if (buckets.size() <= static_cast<std::size_t>(cost)) {
                        buckets.resize(static_cast<std::size_t>(cost) + 1);
                    }
                    buckets[static_cast<std::size_t>(cost)].push_back(static_cast<std::int32_t>(s));
                }
            };
            for (std::size_t s = 0; s < n; ++s) {
                int best = kFar;
                for (Mask part = (set - 1) & set; part != 0; part = (part - 1) & set) {
                    best = std::min(best, Cost(part, s) + Cost(set & ~part, s));
                }
                for (std::size_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
                    const Edge& edge = edges_[e];
                    if ((edge.collected & set) != 0) {
                        best = std::min(best, 1 + Cost(set & ~edge.collected,
                                                       static_cast<std::size_t>(edge.to)));
                    }
                }
                if (best < kFar) {
                    offer(s, best);
                }
            }
            // Moves that take none of the set only lead to where the tree goes on.
            for (std::size_t cost = 0; cost < buckets.size(); ++cost) {
                for (std::size_t i = 0; i < buckets[cost].size(); ++i) {
                    const auto s = static_cast<std::size_t>(buckets[cost][i]);
                    if (Cost(set, s) != cost) {
                        continue;
                    }
                    for (std::size_t k = firstInto[s]; k < firstInto[s + 1]; ++k) {
                        offer(static_cast<std::size_t>(into[k]), static_cast<int>(cost) + 1);
                    }
                }
            }
        }
    }

    // A node of the chain's search: a state and the irreversible fragments taken.
    std::size_t Node(std::size_t state, Mask taken) const {
        return state * (static_cast<std::size_t>(full_) + 1) + taken;
    }

    struct Step {
        std::int32_t from = kNone;  // node
        std::int32_t edge = kNone;  // the move never undone, or kNone for an excursion
        Mask excursion = 0;         // the fragments the excursion takes
    };

    SolverResult Chain() {
        const std::size_t nodes = states_.size() * (static_cast<std::size_t>(full_) + 1);
        std::vector<std::int32_t> distance(nodes, INT32_MAX);
        std::vector<Step> steps(nodes);
        std::vector<std::uint64_t> paths(options_.countOptimal ? nodes : 0, 0);
        std::vector<std::vector<std::int32_t>> buckets(1);
        const std::size_t start = Node(0, Irreversible(start_));
        distance[start] = 0;
        buckets[0].push_back(static_cast<std::int32_t>(start));
        if (options_.countOptimal) {
            paths[start] = 1;
        }
        std::size_t reached = 1;
        int winCost = INT32_MAX;
        Step win;
        const auto reach = [&](std::size_t node, int cost, const Step& step) {
            const std::uint64_t via =
                options_.countOptimal ? paths[static_cast<std::size_t>(step.from)] : 0;
            if (cost < distance[node]) {
                reached += distance[node] == INT32_MAX ? 1 : 0;
                distance[node] = cost;
                steps[node] = step;
                if (options_.countOptimal) {
                    paths[node] = via;
                }
                if (buckets.size() <= static_cast<std::size_t>(cost)) {
                    buckets.resize(static_cast<std::size_t>(cost) + 1);
                }
                buckets[static_cast<std::size_t>(cost)].push_back(static_cast<std::int32_t>(node));
            } else if (cost == distance[node] && options_.countOptimal) {
                paths[node] = SaturatingAdd(paths[node], via);
            }
        };
        const auto won = [&](int cost, const Step& step) {
            if (cost < winCost) {
                winCost = cost;
                win = step;
                result_.statesExplored = reached;
                result_.optimalSolutions = 0;
            }
            if (cost == winCost && options_.countOptimal) {
                result_.optimalSolutions = SaturatingAdd(
                    result_.optimalSolutions, paths[static_cast<std::size_t>(step.from)]);
            }
        };
        for (std::size_t cost = 0; cost < buckets.size() && static_cast<int>(cost) < winCost;
             ++cost) {
            for (std::size_t i = 0; i < buckets[cost].size(); ++i) {
                const auto node = static_cast<std::size_t>(buckets[cost][i]);
                if (static_cast<std::size_t>(distance[node]) != cost) {
                    continue;
                }
                const std::size_t s = node / (static_cast<std::size_t>(full_) + 1);
                const Mask taken = static_cast<Mask>(node % (static_cast<std::size_t>(full_) + 1));
                const PuzzleState& state = states_[s];
                if (!state.alive) {
                    continue;
                }
                const bool normalTaken = NormalFragmentsTaken(state);
                for (std::size_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
                    const Edge& edge = edges_[e];
                    const auto to = static_cast<std::size_t>(edge.to);
                    if (!states_[to].alive) {
                        continue;  // a fall is always undone: only excursions hold one
                    }
                    const Step step{static_cast<std::int32_t>(node), static_cast<std::int32_t>(e),
                                    0};
                    const Mask next = taken | edge.collected;
                    if (edge.finish && next == full_ && NormalFragmentsTaken(states_[to])) {
                        won(static_cast<int>(cost) + 1, step);
                    } else {
                        reach(Node(to, next), static_cast<int>(cost) + 1, step);
                    }
                }
                const Mask missing = full_ & ~taken;
                for (Mask set = missing; set != 0; set = (set - 1) & missing) {
                    const std::uint16_t edges = Cost(set, s);
                    if (edges == kFar) {
                        continue;
                    }
                    const Step step{static_cast<std::int32_t>(node), kNone, set};
                    const int total = static_cast<int>(cost) + 2 * edges;
                    // Back on the finish tile with everything taken: the last undo wins.
                    if (OnFinish(state) && normalTaken && (taken | set) == full_ &&
                        HasRollFirst(s, set)) {
                        won(total, step);
                    } else {
                        reach(Node(s, taken | set), total, step);
                    }
                }
            }
        }
        if (winCost == INT32_MAX) {
            result_.statesExplored = reached;
            return result_;
        }
        std::vector<SolverMove> moves;
        for (Step step = win;;) {
            std::vector<SolverMove> part;
            const auto s =
                static_cast<std::size_t>(step.from) / (static_cast<std::size_t>(full_) + 1);
            if (step.edge != kNone) {
                part.push_back(MoveOf(s, edges_[static_cast<std::size_t>(step.edge)]));
            } else {
                Excursion(s, step.excursion, part, true);
            }
            moves.insert(moves.begin(), part.begin(), part.end());
            if (static_cast<std::size_t>(step.from) == start) {
                break;
            }
            step = steps[static_cast<std::size_t>(step.from)];
        }
        result_.solved = true;
        result_.par = winCost;
        result_.moves = std::move(moves);
        return result_;
    }

    // Whether an optimal excursion from s taking `set` can end by undoing a roll: the undo of
    // a drag wins nothing.
    bool HasRollFirst(std::size_t s, Mask set) {
        std::vector<SolverMove> moves;
        Excursion(s, set, moves, true);
        return !moves.empty() && moves.size() >= 2 && LastRootIsRoll(moves);
    }

    static bool LastRootIsRoll(const std::vector<SolverMove>& moves) {
        // The excursion's last subtree starts right after the point where the stack was last
        // empty before the end.
        int depth = 0;
        std::size_t rootMove = 0;
        for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
            if (depth == 0) {
                rootMove = i;
            }
            depth += moves[i].kind == SolverMove::Kind::Undo ? -1 : 1;
        }
        return moves[rootMove].kind == SolverMove::Kind::Roll;
    }

    SolverMove MoveOf(std::size_t s, const Edge& edge) const {
        SolverMove move;
        if (edge.direction >= 0) {
            move.shift = PuzzleModel::Direction(edge.direction);
            return move;
        }
        move.kind = SolverMove::Kind::Drag;
        const PuzzleState& state = states_[s];
        const int from = state.movableTiles.at(static_cast<std::size_t>(edge.tile));
        for (const int field : model_.DragPath(state, from, edge.target)) {
            move.path.push_back(model_.Layout().Field(field).position);
        }
        return move;
    }

    // The moves of a cheapest excursion from s that takes `set`, each followed in time by its
    // undo. At the root, a subtree begun by a roll goes last, so that its undo can win.
    void Excursion(std::size_t s, Mask set, std::vector<SolverMove>& moves, bool root) {
        std::vector<std::vector<SolverMove>> subtrees;
        Subtrees(s, set, subtrees);
        if (root) {
            std::stable_partition(subtrees.begin(), subtrees.end(), [](const auto& tree) {
                return tree.front().kind != SolverMove::Kind::Roll;
            });
        }
        for (const auto& tree : subtrees) {
            moves.insert(moves.end(), tree.begin(), tree.end());
        }
    }

    // The excursion split into the subtrees of its root's moves.
    void Subtrees(std::size_t s, Mask set, std::vector<std::vector<SolverMove>>& subtrees) {
        if (set == 0) {
            return;
        }
        const int cost = Cost(set, s);
        for (std::size_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
            const Edge& edge = edges_[e];
            if ((edge.collected & set) != 0 &&
                1 + Cost(set & ~edge.collected, static_cast<std::size_t>(edge.to)) == cost) {
                return Branch(s, edge, set & ~edge.collected, subtrees);
            }
        }
        for (std::size_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
            const Edge& edge = edges_[e];
            if ((edge.collected & set) == 0 &&
                1 + Cost(set, static_cast<std::size_t>(edge.to)) == cost) {
                return Branch(s, edge, set, subtrees);
            }
        }
        for (Mask part = (set - 1) & set; part != 0; part = (part - 1) & set) {
            if (Cost(part, s) + Cost(set & ~part, s) == cost) {
                Subtrees(s, part, subtrees);
                Subtrees(s, set & ~part, subtrees);
                return;
            }
        }
    }

    void Branch(std::size_t s, const Edge& edge, Mask rest,
                std::vector<std::vector<SolverMove>>& subtrees) {
        std::vector<SolverMove> tree{MoveOf(s, edge)};
        Excursion(static_cast<std::size_t>(edge.to), rest, tree, false);
        tree.push_back(SolverMove{SolverMove::Kind::Undo, {}, {}});
        subtrees.push_back(std::move(tree));
    }

    const PuzzleModel& model_;
    PuzzleState start_;
    SolverOptions options_;
    std::vector<int> irreversible_;  // the irreversible fragments' fields, bit i of a mask each
    Mask full_ = 0;
    std::unordered_map<PuzzleState, std::int32_t> index_;
    std::vector<PuzzleState> states_;  // without irreversible fragments; the start first
    std::vector<Edge> edges_;          // grouped by the state they leave
    std::vector<std::size_t> firstEdge_;
    std::vector<std::uint16_t> excursion_;
    SolverResult result_;
};

}  // namespace

SolverResult Solve(const CubeLayout& layout, const SolverOptions& options) {
    const PuzzleModel model(layout);
    return SolveFrom(model, model.InitialState(), options);
}

SolverResult SolveFrom(const PuzzleModel& model, const PuzzleState& start,
                       const SolverOptions& options) {
    const int irreversible = model.IrreversibleFragments().Count();
    if (irreversible > 0 && irreversible <= ExcursionSearch::kMaxFragments &&
        !options.searchHistories) {
        return ExcursionSearch(model, start, options).Run();
    }
    return Search(model, start, options).Run();
}

}  // namespace rollover
