/*
 * Plays cubes at random in the simulated game and checks that undoing gives back the state from
 * before each move. An Episode is one play: a PuzzleSession follows the same moves by the rules
 * and tells which are possible, while CubeSimulation plays them as the game does. The two are not
 * compared with each other; the simulation is held against its own earlier outcomes, kept in a
 * stack. RunSoak goes round the cubes with a new seed for each play until the actions are spent,
 * and stops at the first divergence.
 */
#include "Tools/Soak.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Simulation/CubeSimulation.h"
#include "Tools/CubeTool.h"

namespace rollover {
namespace {

using engine::Int3;

// Actions in one play of a cube before everything is undone and a fresh play begins.
constexpr int kEpisodeActions = 60;
// Coarse frames play the same steps in fewer of them.
constexpr float kFrameTime = 0.05f;

// Shared by all plays of a soak. `actions` counts turns and is not the sum of the others: a turn
// whose roll would win adds to `actions` alone, and the undos that close a play add to `undos`
// alone.
struct Tally {
    long long actions = 0;
    long long rolls = 0;
    long long drags = 0;
    long long undos = 0;      // each checked against the state before its move
    long long takeBacks = 0;  // undos of slides that never end, made while sliding
    long long episodes = 0;
};

std::string Describe(const Int3& p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
}

// Two positions come out as "[(1,0,2) (1,1,2)]", none as "[]".
std::string Describe(const std::vector<Int3>& positions) {
    std::string text = "[";
    for (const Int3& p : positions) {
        text += (text.size() > 1 ? " " : "") + Describe(p);
    }
    return text + "]";
}

// Leaves out the latest direction and the untaken count, which Comparable blanks before a
// comparison.
std::string Describe(const CubeOutcome& o) {
    return "player " + (o.player ? Describe(*o.player) : std::string("none")) +
           (o.alive ? " alive" : " fallen") + ", history " + std::to_string(o.history) +
           ", taken " + Describe(o.taken) + ", vanished " + Describe(o.vanished) +
           ", movable tiles " + Describe(o.floating);
}

// One cube played at random, each move's state kept until its undo.
class Episode {
public:
    // The layout and the model are held by reference and must outlive the episode. One seed feeds
    // both the choice of moves and the simulation's own draws, so a single number stands for the
    // whole play.
    Episode(const CubeLayout& layout, const PuzzleModel& model, std::uint32_t seed)
        : layout_(layout),
          model_(model),
          session_(model),
          simulation_(layout, {kFrameTime, seed}),
          random_(seed) {
        for (const FieldLayout& field : layout.Fields()) {
            if (field.fragment == FragmentKind::Irreversible) {
                irreversible_.push_back(field.position);
            }
        }
        // Has to come after the loop: Comparable filters by irreversible_, which is only now
        // complete.
        start_ = Comparable(simulation_.Outcome());
    }

    // Plays up to `actions` actions, then undoes what is left; the first divergence found.
    std::optional<std::string> Run(int actions, Tally& tally) {
        for (int i = 0; i < actions && !ended_; ++i) {
            if (auto problem = Act(tally)) {
                return problem;
            }
            // A turn counts even when nothing moved, so a cube that offers few moves cannot hold
            // up the soak.
            ++tally.actions;
        }
        // These undos come on top of the budget. A win on the way ends the play early, and the
        // comparison with the start is then skipped.
        while (!ended_ && !before_.empty()) {
            if (auto problem = Undo(tally)) {
                return problem;
            }
        }
        if (!ended_ && Comparable(simulation_.Outcome()) != start_) {
            return Diverged("undoing everything", start_);
        }
        return std::nullopt;
    }

private:
    // What an undo must give back: the state, apart from the latest direction and the
    // irreversible fragments, which stay taken.
    CubeOutcome Comparable(CubeOutcome outcome) const {
        outcome.lastDirection = {};
        // If A was taken and a roll also takes the irreversible B, the undo leaves A and B. With B
        // dropped, both sides read A and match.
        std::erase_if(outcome.taken, [this](const Int3& p) {
            return std::find(irreversible_.begin(), irreversible_.end(), p) != irreversible_.end();
        });
        outcome.untaken = 0;
        return outcome;
    }

