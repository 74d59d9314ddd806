#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Puzzle/Model/Hint.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

// Random offered rolls from the start, falls among them, as the undo chain a hint is asked on:
// the state now first.
std::vector<PuzzleState> RandomChain(const PuzzleModel& model, int rolls, engine::Random& random) {
    // Grows oldest first, so back() is the state to roll from next.
    std::vector<PuzzleState> chain = {model.InitialState()};
    for (int roll = 0; roll < rolls; ++roll) {
        const std::vector<engine::Int3> offered = model.OfferedRolls(chain.back());
        if (offered.empty()) {
            break;
        }
        const RollOutcome outcome = model.Apply(
            chain.back(),
            offered[static_cast<std::size_t>(random.Range(0, static_cast<int>(offered.size())))]);
        // These outcomes end the play and add no state, so a chain may hold fewer than rolls + 1
        // states. A fall is added like any other roll.
        if (outcome.result == RollResult::Invalid || outcome.result == RollResult::Endless) {
            break;
        }
        chain.push_back(outcome.state);
    }
    // Reversed, so that the current state comes first and the initial state last.
    return {chain.rbegin(), chain.rend()};
}

void ExpectSameHint(const Hint& sliced, const Hint& whole) {
    EXPECT_EQ(sliced.move, whole.move);
    EXPECT_EQ(sliced.par, whole.par);
    EXPECT_EQ(sliced.undos, whole.undos);
    EXPECT_EQ(sliced.bounded, whole.bounded);
}

// Hints searched a few units at a time, over dead states (falls that lost an irreversible
// fragment) and live ones, say what one search does.
TEST(HintSearch, InSlicesGivesTheHintOfOneSearch) {
    engine::Random random(11);
    int deadEnds = 0;
    for (const char* fixture : {"hole-irreversible.cube", "irreversible-excursions.cube",
                                "drag-fragment.cube", "vanish-reenter.cube"}) {
        SCOPED_TRACE(fixture);
        const CubeLayout layout = testing::LoadFixture(fixture);
        const PuzzleModel model(layout);
        for (int play = 0; play < 6; ++play) {
            const std::vector<PuzzleState> chain = RandomChain(model, 1 + play, random);
            const Hint whole = FindHint(model, chain);
            deadEnds += chain.front().alive ? 0 : 1;
            HintSearch search(model, chain);
            EXPECT_THROW((void)search.Result(), std::logic_error);
            std::size_t slices = 1;
            for (; !search.Advance(5); ++slices) {
                ASSERT_LT(slices, 1'000'000u);
            }
            ExpectSameHint(search.Result(), whole);
            if (!chain.front().alive) {
                ASSERT_TRUE(whole.move.has_value());
                EXPECT_EQ(whole.move->kind, SolverMove::Kind::Undo) << "a fall is undone first";
                EXPECT_GT(whole.undos, 0);
            }
        }
    }
    EXPECT_GT(deadEnds, 0) << "the random plays should reach a fall";
}

// Makes a move as the solver reports it.
void Make(const PuzzleModel& model, PuzzleSession& session, const SolverMove& move) {
    switch (move.kind) {
        case SolverMove::Kind::Roll:
            session.Roll(move.shift);
            return;
        case SolverMove::Kind::Undo:
            session.Undo();
            return;
        case SolverMove::Kind::Drag: {
            std::vector<int> path;
            for (const engine::Int3& position : move.path) {
                path.push_back(model.Layout().IndexAt(position));
            }
            session.Drag(path);
            return;
        }
    }
}

// Random offered rolls, falls among them and left as they are now and then, never a win nor
// a slide for ever.
void PlayRandomly(const PuzzleModel& model, PuzzleSession& session, int rolls,
                  engine::Random& random) {
    for (int roll = 0; roll < rolls; ++roll) {
        if (!session.Current().alive) {
            session.Undo();
            continue;
        }
        const std::vector<engine::Int3> offered = model.OfferedRolls(session.Current());
        if (offered.empty()) {
            return;
        }
        const engine::Int3 shift =
            offered[static_cast<std::size_t>(random.Range(0, static_cast<int>(offered.size())))];
        const RollResult result = model.Apply(session.Current(), shift).result;
        if (result != RollResult::Won && result != RollResult::Endless) {
            session.Roll(shift);
        }
    }
}

