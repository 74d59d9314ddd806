#include "Puzzle/Model/BreadthFirstSearch.h"

#include <algorithm>
#include <functional>

#include "Puzzle/Model/ChunkedVector.h"
#include "Puzzle/Model/FlatIndex.h"
#include "Puzzle/Model/PackedStates.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/StatePacking.h"
#include "Puzzle/Model/Successors.h"

namespace rollover::search {

namespace {

// The move that led to a node, small: a drag's way is found again only for the answer.
struct NodeMove {
    static NodeMove Roll(std::int16_t direction) {
        return {static_cast<std::uint8_t>(SolverMove::Kind::Roll), direction, -1};
    }
    static NodeMove Undo() { return {static_cast<std::uint8_t>(SolverMove::Kind::Undo), -1, -1}; }
    static NodeMove Drag(std::int16_t tile, std::int16_t target) {
        return {static_cast<std::uint8_t>(SolverMove::Kind::Drag), tile, target};
    }

    SolverMove::Kind Kind() const { return static_cast<SolverMove::Kind>(kind); }

    std::uint8_t kind = 0;     // SolverMove::Kind
    std::int16_t way = -1;     // rolls: PuzzleModel::Direction index; drags: slot of the tile
    std::int16_t target = -1;  // drags: the field the tile is dropped on
};

// A search node is a puzzle state plus, where undo can matter, the stack of states an undo
// returns to. That stack is named by the node the latest move still on it was made from (whose
// own stack lies below it): nodes are unique, so equal names mean equal stacks. The state is
// kept packed beside the node, the node small: a search holds millions.
struct Node {
    std::int32_t below = kNone;
    std::int32_t parent = kNone;  // the node the move was made from
    std::int32_t depth = 0;       // moves from the start
    // While nothing of the search's own is on the stack: the position in the undo chain, from
    // which undo takes back a move made before the search. kNone at its end and elsewhere.
    std::int32_t history = kNone;
    NodeMove move;
    // The move an undo here takes back is a drag, whose undo only puts the tile back and so
    // never wins. Follows from the state and `below`: a drag moves a tile, a roll none.
    bool dragOnTop = false;
};
static_assert(sizeof(Node) <= 24);

// Undo leads to a state not known before only when it keeps an irreversible fragment, or when
// it wins: playing a roll back onto the finish tile with nothing left to take. Short of a win
// by the roll itself that happens only when the player starts on a finish tile of a cube
// without fragments.
bool UndoMatters(const PuzzleModel& model, const PuzzleState& start) {
    return !model.IrreversibleFragments().Empty() || model.UndoRoll(start, start).won;
}

using Key = std::span<const std::uint64_t>;

std::uint64_t HashOf(Key key, std::int32_t below, std::int32_t history) {
    return StatePacking::Hash(key, static_cast<std::uint64_t>(static_cast<std::uint32_t>(below))
                                           << 32 |
                                       static_cast<std::uint32_t>(history));
}

// What a roll explored leads to, before it is looked up: its packed state, in the search's
// scratch of its direction, and that state's node's hash.
struct Rolled {
    std::uint64_t hash = 0;
};

class Search final : public SearchSlices {
public:
    Search(const PuzzleModel& model, std::vector<PuzzleState> undoChain,
           const SolverOptions& options)
        : model_(model),
          chain_(std::move(undoChain)),
          options_(options),
          undoMatters_(UndoMatters(model_, chain_.at(0))),
          stacked_(undoMatters_ || chain_.size() > 1),
          packing_(model),
          words_(packing_.Words()),
          keys_(words_),
          scratch_(kScratchKeys * words_) {
        packing_.RequireFit(chain_);
        for (const PuzzleState& state : chain_) {
            packing_.Pack(state, ScratchKey(kChainKey));
            chainKeys_.Add(ScratchKey(kChainKey));
        }
        Add(chainKeys_[0], kNone, kNone, {}, false, HistoryAt(0));
    }

private:
    bool Continue(Budget& budget) override {
        while (!answered_ && !Finished()) {
            if (budget.Spent()) {
                return false;
            }
            // A node costs what its successors do, each made and looked up.
            const std::size_t made = successors_;
            Expand(static_cast<std::int32_t>(next_++));
            budget.Charge(std::max<std::size_t>(1, successors_ - made));
        }
        if (!answered_) {
            if (goal_ != kNone) {
                Solution(goal_);
            } else {
                result_.statesExplored = nodes_.size();
            }
            answered_ = true;
        }
        // The answer is made: the nodes go, a piece at a time.
        constexpr std::size_t kPiece = std::size_t{1} << 20;
        const std::function<std::size_t()> pieces[] = {
            [&] { return index_.ReleaseSome(kPiece); }, [&] { return nodes_.ReleaseSome(kPiece); },
            [&] { return keys_.ReleaseSome(kPiece); },  [&] { return paths_.ReleaseSome(kPiece); },
            [&] { return ReleaseVector(wins_); },
        };
        return ReleaseInPieces(budget, pieces, releasing_);
    }

