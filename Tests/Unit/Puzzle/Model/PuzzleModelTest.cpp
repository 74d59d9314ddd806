#include <gtest/gtest.h>

#include <vector>

#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

using engine::Int3;

constexpr Int3 kZero{0, 0, 0};

ModelStep Roll(Int3 position, Int3 direction) {
    return {StepKind::Roll, position, direction};
}
ModelStep Slide(Int3 position, Int3 direction) {
    return {StepKind::Slide, position, direction};
}
ModelStep Die(Int3 position) {
    return {StepKind::Die, position, kZero};
}

class PuzzleModelTest : public ::testing::Test {
protected:
    void Load(const std::string& fixture) {
        layout_.emplace(testing::LoadFixture(fixture));
        model_.emplace(*layout_);
    }
    int Field(const Int3& position) const {
        const int index = layout_->IndexAt(position);
        EXPECT_GE(index, 0) << position;
        return index;
    }
    Int3 PlayerPosition(const PuzzleState& state) const {
        return layout_->Field(state.playerField).position;
    }

    std::optional<CubeLayout> layout_;
    std::optional<PuzzleModel> model_;
};

// The worked example on faces of 5 x 5: over the edge from the top onto the back.
TEST_F(PuzzleModelTest, RollOverAnEdgeTurnsDownTheNeighbouringFace) {
    Load("edge-roll.cube");
    const PuzzleState start = model_->InitialState();
    ASSERT_EQ(PlayerPosition(start), (Int3{0, 3, 2}));

    const RollOutcome outcome = model_->Apply(start, {0, 0, 1});
    EXPECT_EQ(outcome.steps,
              (std::vector<ModelStep>{Roll({0, 3, 2}, {0, 0, 1}), Roll({0, 3, 3}, {0, -1, 0})}));
    EXPECT_EQ(PlayerPosition(outcome.state), (Int3{0, 2, 3}));
    EXPECT_EQ(layout_->Field(outcome.state.playerField).normal, (Int3{0, 0, 1}));
    EXPECT_EQ(outcome.lastDirection, (Int3{0, -1, 0}));
    EXPECT_EQ(outcome.result, RollResult::Won);  // the finish tile, no fragments in the cube
}

TEST_F(PuzzleModelTest, RollOntoASolidTileIsOneStep) {
    Load("format-example.cube");
    const RollOutcome outcome = model_->Apply(model_->InitialState(), {1, 0, 0});
    EXPECT_EQ(outcome.result, RollResult::Stopped);
    EXPECT_EQ(outcome.steps, (std::vector<ModelStep>{Roll({0, 2, -1}, {1, 0, 0})}));
    EXPECT_EQ(PlayerPosition(outcome.state), (Int3{1, 2, -1}));
    EXPECT_TRUE(outcome.state.alive);
}

// Slippery tiles slide on in the latest direction: over the edge that is down the next face.
// The fragment half-way is taken in passing.
TEST_F(PuzzleModelTest, SlidesCrossEdgesAndCollectFragmentsOnTheWay) {
    Load("slide-over-edge.cube");
    const RollOutcome outcome = model_->Apply(model_->InitialState(), {0, 0, -1});
    EXPECT_EQ(outcome.steps, (std::vector<ModelStep>{
                                 Roll({0, 2, 1}, {0, 0, -1}),
                                 Slide({0, 2, 0}, {0, 0, -1}),
                                 Slide({0, 2, -1}, {0, 0, -1}),
                                 Slide({0, 2, -2}, {0, -1, 0}),
                                 Slide({0, 1, -2}, {0, -1, 0}),
                             }));
    EXPECT_EQ(PlayerPosition(outcome.state), (Int3{0, 0, -2}));
    EXPECT_TRUE(outcome.state.taken.Contains(Field({0, 2, -1})));
    EXPECT_EQ(outcome.result, RollResult::Won);
}