// Every hint lies on a shortest win from where the play stands, the undos of moves already
// made counted as moves: after it, one move fewer wins, down to the win itself. A plan such
// as "roll, then undo" must not turn into a longer one after its roll.
TEST(HintSearch, FollowingTheHintsWinsInTheirParFromRandomPlays) {
    std::vector<CubeLayout> layouts;
    for (const char* fixture : {"hole-irreversible.cube", "irreversible-excursions.cube"}) {
        layouts.push_back(testing::LoadFixture(fixture));
    }
    for (int cube = 1; cube <= 5; ++cube) {
        CubeParseResult parsed = LoadCubeFile(std::string(ROLLOVER_SOURCE_DIR) +
                                              "/Content/Cubes/9-" + std::to_string(cube) + ".cube");
        ASSERT_TRUE(parsed.layout.has_value());
        layouts.push_back(std::move(*parsed.layout));
    }
    engine::Random random(5);
    for (std::size_t cube = 0; cube < layouts.size(); ++cube) {
        const PuzzleModel model(layouts[cube]);
        ASSERT_FALSE(model.IrreversibleFragments().Empty());
        // The content cubes' searches are slow under the sanitizers: one play each.
        for (int play = 0; play < (cube < 2 ? 3 : 1); ++play) {
            PuzzleSession session(model);
            PlayRandomly(model, session, 6 + 6 * play, random);
            Hint hint = FindHint(model, session.UndoChain());
            ASSERT_TRUE(hint.move.has_value()) << "undoing back to the start wins at worst";
            // On the content cubes the first few hints, where the plans undo most.
            const int last = cube < 2 ? 0 : std::max(0, hint.par - 4);
            for (int par = hint.par; par > last; --par) {
                SCOPED_TRACE(hint.move->ToString());
                ASSERT_EQ(hint.par, par);
                Make(model, session, *hint.move);
                if (par == 1 || par - 1 == last) {
                    break;
                }
                ASSERT_FALSE(session.Won());
                hint = FindHint(model, session.UndoChain());
                ASSERT_TRUE(hint.move.has_value());
            }
            EXPECT_TRUE(last > 0 || session.Won());
        }
    }
}

// The bound holds for the whole search, however long the play: a long undo chain, every
// state of which has more states to search than the bound, gives up after about the bound's
// work, and says so.
TEST(HintSearch, TheBoundIsTheWholeSearchs) {
    CubeParseResult parsed =
        LoadCubeFile(std::string(ROLLOVER_SOURCE_DIR) + "/Content/Cubes/9-2.cube");
    ASSERT_TRUE(parsed.layout.has_value());
    const PuzzleModel model(*parsed.layout);
    engine::Random random(3);
    PuzzleSession session(model);
    PlayRandomly(model, session, 80, random);
    ASSERT_GT(session.MoveCount(), 40u);
    SolverOptions options;
    options.maxStates = 500;
    HintSearch search(model, session.UndoChain(), options);
    std::size_t slices = 1;
    for (; !search.Advance(100) && slices < 1000; ++slices) {
    }
    ASSERT_TRUE(search.Done());
    EXPECT_FALSE(search.Result().move.has_value());
    EXPECT_TRUE(search.Result().bounded);
    EXPECT_LT(slices, 30u) << "about 500 units of work in slices of 100";
}

TEST(HintSearch, AnEmptyChainHasNoHint) {
    const CubeLayout layout = testing::LoadFixture("one-field.cube");
    const PuzzleModel model(layout);
    HintSearch search(model, {});
    // Done from construction, before any Advance; a later Advance just reports it again.
    EXPECT_TRUE(search.Done());
    EXPECT_TRUE(search.Advance(1));
    EXPECT_FALSE(search.Result().move.has_value());
    EXPECT_EQ(search.Result().undos, 0);
}

}  // namespace
}  // namespace rollover