    // The log covers the whole play, and each entry brings its own leading space, as in "
    // roll(1,0,0) undo". `expected` must already have gone through Comparable, as the found state
    // does here.
    std::optional<std::string> Diverged(const std::string& what, const CubeOutcome& expected) {
        return layout_.Name() + ": " + what + " after" + log_ + "\n  expected " +
               Describe(expected) + "\n  found    " + Describe(Comparable(simulation_.Outcome()));
    }

    std::optional<std::string> Act(Tally& tally) {
        // Draws 0 to 9. With movable tiles and something to undo, 0 to 2 drag, 3 to 6 roll and 7
        // to 9 undo; where a drag or an undo is not possible, its share goes to rolls.
        const int choice = random_.Range(0, 10);
        const bool alive = session_.Current().alive;
        // A fallen player can only undo, whatever was drawn.
        if (!alive || (choice >= 7 && !before_.empty())) {
            return before_.empty() ? std::nullopt : Undo(tally);
        }
        if (choice < 3 && !model_.MovableTiles().empty()) {
            return Drag(tally);
        }
        return Roll(tally);
    }

    std::optional<std::string> Roll(Tally& tally) {
        const PuzzleState& state = session_.Current();
        const Int3 normal = layout_.Field(state.playerField).normal;
        Int3 shift;
        // A roll stays in the plane of the player's face, so the two directions along its normal
        // are drawn again.
        do {
            shift = PuzzleModel::Direction(random_.Range(0, 6));
        } while (shift == normal || shift == -normal);
        // The model is asked first, because the answer decides whether the session and the
        // simulation are to be moved at all.
        const RollResult result = model_.Apply(state, shift).result;
        if (result == RollResult::Won) {
            return std::nullopt;  // a win ends the cube; the soak keeps playing it
        }
        const CubeOutcome before = Comparable(simulation_.Outcome());
        if (result == RollResult::Endless) {
            // Slides for ever: the only way on is an undo while sliding.
            log_ += " roll" + Describe(shift) + "+undo";
            // The session is not told of this roll and nothing goes on before_, since the move is
            // taken back within the same turn. The wait lasts 1 to 79 steps of 0.05, up to 3.95,
            // so the undo comes at varying points of the slide.
            simulation_.input().RollMove(shift);
            simulation_.Wait(0.05f * static_cast<float>(random_.Range(1, 80)));
            simulation_.Undo();
            ++tally.takeBacks;
            if (Comparable(simulation_.Outcome()) != before) {
                return Diverged("taking back an endless slide", before);
            }
            return std::nullopt;
        }
        log_ += " roll" + Describe(shift);
        // Session and simulation must get the same roll, or later choices would rest on a state
        // the game is not in. A roll that ends in a fall is recorded like the others.
        session_.Roll(shift);
        simulation_.Roll(shift);
        before_.push_back(before);
        ++tally.rolls;
        return std::nullopt;
    }

    std::optional<std::string> Drag(Tally& tally) {
        const PuzzleState& state = session_.Current();
        const auto tiles = static_cast<int>(state.movableTiles.size());
        std::vector<int> path{
            state.movableTiles[static_cast<std::size_t>(random_.Range(0, tiles))]};
        const Int3 normal = layout_.Field(path.front()).normal;
        // Tries up to three steps. One that leads to no field or to a field with another normal is
        // dropped, not redrawn, so the path may be shorter, down to the tile's own field. It may
        // also double back on itself.
        for (int steps = random_.Range(0, 4); steps > 0; --steps) {
            const Int3 shift = PuzzleModel::Direction(random_.Range(0, 6));
            const FieldLayout* next = layout_.FieldAt(layout_.Field(path.back()).position + shift);
            if (next && next->normal == normal) {
                path.push_back(layout_.IndexAt(next->position));
            }
        }
        std::vector<Int3> positions;
        log_ += " drag";
        for (const int field : path) {
            positions.push_back(layout_.Field(field).position);
            log_ += Describe(positions.back());
        }
        const CubeOutcome before = Comparable(simulation_.Outcome());
        // The session takes the path as field indices, the simulation as positions.
        session_.Drag(path);
        try {
            simulation_.Drag(positions);
        } catch (const SimulationError&) {
            // Refused where the pointer could not follow; recorded or not, the history says.
        }
        // Only a drag that made the history longer can be undone. Pushing for any other would put
        // before_ one entry ahead, and the next undo would be compared with the wrong state.
        if (simulation_.Outcome().history > before.history) {
            before_.push_back(before);
        }
        ++tally.drags;
        return std::nullopt;
    }

