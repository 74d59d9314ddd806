#include "Puzzle/Model/ExcursionSearch.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "Puzzle/Model/ChunkedVector.h"
#include "Puzzle/Model/PackedStateIndex.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/StatePacking.h"
#include "Puzzle/Model/Successors.h"

namespace rollover::search {

namespace {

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
// Before its first move never undone the chain may also undo moves made before the search
// (the undo chain), one move each, with excursions between those undos too.
class ExcursionSearch final : public SearchSlices {
public:
    ExcursionSearch(const PuzzleModel& model, std::vector<PuzzleState> undoChain,
                    const SolverOptions& options)
        : model_(model),
          start_(undoChain.at(0)),
          options_(options),
          packing_(model),
          states_(packing_.Words()),
          scratch_(kScratchKeys * packing_.Words()) {
        packing_.RequireFit(undoChain);
        model_.IrreversibleFragments().ForEach(
            [this](int field) { irreversible_.push_back(field); });
        full_ = (1u << irreversible_.size()) - 1;
        for (const PuzzleState& state : undoChain) {
            history_.push_back(Index(Reversible(state)));
        }
        for (std::size_t i = 0; i + 1 < undoChain.size(); ++i) {
            undoWins_.push_back(UndoCanWin(undoChain[i + 1], undoChain[i]));
        }
        firstEdge_.push_back(0);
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

    // What a roll explored leads to, before its state is looked up: its packed state is in the
    // search's scratch of its direction.
    struct Rolled {
        Edge edge;
        std::uint64_t hash = 0;
    };

    // What the chain asks of a state at every move into it, kept beside it so that the chain
    // does not unpack states.
    enum Trait : std::uint8_t {
        kAlive = 1,
        kNormalTaken = 2,  // every fragment but the irreversible ones taken
        kOnFinish = 4,     // standing on the finish tile
    };

    enum class Phase { Explore, PrepareExcursions, Excursions, PrepareChain, Chain, Release };

    // Steps of the chain that are no move never undone: the undo of a move made before the
    // search, and leaving the undo chain for the moves of the search's own (no move at all).
    static constexpr std::int32_t kHistoryUndo = -2;
    static constexpr std::int32_t kLeaveHistory = -3;

    // Cheap steps (a subset tried, an edge looked along, a table entry made) that cost about as
    // much as one move explored, as measured by the hint benchmark: a step of the chain writes
    // its tables, one of the excursions mostly reads.
    static constexpr std::size_t kExcursionStepsPerUnit = 30;
    static constexpr std::size_t kChainStepsPerUnit = 6;

    bool Continue(Budget& budget) override {
        if (phase_ == Phase::Explore) {
            if (!Explore(budget)) {
                return false;
            }
            if (states_.Size() > options_.maxStates) {
                result_.bounded = true;
                result_.statesExplored = states_.Size();
                phase_ = Phase::Release;
            } else {
                phase_ = Phase::PrepareExcursions;
            }
        }
        if (phase_ == Phase::PrepareExcursions) {
            if (!PrepareExcursions(budget)) {
                return false;
            }
            phase_ = Phase::Excursions;
        }
        if (phase_ == Phase::Excursions) {
            if (!Excursions(budget)) {
                return false;
            }
            phase_ = Phase::PrepareChain;
        }
        if (phase_ == Phase::PrepareChain) {
            if (!PrepareChain(budget)) {
                return false;
            }
            phase_ = Phase::Chain;
        }
        if (phase_ == Phase::Chain) {
            if (!Chain(budget)) {
                return false;
            }
            phase_ = Phase::Release;
        }
        return Release(budget);
    }

    // The answer is made: every table goes, a piece at a time.
    bool Release(Budget& budget) {
        constexpr std::size_t kPiece = std::size_t{1} << 20;
        const std::function<std::size_t()> pieces[] = {
            [&] { return states_.ReleaseSome(kPiece); },
            [&] { return traits_.ReleaseSome(kPiece); },
            [&] { return edges_.ReleaseSome(kPiece); },
            [&] { return firstEdge_.ReleaseSome(kPiece); },
            [&] { return ReleaseVector(excursion_); },
            [&] { return ReleaseVector(firstInto_); },
            [&] { return ReleaseVector(into_); },
            [&] { return ReleaseVector(fill_); },
            [&] { return ReleaseVector(buckets_); },
            [&] { return ReleaseVector(distance_); },
            [&] { return ReleaseVector(chainSteps_); },
            [&] { return ReleaseVector(paths_); },
            [&] { return ReleaseVector(chainBuckets_); },
        };
        return ReleaseInPieces(budget, pieces, releasing_);
    }

    // Runs step(i) for i from `cursor` up to `end`, each a cheap step, while the budget lasts;
    // true once all are done. Making a large table this way holds up no slice for long.
    template <typename Step>
    bool InPieces(Budget& budget, std::size_t end, Step&& step) {
        constexpr std::size_t kPiece = 64 * kExcursionStepsPerUnit;
        while (prepared_ < end) {
            if (budget.Spent()) {
                return false;
            }
            const std::size_t stop = std::min(end, prepared_ + kPiece);
            ChargeSteps(budget, stop - prepared_, kExcursionStepsPerUnit);
            for (; prepared_ < stop; ++prepared_) {
                step(prepared_);
            }
        }
        return true;
    }

    // Runs the steps in turn, each InPieces; true once all are done.
    bool Prepare(std::span<const std::function<bool()>> steps) {
        for (; preparing_ < steps.size(); ++preparing_, prepared_ = 0) {
            if (!steps[preparing_]()) {
                return false;
            }
        }
        preparing_ = 0;
        return true;
    }

    // Charges `steps` cheap steps, carrying what is less than a unit to the next charge.
    void ChargeSteps(Budget& budget, std::size_t steps, std::size_t stepsPerUnit) {
        pendingSteps_ += steps;
        budget.Charge(pendingSteps_ / stepsPerUnit);
        pendingSteps_ %= stepsPerUnit;
    }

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

    // The number of a state without irreversible fragments, added if new.
    std::int32_t Index(const PuzzleState& state) {
        const std::span<std::uint64_t> key = ScratchKey(kOtherKey);
        packing_.Pack(state, key);
        return Index(StatePacking::Hash(key), key, state);
    }
    // The same with the state packed and hashed.
    std::int32_t Index(std::uint64_t hash, std::span<const std::uint64_t> key,
                       const PuzzleState& state) {
        const FlatIndex::Found found = states_.Add(hash, key);
        if (found.added) {
            traits_.push_back(static_cast<std::uint8_t>(
                (state.alive ? kAlive : 0) | (NormalFragmentsTaken(state) ? kNormalTaken : 0) |
                (OnFinish(state) ? kOnFinish : 0)));
        }
        return found.number;
    }
    bool Has(std::size_t state, Trait trait) const { return (traits_[state] & trait) != 0; }

    // Scratch keys for packing: one per roll direction, then any other state's.
    static constexpr std::size_t kOtherKey = 6;
    static constexpr std::size_t kScratchKeys = 7;
    std::span<std::uint64_t> ScratchKey(std::size_t which) {
        return std::span(scratch_).subspan(which * packing_.Words(), packing_.Words());
    }

    // Whether undoing the move from `before` to `after`, made before the search, wins once
    // every irreversible fragment is taken. The undo of a drag wins nothing.
    bool UndoCanWin(PuzzleState before, PuzzleState after) const {
        if (before.movableTiles != after.movableTiles) {
            return false;
        }
        before.taken = before.taken | model_.IrreversibleFragments();
        after.taken = after.taken | model_.IrreversibleFragments();
        return model_.UndoRoll(before, after).won;
    }

    bool NormalFragmentsTaken(const PuzzleState& state) const {
        return ((model_.Fragments() - model_.IrreversibleFragments()) - state.taken).Empty();
    }

    bool OnFinish(const PuzzleState& state) const {
        const int tile = model_.ActiveTile(state, state.playerField);
        return state.alive && tile >= 0 && model_.Layout().Field(tile).tile == TileKind::Finish;
    }

    // Every state reachable without the irreversible fragments, with its moves; falls only
    // where they take one. False while there are states left to explore; it stops early once
    // the bound is passed.
    bool Explore(Budget& budget) {
        for (; explored_ < states_.Size(); ++explored_) {
            if (states_.Size() > options_.maxStates) {
                return true;
            }
            if (budget.Spent()) {
                return false;
            }
            packing_.Unpack(states_[explored_], exploredState_);
            const PuzzleState& state = exploredState_;
            // A roll's state is hashed with the others', so that their slots of the index
            // are fetched from memory side by side rather than one after the other.
            const Successors::Walk walk = successorsOf_.ForEach<Rolled>(
                state,
                [&](Successor<Rolled>& next) {
                    Edge& edge = next.extra.edge;
                    edge.collected = Irreversible(next.state);
                    if (next.result == RollResult::Fell && edge.collected == 0) {
                        return false;
                    }
                    edge.finish = OnFinish(next.state);
                    edge.direction = next.direction;
                    next.state = Reversible(std::move(next.state));
                    const std::span<std::uint64_t> key =
                        ScratchKey(static_cast<std::size_t>(next.direction));
                    packing_.Repack(state, states_[explored_], next.state, key);
                    next.extra.hash = StatePacking::Hash(key);
                    states_.Prefetch(next.extra.hash);
                    return true;
                },
                [&](Successor<Rolled>& next) {
                    Edge edge = next.extra.edge;
                    if (next.IsDrag()) {
                        edge.tile = next.tile;
                        edge.target = next.target;
                        const std::span<std::uint64_t> key = ScratchKey(kOtherKey);
                        packing_.Repack(state, states_[explored_], next.state, key);
                        edge.to = Index(StatePacking::Hash(key), key, next.state);
                    } else {
                        edge.to =
                            Index(next.extra.hash,
                                  ScratchKey(static_cast<std::size_t>(next.direction)), next.state);
                    }
                    edges_.push_back(edge);
                });
            firstEdge_.push_back(edges_.size());
            // A state costs what its moves do, each made and looked up.
            budget.Charge(std::max<std::size_t>(1, walk.made));
        }
        return true;
    }

    std::uint16_t& Cost(Mask set, std::size_t state) {
        return excursion_[static_cast<std::size_t>(set) * states_.Size() + state];
    }

    // excursion_[F][s]: the fewest edges of a tree of moves from s whose edges take every
    // fragment of F. Subsets come before their supersets in numeric order.
    bool PrepareExcursions(Budget& budget) {
        const std::size_t n = states_.Size();
        const std::size_t e = edges_.size();
        const std::function<bool()> steps[] = {
            [&] {
                excursion_.reserve(Masks() * n);  // allocated, not yet written
                return InPieces(budget, Masks() * n, [&](std::size_t i) {
                    excursion_.push_back(i < n ? 0 : kFar);  // the empty set costs nothing
                });
            },
            // The moves reversed, for spreading costs back to the states they are made from.
            [&] {
                firstInto_.reserve(n + 1);
                return InPieces(budget, n + 1, [&](std::size_t) { firstInto_.push_back(0); });
            },
            [&] {
                return InPieces(budget, e, [&](std::size_t i) {
                    ++firstInto_[static_cast<std::size_t>(edges_[i].to) + 1];
                });
            },
            [&] {
                return InPieces(budget, n,
                                [&](std::size_t s) { firstInto_[s + 1] += firstInto_[s]; });
            },
            [&] {
                into_.reserve(e);
                fill_.reserve(n);
                return InPieces(budget, std::max(n, e), [&](std::size_t i) {
                    if (i < e) {
                        into_.push_back(kNone);
                    }
                    if (i < n) {
                        fill_.push_back(firstInto_[i]);
                    }
                });
            },
            [&] {
                return InPieces(budget, n, [&](std::size_t s) {
                    for (std::size_t k = firstEdge_[s]; k < firstEdge_[s + 1]; ++k) {
                        into_[fill_[static_cast<std::size_t>(edges_[k].to)]++] =
                            static_cast<std::int32_t>(s);
                    }
                });
            },
        };
        if (!Prepare(steps)) {
            return false;
        }
        fill_ = {};
        excursionSet_ = 1;
        excursionState_ = 0;
        return true;
    }

    // Fills excursion_ a set at a time, each set's passes a state at a time; false while sets
    // are left.
    bool Excursions(Budget& budget) {
        const std::size_t n = states_.Size();
        for (; excursionSet_ <= full_; ++excursionSet_, excursionState_ = 0) {
            const Mask set = excursionSet_;
            if (excursionState_ == 0) {
                buckets_.clear();
            }
            for (; excursionState_ < n; ++excursionState_) {
                if (budget.Spent()) {
                    return false;
                }
                const std::size_t s = excursionState_;
                int best = kFar;
                std::size_t steps = firstEdge_[s + 1] - firstEdge_[s] + 1;
                for (Mask part = (set - 1) & set; part != 0; part = (part - 1) & set) {
                    best = std::min(best, Cost(part, s) + Cost(set & ~part, s));
                    ++steps;
                }
                for (std::size_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e) {
                    const Edge& edge = edges_[e];
                    if ((edge.collected & set) != 0) {
                        best = std::min(best, 1 + Cost(set & ~edge.collected,
                                                       static_cast<std::size_t>(edge.to)));
                    }
                }
                if (best < kFar) {
                    OfferExcursion(set, s, best);
                }
                ChargeSteps(budget, steps, kExcursionStepsPerUnit);
            }
            // Moves that take none of the set only lead to where the tree goes on.
            for (; spreadCost_ < buckets_.size(); ++spreadCost_, spreadIndex_ = 0) {
                const std::size_t cost = spreadCost_;
                for (; spreadIndex_ < buckets_[cost].size(); ++spreadIndex_) {
                    if (budget.Spent()) {
                        return false;
                    }
                    const auto s = static_cast<std::size_t>(buckets_[cost][spreadIndex_]);
                    if (Cost(set, s) != cost) {
                        ChargeSteps(budget, 1, kExcursionStepsPerUnit);
                        continue;
                    }
                    for (std::size_t k = firstInto_[s]; k < firstInto_[s + 1]; ++k) {
                        OfferExcursion(set, static_cast<std::size_t>(into_[k]),
                                       static_cast<int>(cost) + 1);
                    }
                    ChargeSteps(budget, 1 + firstInto_[s + 1] - firstInto_[s],
                                kExcursionStepsPerUnit);
                }
            }
            spreadCost_ = 0;
            spreadIndex_ = 0;
        }
        return true;
    }

    void OfferExcursion(Mask set, std::size_t s, int cost) {
        if (cost < Cost(set, s)) {
            Cost(set, s) = static_cast<std::uint16_t>(cost);
            if (buckets_.size() <= static_cast<std::size_t>(cost)) {
                buckets_.resize(static_cast<std::size_t>(cost) + 1);
            }
            buckets_[static_cast<std::size_t>(cost)].push_back(static_cast<std::int32_t>(s));
        }
    }

    // A node of the chain's search: a state and the irreversible fragments taken. After the
    // nodes of every state come those of the undo chain's positions, for the chain's start
    // while it is still undoing moves made before the search.
    std::size_t Node(std::size_t state, Mask taken) const { return state * Masks() + taken; }
    std::size_t HistoryNode(std::size_t position, Mask taken) const {
        return Node(states_.Size() + position, taken);
    }
    std::size_t Masks() const { return static_cast<std::size_t>(full_) + 1; }
    // The state of a node, for either kind.
    std::size_t StateOf(std::size_t node) const {
        const std::size_t state = node / Masks();
        return state < states_.Size() ? state
                                      : static_cast<std::size_t>(history_[state - states_.Size()]);
    }

    struct Step {
        std::int32_t from = kNone;  // node
        std::int32_t edge = kNone;  // the move never undone, or kNone for an excursion
        Mask excursion = 0;         // the fragments the excursion takes
    };

    bool PrepareChain(Budget& budget) {
        const std::size_t nodes = (states_.Size() + history_.size()) * Masks();
        const std::function<bool()> steps[] = {
            [&] {
                distance_.reserve(nodes);  // allocated, not yet written
                chainSteps_.reserve(nodes);
                paths_.reserve(options_.countOptimal ? nodes : 0);
                return InPieces(budget, nodes, [&](std::size_t) {
                    distance_.push_back(INT32_MAX);
                    chainSteps_.push_back(Step{});
                    if (options_.countOptimal) {
                        paths_.push_back(0);
                    }
                });
            },
        };
        if (!Prepare(steps)) {
            return false;
        }
        chainBuckets_.assign(1, {});
        chainStart_ = HistoryNode(0, Irreversible(start_));
        distance_[chainStart_] = 0;
        chainBuckets_[0].push_back(static_cast<std::int32_t>(chainStart_));
        if (options_.countOptimal) {
            paths_[chainStart_] = 1;
        }
        chainReached_ = 1;
        return true;
    }

    // The chain's shortest-path search, a node at a time; false while nodes are left that
    // could still lead to a cheaper win.
    bool Chain(Budget& budget) {
        for (; chainCost_ < chainBuckets_.size() && static_cast<int>(chainCost_) < winCost_;
             ++chainCost_, chainIndex_ = 0) {
            for (; chainIndex_ < chainBuckets_[chainCost_].size(); ++chainIndex_) {
                if (budget.Spent()) {
                    return false;
                }
                const auto node = static_cast<std::size_t>(chainBuckets_[chainCost_][chainIndex_]);
                if (static_cast<std::size_t>(distance_[node]) == chainCost_) {
                    ChargeSteps(budget, ExpandChain(node, static_cast<int>(chainCost_)),
                                kChainStepsPerUnit);
                }
            }
        }
        FinishChain();
        return true;
    }

    // Every move and excursion from a node of the chain at `cost`; returns the steps taken.
    std::size_t ExpandChain(std::size_t node, int cost) {
        if (node >= states_.Size() * Masks()) {
            return ExpandHistory(node, cost);
        }
        const std::size_t s = node / Masks();
        const Mask taken = static_cast<Mask>(node % Masks());
        if (!Has(s, kAlive)) {
            return 1;
        }
        std::size_t steps = 1;
        for (std::size_t e = firstEdge_[s]; e < firstEdge_[s + 1]; ++e, ++steps) {
            const Edge& edge = edges_[e];
            const auto to = static_cast<std::size_t>(edge.to);
            if (!Has(to, kAlive)) {
                continue;  // a fall is always undone: only excursions hold one
            }
            const Step step{static_cast<std::int32_t>(node), static_cast<std::int32_t>(e), 0};
            const Mask next = taken | edge.collected;
            if (edge.finish && next == full_ && Has(to, kNormalTaken)) {
                Won(cost + 1, step);
            } else {
                Reach(Node(to, next), cost + 1, step);
            }
        }
        return steps + ExpandExcursions(node, s, taken, cost,
                                        [this, s](Mask next) { return Node(s, next); });
    }

    // A position of the undo chain: undo one more move made before the search, go on with
    // moves of the search's own from here, or make an excursion and stay.
    std::size_t ExpandHistory(std::size_t node, int cost) {
        const std::size_t position = node / Masks() - states_.Size();
        const Mask taken = static_cast<Mask>(node % Masks());
        const std::size_t s = StateOf(node);
        const auto from = static_cast<std::int32_t>(node);
        Reach(Node(s, taken), cost, Step{from, kLeaveHistory, 0});
        // At the chain's end the state's own node makes the same excursions.
        if (position >= undoWins_.size()) {
            return 1;
        }
        const Step undo{from, kHistoryUndo, 0};
        if (taken == full_ && undoWins_[position]) {
            Won(cost + 1, undo);
        } else {
            Reach(HistoryNode(position + 1, taken), cost + 1, undo);
        }
        if (!Has(s, kAlive)) {
            return 2;
        }
        return 2 + ExpandExcursions(node, s, taken, cost, [this, position](Mask next) {
                   return HistoryNode(position, next);
               });
    }

    // The excursions from `node` (of state s, `taken` held) to the node `there(taken)` names;
    // returns the steps taken.
    template <typename There>
    std::size_t ExpandExcursions(std::size_t node, std::size_t s, Mask taken, int cost,
                                 There there) {
        const bool wins = Has(s, kOnFinish) && Has(s, kNormalTaken);
        std::size_t steps = 0;
        const Mask missing = full_ & ~taken;
        for (Mask set = missing; set != 0; set = (set - 1) & missing, ++steps) {
            const std::uint16_t edges = Cost(set, s);
            if (edges == kFar) {
                continue;
            }
            const Step step{static_cast<std::int32_t>(node), kNone, set};
            const int total = cost + 2 * edges;
            // Back on the finish tile with everything taken: the last undo wins.
            if (wins && (taken | set) == full_ && HasRollFirst(s, set)) {
                Won(total, step);
            } else {
                Reach(there(taken | set), total, step);
            }
        }
        return steps;
    }

    void Reach(std::size_t node, int cost, const Step& step) {
        const std::uint64_t via =
            options_.countOptimal ? paths_[static_cast<std::size_t>(step.from)] : 0;
        if (cost < distance_[node]) {
            chainReached_ += distance_[node] == INT32_MAX ? 1 : 0;
            distance_[node] = cost;
            chainSteps_[node] = step;
            if (options_.countOptimal) {
                paths_[node] = via;
            }
            if (chainBuckets_.size() <= static_cast<std::size_t>(cost)) {
                chainBuckets_.resize(static_cast<std::size_t>(cost) + 1);
            }
            chainBuckets_[static_cast<std::size_t>(cost)].push_back(
                static_cast<std::int32_t>(node));
        } else if (cost == distance_[node] && options_.countOptimal) {
            paths_[node] = SaturatingAdd(paths_[node], via);
        }
    }

    void Won(int cost, const Step& step) {
        if (cost < winCost_) {
            winCost_ = cost;
            win_ = step;
            result_.statesExplored = chainReached_;
            result_.optimalSolutions = 0;
        }
        if (cost == winCost_ && options_.countOptimal) {
            result_.optimalSolutions = SaturatingAdd(result_.optimalSolutions,
                                                     paths_[static_cast<std::size_t>(step.from)]);
        }
    }

    // The moves of the cheapest win, found back along the steps from it.
    void FinishChain() {
        if (winCost_ == INT32_MAX) {
            result_.statesExplored = chainReached_;
            return;
        }
        std::vector<SolverMove> moves;
        for (Step step = win_;;) {
            std::vector<SolverMove> part;
            const std::size_t s = StateOf(static_cast<std::size_t>(step.from));
            if (step.edge == kHistoryUndo) {
                part.push_back(SolverMove{SolverMove::Kind::Undo, {}, {}});
            } else if (step.edge >= 0) {
                part.push_back(MoveOf(s, edges_[static_cast<std::size_t>(step.edge)]));
            } else if (step.edge == kNone) {
                Excursion(s, step.excursion, part, true);
            }
            moves.insert(moves.begin(), part.begin(), part.end());
            if (static_cast<std::size_t>(step.from) == chainStart_) {
                break;
            }
            step = chainSteps_[static_cast<std::size_t>(step.from)];
        }
        result_.solved = true;
        result_.par = winCost_;
        result_.moves = std::move(moves);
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
        const PuzzleState state = packing_.Unpacked(states_[s]);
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
    // The undo chain's states, by index, and whether undoing the move from each to the next
    // can win.
    std::vector<std::int32_t> history_;
    std::vector<bool> undoWins_;
    Mask full_ = 0;
    StatePacking packing_;
    PackedStateIndex states_;             // without irreversible fragments; the start first
    ChunkedVector<std::uint8_t> traits_;  // of states_, by number: its Traits
    std::vector<std::uint64_t> scratch_;
    ChunkedVector<Edge> edges_;  // grouped by the state they leave
    ChunkedVector<std::size_t> firstEdge_;
    std::vector<std::uint16_t> excursion_;
    Phase phase_ = Phase::Explore;
    std::size_t pendingSteps_ = 0;  // cheap steps not yet charged, less than a unit
    // Making a phase's tables: the step under way and how far it has come.
    std::size_t preparing_ = 0;
    std::size_t prepared_ = 0;
    std::size_t releasing_ = 0;  // the piece being given back, once the answer is made
    // Exploring: the next state to explore, and the moves out of each.
    std::size_t explored_ = 0;
    Successors successorsOf_{model_};
    PuzzleState exploredState_;
    // The excursions: the moves reversed, the set being filled, the state its first pass is at,
    // and the states by cost, for the second.
    std::vector<std::size_t> firstInto_;
    std::vector<std::int32_t> into_;
    std::vector<std::size_t> fill_;  // while into_ is made: where each state's next goes
    Mask excursionSet_ = 1;
    std::size_t excursionState_ = 0;
    // The second pass: the cost whose bucket it is at and where in that bucket.
    std::size_t spreadCost_ = 0;
    std::size_t spreadIndex_ = 0;
    std::vector<std::vector<std::int32_t>> buckets_;
    // The chain: per node the cheapest cost found, the step there and (when counting) the
    // cheapest ways there; the nodes by cost, and where the walk over them is.
    std::vector<std::int32_t> distance_;
    std::vector<Step> chainSteps_;
    std::vector<std::uint64_t> paths_;
    std::vector<std::vector<std::int32_t>> chainBuckets_;
    std::size_t chainStart_ = 0;
    std::size_t chainReached_ = 0;
    std::size_t chainCost_ = 0;
    std::size_t chainIndex_ = 0;
    int winCost_ = INT32_MAX;
    Step win_;
};

}  // namespace

std::unique_ptr<SearchSlices> Excursions(const PuzzleModel& model,
                                         std::vector<PuzzleState> undoChain,
                                         const SolverOptions& options) {
    return std::make_unique<ExcursionSearch>(model, std::move(undoChain), options);
}

}  // namespace rollover::search