    // Every state expanded, the bound reached, or a win found (with the layer before it
    // complete, when the winning sequences are counted).
    bool Finished() const {
        if (next_ >= nodes_.size() || result_.bounded) {
            return true;
        }
        return goal_ != kNone &&
               (!options_.countOptimal || nodes_[next_].depth >= NodeAt(goal_).depth);
    }

    // A winning move from `index` to `child` (kNone when its state was known).
    void NoteWin(std::int32_t index, std::int32_t child, const NodeMove& move) {
        if (options_.countOptimal) {
            result_.optimalSolutions =
                SaturatingAdd(result_.optimalSolutions, paths_[static_cast<size_t>(index)]);
        }
        if (goal_ == kNone) {
            goal_ = child == kNone ? WinNode(index, move) : child;
            result_.statesExplored = nodes_.size();
        }
    }

    // Every move from `index`; notes the wins among them. Stops at the first win unless the
    // winning sequences are being counted.
    void Expand(std::int32_t index) {
        packing_.Unpack(keys_[static_cast<size_t>(index)], expanded_);
        const PuzzleState& state = expanded_;
        const std::int32_t below = nodes_[static_cast<size_t>(index)].below;

        const std::int32_t stack = undoMatters_ ? index : kNone;
        // A roll's hash is made with the others', so that their slots of the index are
        // fetched from memory side by side rather than one after the other.
        const Successors::Walk walk = successorsOf_.ForEach<Rolled>(
            state,
            [&](Successor<Rolled>& next) {
                if (next.result == RollResult::Fell && !Collected(state, next.state) &&
                    !(undoMatters_ && model_.UndoRoll(state, next.state).won)) {
                    return false;  // only an undo leads on, and it leads back here unchanged
                }
                const std::span<std::uint64_t> key =
                    ScratchKey(static_cast<std::size_t>(next.direction));
                packing_.Repack(state, keys_[static_cast<size_t>(index)], next.state, key);
                next.extra.hash = HashOf(key, stack, kNone);
                index_.Prefetch(next.extra.hash);
                return true;
            },
            [&](Successor<Rolled>& next) {
                // No drag wins.
                if (next.IsDrag()) {
                    const std::span<std::uint64_t> key = ScratchKey(kDragKey);
                    packing_.Repack(state, keys_[static_cast<size_t>(index)], next.state, key);
                    Add(key, stack, index, NodeMove::Drag(next.tile, next.target), true);
                    return true;
                }
                const NodeMove move = NodeMove::Roll(next.direction);
                const std::int32_t child =
                    AddHashed(next.extra.hash, ScratchKey(static_cast<std::size_t>(next.direction)),
                              stack, index, move);
                if (next.result == RollResult::Won) {
                    NoteWin(index, child, move);
                    return options_.countOptimal;
                }
                return true;
            });
        successors_ += walk.made;
        if (walk.stopped) {
            return;
        }
        // Right after a drag its undo only leads back to where it was made from.
        if (below != kNone &&
            nodes_[static_cast<size_t>(index)].move.Kind() != SolverMove::Kind::Drag) {
            const Node& from = nodes_[static_cast<size_t>(below)];
            packing_.Unpack(keys_[static_cast<size_t>(below)], undoneTo_);
            // Undoing a drag keeps everything but the tile's place, just as undoing a roll
            // keeps only the irreversible fragments: the same state comes out of both.
            UndoOutcome undone = model_.UndoRoll(undoneTo_, state);
            undone.won = undone.won && !nodes_[static_cast<size_t>(index)].dragOnTop;
            ++successors_;
            const std::int32_t stack = from.below;
            const bool dragOnTop = from.dragOnTop;
            const std::int32_t history = from.history;
            const std::span<std::uint64_t> key = ScratchKey(kDragKey);
            packing_.Pack(undone.state, key);
            const std::int32_t child = Add(key, stack, index, NodeMove::Undo(), dragOnTop, history);
            if (undone.won) {
                NoteWin(index, child, NodeMove::Undo());
            }
        }
        ExpandHistoryUndo(index, state);
    }