TEST_F(PuzzleModelTest, ArrowsPushOnOverTwoEdges) {
    Load("arrow-chain.cube");
    const RollOutcome outcome = model_->Apply(model_->InitialState(), {1, 0, 0});
    EXPECT_EQ(outcome.steps, (std::vector<ModelStep>{
                                 Roll({-1, 2, 0}, {1, 0, 0}),
                                 Slide({0, 2, 0}, {1, 0, 0}),
                                 Slide({1, 2, 0}, {1, 0, 0}),
                                 Slide({2, 2, 0}, {0, -1, 0}),
                                 Slide({2, 1, 0}, {0, -1, 0}),
                                 Slide({2, 0, 0}, {0, 0, 1}),
                                 Slide({2, 0, 1}, {0, 0, 1}),
                                 Slide({2, 0, 2}, {-1, 0, 0}),
                             }));
    EXPECT_EQ(PlayerPosition(outcome.state), (Int3{1, 0, 2}));
    EXPECT_EQ(outcome.lastDirection, (Int3{-1, 0, 0}));
    EXPECT_EQ(outcome.result, RollResult::Won);
}

// The item of a hole is still taken; the player falls; an undo brings back everything but an
// irreversible fragment.
TEST_F(PuzzleModelTest, FallingIntoAHoleTakesItsFragmentAndUndoGivesBackOnlyNormalOnes) {
    for (const bool irreversible : {true, false}) {
        SCOPED_TRACE(irreversible ? "irreversible" : "normal");
        Load(irreversible ? "hole-irreversible.cube" : "unsolvable-hole-fragment.cube");
        const PuzzleState start = model_->InitialState();
        const RollOutcome fall = model_->Apply(start, {1, 0, 0});
        EXPECT_EQ(fall.result, RollResult::Fell);
        EXPECT_EQ(fall.steps,
                  (std::vector<ModelStep>{Roll({-1, 2, 0}, {1, 0, 0}), Slide({0, 2, 0}, {1, 0, 0}),
                                          Die({1, 2, 0})}));
        EXPECT_FALSE(fall.state.alive);
        EXPECT_TRUE(fall.state.taken.Contains(Field({1, 2, 0})));
        EXPECT_TRUE(model_->OfferedRolls(fall.state).empty());
        EXPECT_EQ(model_->Apply(fall.state, {-1, 0, 0}).result, RollResult::Invalid);

        const UndoOutcome undone = model_->UndoRoll(start, fall.state);
        EXPECT_TRUE(undone.state.alive);
        EXPECT_EQ(undone.state.playerField, start.playerField);
        EXPECT_EQ(undone.state.taken.Contains(Field({1, 2, 0})), irreversible);
        EXPECT_EQ(model_->UntakenFragments(undone.state), irreversible ? 0 : 1);
    }
}

// The player starts on the finish tile: the undo that plays the fall back ends there with
// nothing left to take, and that wins.
TEST_F(PuzzleModelTest, AnUndoOntoTheFinishTileWinsWhenNothingIsLeft) {
    Load("undo-win.cube");
    PuzzleSession session(*model_);
    EXPECT_EQ(session.Roll({1, 0, 0}).result, RollResult::Fell);
    EXPECT_FALSE(session.Won());
    const UndoOutcome undone = session.Undo();
    EXPECT_TRUE(undone.won);
    EXPECT_TRUE(session.Won());
    EXPECT_FALSE(session.CanUndo());

    Load("unsolvable-hole-fragment.cube");  // the same with a normal fragment
    PuzzleSession normal(*model_);
    normal.Roll({1, 0, 0});
    EXPECT_FALSE(normal.Undo().won);
}

TEST_F(PuzzleModelTest, AVanishTileGoesWhenLeftAndComesBackWithTheUndo) {
    Load("vanish-reenter.cube");
    const int vanish = Field({0, 2, 1});
    PuzzleSession session(*model_);
    EXPECT_EQ(session.Roll({1, 0, 0}).result, RollResult::Stopped);
    EXPECT_FALSE(session.Current().vanished.Contains(vanish));  // standing on it
    EXPECT_EQ(session.Roll({1, 0, 0}).result, RollResult::Stopped);
    EXPECT_TRUE(session.Current().vanished.Contains(vanish));
    EXPECT_EQ(model_->UntakenFragments(session.Current()), 0);

    // The arrows no longer offer the way back, and a roll there anyway falls.
    EXPECT_FALSE(model_->IsOffered(session.Current(), {-1, 0, 0}));
    const RollOutcome back = model_->Apply(session.Current(), {-1, 0, 0});
    EXPECT_EQ(back.result, RollResult::Fell);
    EXPECT_EQ(back.steps.back(), Die({0, 2, 1}));

    session.Undo();  // the roll off the vanish tile
    EXPECT_FALSE(session.Current().vanished.Contains(vanish));
    EXPECT_EQ(model_->UntakenFragments(session.Current()), 1);
    EXPECT_EQ(PlayerPosition(session.Current()), (Int3{0, 2, 1}));
    session.Undo();
    EXPECT_EQ(session.Current(), model_->InitialState());
}

