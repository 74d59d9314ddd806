/*
 * Checks that a hint search cut into small slices ends with the same hint as FindHint run in one
 * go. RandomChain plays random rolls to get undo chains, and each chain is given to both searches,
 * whose results are compared field by field. An empty chain is tested on its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Engine/Core/Random.h"
#include "Puzzle/Model/Hint.h"
#include "Puzzle/Model/PuzzleModel.h"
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
    // One fixed seed serves all fixtures in turn, so runs repeat exactly, but adding or reordering
    // fixtures changes the later plays.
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
            // A hint without a move means that no win was found from any state of the chain.
            deadEnds += whole.move ? 0 : 1;
            HintSearch search(model, chain);
            // The result may not be read before the search is done.
            EXPECT_THROW((void)search.Result(), std::logic_error);
            // Starts at 1 because the Advance call that finishes the search ends the loop without
            // counting itself.
            std::size_t slices = 1;
            for (; !search.Advance(5); ++slices) {
                // Keeps a search that never finishes from hanging the test.
                ASSERT_LT(slices, 1'000'000u);
            }
            ExpectSameHint(search.Result(), whole);
            if (whole.undos > 0) {
                // With two undos, three states are searched, so at least three slices are needed.
                EXPECT_GT(slices, static_cast<std::size_t>(whole.undos))
                    << "each state along the undos has a search of its own";
            }
        }
    }
    // Without this, the test could pass while covering live states only.
    EXPECT_GT(deadEnds, 0) << "the random plays should reach a state with no win";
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
