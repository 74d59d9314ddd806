#include "Tools/LiveStates.h"

#include <array>
#include <cstdint>
#include <vector>

#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/StateIndex.h"
#include "Puzzle/Model/Successors.h"

namespace rollover {
namespace {

// Sets of irreversible fragments as bit masks, and sets of such masks as 64-bit words: the
// excursion search takes on at most five of them, so a set of masks fits one word.
constexpr int kMaxKept = 6;
using MaskSet = std::uint64_t;

class Walk {
public:
    Walk(const PuzzleModel& model, std::size_t bound)
        : model_(model), bound_(bound), successors_(model) {
        model.IrreversibleFragments().ForEach([this](int field) { kept_.push_back(field); });
        Add(model.InitialState());
    }

    LiveStates Run() {
        LiveStates result;
        // More than the masks hold: the walk would leave some ways out, so it says so.
        result.bounded = kept_.size() > kMaxKept;
        // Forward moves first; then the states that going somewhere and undoing it all leads to,
        // which open further forward moves, until nothing new comes.
        for (bool grown = true; grown;) {
            result.bounded = !Expand() || result.bounded;
            grown = !kept_.empty() && !result.bounded && AddUndoneDetours();
        }
        Count(result);
        return result;
    }

private:
    struct Node {
        bool alive = true;
        bool winning = false;  // a move from it wins, or it stands on the finish with none left
        std::vector<std::int32_t> next;
    };

    std::int32_t Add(PuzzleState state) {
        const bool alive = state.alive;
        const bool home = alive && model_.CanWin(state) &&
                          model_.Layout().Field(state.playerField).tile == TileKind::Finish;
        const auto found = states_.Add(std::move(state));
        if (found.added) {
            nodes_.push_back({alive, home, {}});
        }
        return found.number;
    }

    // The fields of every roll from a living player's state, each step's and where it ends.
    void Meet(const PuzzleState& state) {
        met_.Insert(state.playerField);
        std::array<engine::Int3, 4> rolls;
        const std::size_t count = model_.OfferedRolls(state, rolls);
        for (std::size_t r = 0; r < count; ++r) {
            rolled_ = state;
            steps_.clear();
            model_.ApplyInPlace(rolled_, rolls[r], &steps_);
            met_.Insert(rolled_.playerField);
            for (const ModelStep& step : steps_) {
                if (const int field = model_.Layout().IndexAt(step.position); field >= 0) {
                    met_.Insert(field);
                }
            }
        }
    }

    int KeptMask(const PuzzleState& state) const {
        int mask = 0;
        for (std::size_t i = 0; i < kept_.size() && i < kMaxKept; ++i) {
            mask |= state.taken.Contains(kept_[i]) ? 1 << static_cast<int>(i) : 0;
        }
        return mask;
    }

    // False when the bound stopped it.
    bool Expand() {
        for (; expanded_ < nodes_.size(); ++expanded_) {
            if (nodes_.size() > bound_) {
                return false;
            }
            if (!nodes_[expanded_].alive) {
                continue;
            }
            const PuzzleState state = states_[expanded_];
            Meet(state);
            std::vector<std::int32_t> next;
            bool winning = nodes_[expanded_].winning;
            successors_.ForEach(state, [&](Successor<NoExtra>& move) {
                if (move.result == RollResult::Won) {
                    winning = true;
                } else {
                    next.push_back(Add(std::move(move.state)));
                }
            });
            nodes_[expanded_].winning = winning;
            nodes_[expanded_].next = std::move(next);
        }
        return true;
    }

    // Each state's sets of irreversible fragments that some way from it takes, to a fall or a
    // stop; then the states that undoing such a way leads back to. True when some are new.
    bool AddUndoneDetours() {
        const std::size_t count = nodes_.size();
        std::vector<MaskSet> reachable(count);
        std::vector<std::vector<std::int32_t>> into(count);
        std::vector<std::int32_t> queue;
        for (std::size_t s = 0; s < count; ++s) {
            reachable[s] = MaskSet{1} << KeptMask(states_[s]);
            queue.push_back(static_cast<std::int32_t>(s));
            for (const std::int32_t n : nodes_[s].next) {
                into[static_cast<std::size_t>(n)].push_back(static_cast<std::int32_t>(s));
            }
        }
        while (!queue.empty()) {
            const auto s = static_cast<std::size_t>(queue.back());
            queue.pop_back();
            for (const std::int32_t from : into[s]) {
                MaskSet& masks = reachable[static_cast<std::size_t>(from)];
                if ((masks | reachable[s]) != masks) {
                    masks |= reachable[s];
                    queue.push_back(from);
                }
            }
        }
        bool grown = false;
        for (std::size_t s = 0; s < count; ++s) {
            if (!nodes_[s].alive) {
                continue;
            }
            const int own = KeptMask(states_[s]);
            for (int mask = 0; mask < (1 << kMaxKept); ++mask) {
                if (mask == own || (reachable[s] >> mask & 1) == 0) {
                    continue;
                }
                PuzzleState back = states_[s];
                for (std::size_t i = 0; i < kept_.size() && i < kMaxKept; ++i) {
                    if ((mask >> static_cast<int>(i) & 1) != 0) {
                        back.taken.Insert(kept_[i]);
                    }
                }
                const std::size_t before = nodes_.size();
                const std::int32_t n = Add(std::move(back));
                grown = grown || nodes_.size() > before;
                nodes_[s].next.push_back(n);
            }
        }
        return grown;
    }

    void Count(LiveStates& result) const {
        const std::size_t count = expanded_;
        std::vector<std::vector<std::int32_t>> into(nodes_.size());
        std::vector<bool> canWin(nodes_.size(), false);
        std::vector<std::int32_t> queue;
        for (std::size_t s = 0; s < count; ++s) {
            for (const std::int32_t n : nodes_[s].next) {
                into[static_cast<std::size_t>(n)].push_back(static_cast<std::int32_t>(s));
            }
            if (nodes_[s].winning) {
                canWin[s] = true;
                queue.push_back(static_cast<std::int32_t>(s));
            }
        }
        for (std::size_t i = 0; i < queue.size(); ++i) {
            for (const std::int32_t from : into[static_cast<std::size_t>(queue[i])]) {
                if (!canWin[static_cast<std::size_t>(from)]) {
                    canWin[static_cast<std::size_t>(from)] = true;
                    queue.push_back(from);
                }
            }
        }
        search::StateIndex boards;
        for (std::size_t s = 0; s < count; ++s) {
            if (!nodes_[s].alive) {
                continue;
            }
            ++result.states;
            result.dead += canWin[s] ? 0 : 1;
            PuzzleState board = states_[s];
            board.taken = FieldSet{};
            boards.Add(std::move(board));
        }
        result.boardPositions = boards.Size();
        result.metFields = met_;
    }

    const PuzzleModel& model_;
    std::size_t bound_;
    Successors successors_;
    std::vector<int> kept_;  // fields of the irreversible fragments
    search::StateIndex states_;
    std::vector<Node> nodes_;
    std::size_t expanded_ = 0;
    FieldSet met_;
    PuzzleState rolled_;  // Meet's scratch, so that it does not allocate per state
    std::vector<ModelStep> steps_;
};

}  // namespace

LiveStates CountLiveStates(const PuzzleModel& model, std::size_t bound) {
    return Walk(model, bound).Run();
}

}  // namespace rollover