    // Needs a non-empty before_, which both callers check. Session and simulation step back
    // together, so that the next move is chosen from the right state.
    std::optional<std::string> Undo(Tally& tally) {
        log_ += " undo";
        const CubeOutcome expected = before_.back();
        before_.pop_back();
        const UndoOutcome undone = session_.Undo();
        simulation_.Undo();
        ++tally.undos;
        if (Comparable(simulation_.Outcome()) != expected) {
            return Diverged("an undo", expected);
        }
        // An undo that leaves the finish tile can win, which ends the cube.
        ended_ = undone.won;
        return std::nullopt;
    }

    const CubeLayout& layout_;
    const PuzzleModel& model_;
    PuzzleSession session_;
    CubeSimulation simulation_;
    engine::Random random_;
    // Kept as positions because CubeOutcome lists the taken fragments that way.
    std::vector<Int3> irreversible_;
    CubeOutcome start_;
    std::vector<CubeOutcome> before_;  // the state before each move still on the history
    std::string log_;
    bool ended_ = false;
};

}  // namespace

int RunSoak(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    long long actions = 10000;
    std::uint32_t seed = 1;
    std::vector<std::string> files;
    cli::CommandLine line = CubeCommandLine("soak");
    line.Words("FILE", files, "the cube files");
    line.WholeNumber<long long>("--actions", actions, 1, std::numeric_limits<long long>::max(),
                                "a whole number above 0", "actions in all (default 10000)");
    line.Seed("--seed", seed, "seed of the random actions (default 1)");
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    if (files.empty()) {
        return line.Refuse("soak needs cube files", err);
    }

    std::vector<CubeLayout> layouts;
    // Every file is loaded before the first play, so one bad file ends the command with nothing
    // played.
    for (const std::string& file : files) {
        std::optional<CubeLayout> layout = LoadCube(file, err);
        if (!layout) {
            return kToolInvalid;
        }
        layouts.push_back(std::move(*layout));
    }
    // Model and layout share an index, by which the loop below pairs them. The layouts are all in
    // place by now; a vector that still grew could move them and break references to them.
    std::vector<PuzzleModel> models(layouts.begin(), layouts.end());

    const auto started = std::chrono::steady_clock::now();
    Tally tally;
    // Round the cubes, one play each, until the actions are spent; a short soak still plays
    // every cube.
    const long long share = std::clamp<long long>(actions / static_cast<long long>(layouts.size()),
                                                  10, kEpisodeActions);
    for (std::uint32_t round = 0; tally.actions < actions; ++round) {
        for (std::size_t c = 0; c < layouts.size() && tally.actions < actions; ++c) {
            // With seed 1, the third cube of the second round gets 7919 + 104729 + 2 = 112650.
            // Unsigned arithmetic lets large seeds wrap around. A divergence reports this number,
            // not the one given to --seed.
            const std::uint32_t episodeSeed =
                seed * 7919u + round * 104729u + static_cast<std::uint32_t>(c);
            // The share lies between 10 and 60: 200 actions on 5 cubes give 40 a play, while 10000
            // on 5 give 2000, cut to 60. The last play gets only what is left.
            const auto budget = static_cast<int>(std::min(share, actions - tally.actions));
            const long long before = tally.actions;
            Episode episode(layouts[c], models[c], episodeSeed);
            ++tally.episodes;
            if (const auto problem = episode.Run(budget, tally)) {
                err << "soak: divergence (seed " << episodeSeed << "): " << *problem << "\n";
                return kToolInvalid;
            }
            if (tally.actions == before) {
                ++tally.actions;  // a cube with nothing to do still uses up its turn
            }
        }
    }
    // Covers the plays but not the loading. The rate below divides by at least 1e-9, so a reading
    // of zero does no harm.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "soak: " << tally.actions << " actions (" << tally.rolls << " rolls, " << tally.drags
        << " drags, " << tally.undos << " undos checked, " << tally.takeBacks
        << " endless slides taken back) on " << layouts.size() << " cubes in " << tally.episodes
        << " plays, " << static_cast<long long>(seconds) << " s, "
        << static_cast<long long>(static_cast<double>(tally.actions) / std::max(seconds, 1e-9))
        << " actions/s: no divergence\n";
    return kToolOk;
}

}  // namespace rollover