TEST_F(PuzzleModelTest, TheFinishTileWinsOnlyWithNoFragmentLeft) {
    Load("one-field.cube");  // top start, front fragment, bottom finish
    PuzzleSession session(*model_);
    EXPECT_EQ(session.Roll({1, 0, 0}).result, RollResult::Stopped);   // onto the right face
    EXPECT_EQ(session.Roll({0, -1, 0}).result, RollResult::Stopped);  // onto the finish tile
    EXPECT_EQ(layout_->Field(session.Current().playerField).tile, TileKind::Finish);
    EXPECT_FALSE(session.Won());
    EXPECT_EQ(session.Roll({0, 0, -1}).result, RollResult::Stopped);  // the fragment
    EXPECT_EQ(session.Roll({0, -1, 0}).result, RollResult::Won);
}

TEST_F(PuzzleModelTest, SlidingForEverIsEndless) {
    Load("endless-slide.cube");
    const RollOutcome outcome = model_->Apply(model_->InitialState(), {0, 0, -1});
    EXPECT_EQ(outcome.result, RollResult::Endless);
    // Round and round top, front, bottom and back, two steps a face.
    ASSERT_GE(outcome.steps.size(), 16u);
    EXPECT_EQ(outcome.steps[0], Roll({0, 1, 0}, {0, 0, -1}));
    EXPECT_EQ(outcome.steps[2], Slide({0, 0, -1}, {0, -1, 0}));
    EXPECT_EQ(outcome.steps[8], Slide({0, 1, 0}, {0, 0, -1}));
    EXPECT_EQ(outcome.steps[10], outcome.steps[2]);
}

TEST_F(PuzzleModelTest, ArrowsOfferTheRollsThatLandOnAnExistingTile) {
    Load("format-example.cube");
    const PuzzleState start = model_->InitialState();
    // On the top face: -z crosses the edge onto the front's hole, so it is not offered.
    EXPECT_EQ(model_->OfferedRolls(start), (std::vector<Int3>{{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(model_->Apply(start, {0, 0, -1}).result, RollResult::Fell);

    for (const Int3 shift : {Int3{0, 1, 0}, Int3{0, -1, 0}, Int3{2, 0, 0}, Int3{1, 0, 1}}) {
        SCOPED_TRACE(::testing::PrintToString(shift));
        EXPECT_FALSE(model_->IsOffered(start, shift));
        const RollOutcome outcome = model_->Apply(start, shift);
        EXPECT_EQ(outcome.result, RollResult::Invalid);
        EXPECT_EQ(outcome.state, start);
        EXPECT_TRUE(outcome.steps.empty());
    }
}

// A state from elsewhere whose player is on no field of the cube: nothing to roll, and nothing
// read beyond the cube's fields.
TEST_F(PuzzleModelTest, APlayerOffTheCubeHasNoRoll) {
    Load("format-example.cube");
    PuzzleState off = model_->InitialState();
    off.playerField = static_cast<int>(layout_->Fields().size());
    EXPECT_TRUE(model_->OfferedRolls(off).empty());
    EXPECT_FALSE(model_->IsOffered(off, {1, 0, 0}));
    EXPECT_EQ(model_->Apply(off, {1, 0, 0}).result, RollResult::Invalid);
}

// A movable tile is the active tile of the field it stands on, whatever stood there before.
TEST_F(PuzzleModelTest, MovableTilesAreFollowedByTheState) {
    Load("format-example.cube");
    const int movableStart = Field({2, 0, 0});
    const int hole = Field({2, -1, 0});
    PuzzleState state = model_->InitialState();
    ASSERT_EQ(model_->MovableTiles(), (std::vector<int>{movableStart}));
    EXPECT_TRUE(model_->StandsOnTile(state, movableStart));
    EXPECT_FALSE(model_->StandsOnTile(state, hole));

    state.movableTiles[0] = static_cast<std::int16_t>(hole);  // as a drag would leave it
    EXPECT_EQ(model_->ActiveTile(state, hole), movableStart);
    EXPECT_FALSE(model_->StandsOnTile(state, movableStart));
}

}  // namespace
}  // namespace rollover
