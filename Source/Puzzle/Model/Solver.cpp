#include "Puzzle/Model/Solver.h"

#include <algorithm>
#include <unordered_map>

#include "Puzzle/Model/PuzzleModel.h"

namespace rollover {

std::string SolverMove::ToString() const {
    if (kind == Kind::Undo) {
        return "undo";
    }
    return "roll " + std::to_string(shift.x) + " " + std::to_string(shift.y) + " " +
           std::to_string(shift.z);
}

namespace {

constexpr std::int32_t kNone = -1;

// A search state is the puzzle state plus, where undo can matter, the stack of states it would
// return to. The stack below a node is named by the node it was rolled from: equal stacks are
// equal nodes, since nodes are unique.
struct NodeKey {
    PuzzleState state;
    std::int32_t below = kNone;

    friend bool operator==(const NodeKey&, const NodeKey&) = default;
};

struct NodeKeyHash {
    std::size_t operator()(const NodeKey& key) const noexcept {
        return std::hash<PuzzleState>{}(key.state) * 0x9E3779B97F4A7C15ull +
               static_cast<std::size_t>(key.below);
    }
};

struct Node {
    NodeKey key;
    std::int32_t parent = kNone;  // the node the move was made from
    SolverMove move;
};

class Search {
public:
    Search(const CubeLayout& layout, const SolverOptions& options)
        : model_(layout),
          options_(options),
          undoMatters_(!model_.IrreversibleFragments().Empty()) {}

    SolverResult Run() {
        Add({model_.InitialState(), kNone}, kNone, {});
        for (size_t next = 0; next < nodes_.size(); ++next) {
            if (const std::int32_t goal = Expand(static_cast<std::int32_t>(next)); goal != kNone) {
                return Solution(goal);
            }
            if (result_.bounded) {
                break;
            }
        }
        result_.statesExplored = seen_.size();
        return result_;
    }

private:
    // Returns a winning node reached from `index`, or kNone.
    std::int32_t Expand(std::int32_t index) {
        // Copies: Add may grow nodes_.
        const NodeKey key = nodes_[static_cast<size_t>(index)].key;
        for (const engine::Int3& shift : model_.OfferedRolls(key.state)) {
            PuzzleState next = key.state;
            const RollResult result = model_.ApplyInPlace(next, shift);
            if (result == RollResult::Endless) {
                continue;  // the player never stops; nothing can follow
            }
            if (result == RollResult::Fell && !undoMatters_) {
                continue;  // only an undo leads on, and it leads back here
            }
            const SolverMove move{SolverMove::Kind::Roll, shift};
            const std::int32_t child =
                Add({std::move(next), undoMatters_ ? index : kNone}, index, move);
            if (result == RollResult::Won) {
                return child == kNone ? ForcedNode(index, move) : child;
            }
        }
        if (key.below != kNone) {
            const NodeKey below = nodes_[static_cast<size_t>(key.below)].key;
            UndoOutcome undone = model_.UndoRoll(below.state, key.state);
            const SolverMove move{SolverMove::Kind::Undo, {}};
            const std::int32_t child = Add({std::move(undone.state), below.below}, index, move);
            if (undone.won) {
                return child == kNone ? ForcedNode(index, move) : child;
            }
        }
        return kNone;
    }

    // Adds a node unless it is known; returns its index, or kNone when it was known or the bound
    // is reached.
    std::int32_t Add(NodeKey key, std::int32_t parent, const SolverMove& move) {
        if (seen_.contains(key)) {
            return kNone;
        }
        if (nodes_.size() >= options_.maxStates) {
            result_.bounded = true;
            return kNone;
        }
        const auto index = static_cast<std::int32_t>(nodes_.size());
        seen_.emplace(key, index);
        nodes_.push_back({std::move(key), parent, move});
        return index;
    }

    // A win whose state was already known from a move that did not win (a winning state is never
    // expanded, so it cannot have been reached by a win before): record it as a node of its own.
    std::int32_t ForcedNode(std::int32_t parent, const SolverMove& move) {
        const auto index = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back({{}, parent, move});
        return index;
    }

    SolverResult Solution(std::int32_t goal) {
        result_.solved = true;
        result_.bounded = false;
        for (std::int32_t n = goal; nodes_[static_cast<size_t>(n)].parent != kNone;
             n = nodes_[static_cast<size_t>(n)].parent) {
            result_.moves.push_back(nodes_[static_cast<size_t>(n)].move);
        }
        std::reverse(result_.moves.begin(), result_.moves.end());
        result_.par = static_cast<int>(result_.moves.size());
        result_.statesExplored = seen_.size();
        return result_;
    }

    PuzzleModel model_;
    SolverOptions options_;
    bool undoMatters_;
    std::vector<Node> nodes_;
    std::unordered_map<NodeKey, std::int32_t, NodeKeyHash> seen_;
    SolverResult result_;
};

}  // namespace

SolverResult Solve(const CubeLayout& layout, const SolverOptions& options) {
    return Search(layout, options).Run();
}

}  // namespace rollover