    // The undo of a move made before the search, from a node of the undo chain. Undoing a drag
    // wins nothing; a drag is what moves a tile.
    void ExpandHistoryUndo(std::int32_t index, const PuzzleState& state) {
        const std::int32_t position = nodes_[static_cast<size_t>(index)].history;
        if (position == kNone) {
            return;
        }
        const PuzzleState& before = chain_[static_cast<size_t>(position) + 1];
        const bool won =
            before.movableTiles == state.movableTiles && model_.UndoRoll(before, state).won;
        ++successors_;
        const std::int32_t child = Add(chainKeys_[static_cast<size_t>(position) + 1], kNone, index,
                                       NodeMove::Undo(), false, HistoryAt(position + 1));
        if (won) {
            NoteWin(index, child, NodeMove::Undo());
        }
    }

    // A node's place in the undo chain: none at its end, where no undo is left.
    std::int32_t HistoryAt(std::int32_t position) const {
        return static_cast<size_t>(position) + 1 < chain_.size() ? position : kNone;
    }

    // Whether the roll from `before` to `after` took an irreversible fragment, the one thing
    // that outlasts its undo.
    bool Collected(const PuzzleState& before, const PuzzleState& after) const {
        const FieldSet& irreversible = model_.IrreversibleFragments();
        return (after.taken & irreversible) != (before.taken & irreversible);
    }

    // Adds a node unless it is known or the bound is reached; returns its index or kNone.
    std::int32_t Add(Key key, std::int32_t below, std::int32_t parent, const NodeMove& move,
                     bool dragOnTop = false, std::int32_t history = kNone) {
        return AddHashed(HashOf(key, below, history), key, below, parent, move, dragOnTop, history);
    }

    // Add with the node's HashOf.
    std::int32_t AddHashed(std::uint64_t hash, Key key, std::int32_t below, std::int32_t parent,
                           const NodeMove& move, bool dragOnTop = false,
                           std::int32_t history = kNone) {
        const std::int32_t depth =
            parent == kNone ? 0 : nodes_[static_cast<size_t>(parent)].depth + 1;
        const FlatIndex::Found found = index_.FindOrAdd(
            hash,
            [&](std::int32_t index) {
                if (!keys_.Equal(static_cast<size_t>(index), key)) {
                    return false;
                }
                // Without undos every node's stack is empty: its state alone tells it.
                const Node& known = nodes_[static_cast<size_t>(index)];
                return !stacked_ || (known.below == below && known.history == history);
            },
            [&] {
                if (nodes_.size() >= options_.maxStates) {
                    result_.bounded = true;
                    return kNone;
                }
                nodes_.push_back({below, parent, depth, history, move, dragOnTop});
                keys_.Add(key);
                if (options_.countOptimal) {
                    paths_.push_back(PathsTo(parent));
                }
                return static_cast<std::int32_t>(nodes_.size() - 1);
            });
        if (found.added) {
            return found.number;
        }
        if (found.number != kNone && options_.countOptimal &&
            nodes_[static_cast<size_t>(found.number)].depth == depth) {
            std::uint64_t& paths = paths_[static_cast<size_t>(found.number)];
            paths = SaturatingAdd(paths, PathsTo(parent));
        }
        return kNone;
    }

    // The distinct shortest move sequences that reach a node from `parent` (when counted).
    std::uint64_t PathsTo(std::int32_t parent) const {
        return parent == kNone ? 1 : paths_[static_cast<size_t>(parent)];
    }

    // A win into a state already known from a move that did not win (a state the player
    // starts in, say): the win gets a node of its own, outside the table.
    std::int32_t WinNode(std::int32_t parent, const NodeMove& move) {
        wins_.push_back(
            {kNone, parent, nodes_[static_cast<size_t>(parent)].depth + 1, kNone, move, false});
        return -2 - static_cast<std::int32_t>(wins_.size() - 1);
    }

    const Node& NodeAt(std::int32_t index) const {
        return index >= 0 ? nodes_[static_cast<size_t>(index)]
                          : wins_[static_cast<size_t>(-2 - index)];
    }

    void Solution(std::int32_t goal) {
        result_.solved = true;
        result_.bounded = false;
        for (std::int32_t n = goal; NodeAt(n).parent != kNone; n = NodeAt(n).parent) {
            result_.moves.push_back(ToSolverMove(NodeAt(n).move, NodeAt(n).parent));
        }
        std::reverse(result_.moves.begin(), result_.moves.end());
        result_.par = static_cast<int>(result_.moves.size());
    }

    // The move from the node `from` (always one of the table's).
    SolverMove ToSolverMove(const NodeMove& move, std::int32_t from) const {
        SolverMove made{move.Kind(), {}, {}};
        if (move.Kind() == SolverMove::Kind::Roll) {
            made.shift = PuzzleModel::Direction(move.way);
        } else if (move.Kind() == SolverMove::Kind::Drag) {
            const PuzzleState state = packing_.Unpacked(keys_[static_cast<size_t>(from)]);
            const int start = state.movableTiles.at(static_cast<size_t>(move.way));
            for (const int field : model_.DragPath(state, start, move.target)) {
                made.path.push_back(model_.Layout().Field(field).position);
            }
        }
        return made;
    }

    // Scratch keys for packing successors: one per roll direction, then a drag's or an undo's,
    // then the undo chain's while it is packed.
    static constexpr std::size_t kDragKey = 6;
    static constexpr std::size_t kChainKey = 7;
    static constexpr std::size_t kScratchKeys = 8;
    std::span<std::uint64_t> ScratchKey(std::size_t which) {
        return std::span(scratch_).subspan(which * words_, words_);
    }

    const PuzzleModel& model_;
    std::vector<PuzzleState> chain_;  // the start, then the states undos before it lead to
    SolverOptions options_;
    bool undoMatters_;
    bool stacked_;  // nodes may differ by their stacks: undoMatters_ or an undo chain
    StatePacking packing_;
    std::size_t words_;  // of a packed state
    PackedStates chainKeys_{words_};
    ChunkedVector<Node> nodes_;
    PackedStates keys_;  // of nodes_, by number
    // Of nodes_, by number: distinct shortest move sequences to each (counted only when asked).
    ChunkedVector<std::uint64_t> paths_;
    FlatIndex index_;  // over nodes_
    std::vector<std::uint64_t> scratch_;
    PuzzleState expanded_;  // the state of the node being expanded
    PuzzleState undoneTo_;  // the state its undo leads back to
    std::vector<Node> wins_;
    std::size_t next_ = 0;  // the next node to expand
    bool answered_ = false;
    std::size_t releasing_ = 0;   // the piece being given back, once answered
    std::size_t successors_ = 0;  // made so far, each looked up: the work a slice is charged
    std::int32_t goal_ = kNone;   // the first winning node found
    Successors successorsOf_{model_};
};

}  // namespace

std::unique_ptr<SearchSlices> BreadthFirst(const PuzzleModel& model,
                                           std::vector<PuzzleState> undoChain,
                                           const SolverOptions& options) {
    return std::make_unique<Search>(model, std::move(undoChain), options);
}

}  // namespace rollover::search
