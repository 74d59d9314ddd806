// Drags in the rules model and in a session with its undo.

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Puzzle/Model/Successors.h"
#include "Scenario/Puzzle/PuzzleScenario.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

using engine::Int3;

// The top face: movable tiles A (0, 2, 1) and B (1, 2, 1), holes beside A at (-1, 2, 1) and
// (0, 2, 0), a solid tile, a vanish tile, the player and the finish; the rest are holes.
const std::vector<std::string> kTop = {" .  Om Om", " O  .  x", " OP .  F"};
constexpr Int3 kA{0, 2, 1};
constexpr Int3 kB{1, 2, 1};

class DragModel : public ::testing::Test {
protected:
    void Load(const std::vector<std::string>& top = kTop) {
        layout_.emplace(testing::ParseLayout(testing::CubeText(3, {{"top", top}})));
        model_.emplace(*layout_);
    }
    int F(const Int3& position) const { return layout_->IndexAt(position); }
    std::vector<int> Path(const std::vector<Int3>& positions) const {
        std::vector<int> path;
        for (const Int3& p : positions) {
            path.push_back(F(p));
        }
        return path;
    }
    std::vector<Int3> Positions(const std::vector<int>& fields) const {
        std::vector<Int3> positions;
        for (const int field : fields) {
            positions.push_back(layout_->Field(field).position);
        }
        return positions;
    }

    std::optional<CubeLayout> layout_;
    std::optional<PuzzleModel> model_;
};

TEST_F(DragModel, TheTileFollowsThePathOntoFreeFieldsBesideItAndPassesOverTheRest) {
    Load();
    const struct {
        std::vector<Int3> path;
        bool started;
        Int3 end;
        int refusedStep;
    } cases[] = {
        {{kA}, true, kA, -1},
        {{kA, {0, 2, 0}, {0, 2, -1}}, true, {0, 2, -1}, -1},
        {{kA, kA, {-1, 2, 1}}, true, {-1, 2, 1}, -1},       // staying over it enters nothing
        {{kA, kB}, true, kA, 1},                            // another movable tile
        {{kA, {0, 2, 0}, {-1, 2, 0}}, true, {0, 2, 0}, 2},  // a solid tile
        {{kA, {0, 2, 0}, {1, 2, 0}}, true, {0, 2, 0}, 2},   // a vanish tile still there
        {{kA, {0, 2, -1}, {0, 2, 0}}, true, {0, 2, 0}, 1},  // two away, then beside it
        {{kA, {0, 1, 2}}, true, kA, 1},                     // across the edge
        {{{-1, 2, 0}, {0, 2, 0}}, false, {}, -1},           // no movable tile pressed
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.path);
        const PuzzleState before = model_->InitialState();
        const DragOutcome drag = model_->Drag(before, Path(c.path));
        EXPECT_EQ(drag.started, c.started) << what;
        EXPECT_EQ(drag.refusedStep, c.refusedStep) << what;
        if (!c.started) {
            EXPECT_EQ(drag.state, before) << what;
            continue;
        }
        EXPECT_EQ(drag.startField, F(kA)) << what;
        EXPECT_EQ(drag.endField, F(c.end)) << what;
        EXPECT_EQ(model_->TileField(drag.state, F(kA)), F(c.end)) << what;
        EXPECT_EQ(model_->TileField(drag.state, F(kB)), F(kB)) << what;
        EXPECT_EQ(drag.state.playerField, before.playerField) << what;
    }
}

TEST_F(DragModel, ATileUnderThePlayerStaysButOneUnderAFallenPlayerIsDraggedIn) {
    Load({" .  .  .", " O  OmP .", " .  .  F"});
    const PuzzleState start = model_->InitialState();
    EXPECT_FALSE(model_->Drag(start, Path({{0, 2, 0}, {0, 2, 1}})).started);

    // Fallen into the hole beside it, the player no longer stands on the tile, and the tile
    // may be dragged into the hole under it, as the game lets it.
    const RollOutcome fall = model_->Apply(start, {1, 0, 0});
    ASSERT_EQ(fall.result, RollResult::Fell);
    const DragOutcome drag = model_->Drag(fall.state, Path({{0, 2, 0}, {1, 2, 0}}));
    EXPECT_TRUE(drag.started);
    EXPECT_EQ(drag.endField, F({1, 2, 0}));
}

// The walk a search expands a state by: the rolls it keeps, then the drags, nearest first;
// a stop ends it, and a fallen player drags nothing though the rules would let it.
TEST_F(DragModel, TheSuccessorWalkVisitsTheKeptRollsThenTheDragsUntilStopped) {
    Load({" .  .  .", " O  OmP .", " .  Om F"});
    const PuzzleState start = model_->InitialState();
    const std::vector<Int3> offered = model_->OfferedRolls(start);
    ASSERT_GE(offered.size(), 2u);
    std::vector<std::pair<std::size_t, int>> drags;
    std::vector<int> reached;
    std::vector<std::int16_t> cameFrom;
    model_->ForEachDrag(start, reached, cameFrom,
                        [&](std::size_t slot, int target) { drags.emplace_back(slot, target); });
    ASSERT_FALSE(drags.empty());

    Successors successors(*model_);
    std::vector<int> rolled;
    std::vector<std::pair<std::size_t, int>> dragged;
    const auto record = [&](Successor<int>& next) {
        if (next.IsDrag()) {
            EXPECT_EQ(next.state.movableTiles.at(static_cast<std::size_t>(next.tile)), next.target);
            dragged.emplace_back(static_cast<std::size_t>(next.tile), next.target);
        } else {
            EXPECT_TRUE(dragged.empty()) << "a roll after a drag";
            rolled.push_back(next.extra);
        }
    };
    // The first roll dropped; each one kept carries what was prepared for it.
    int prepared = 0;
    Successors::Walk walk = successors.ForEach<int>(
        start,
        [&](Successor<int>& next) {
            EXPECT_EQ(PuzzleModel::Direction(next.direction),
                      offered.at(static_cast<std::size_t>(prepared)));
            next.extra = prepared;
            return prepared++ > 0;
        },
        record);
    EXPECT_FALSE(walk.stopped);
    EXPECT_EQ(walk.made, offered.size() + drags.size());
    std::vector<int> kept(offered.size() - 1);
    std::iota(kept.begin(), kept.end(), 1);
    EXPECT_EQ(rolled, kept);
    EXPECT_EQ(dragged, drags);

    // Stopped at the first roll: no drag is made.
    rolled.clear();
    dragged.clear();
    walk = successors.ForEach(start, [&](Successor<NoExtra>&) { return false; });
    EXPECT_TRUE(walk.stopped);
    EXPECT_EQ(walk.made, offered.size());

    const RollOutcome fall = model_->Apply(start, {1, 0, 0});
    ASSERT_EQ(fall.result, RollResult::Fell);
    walk = successors.ForEach(fall.state, [&](Successor<NoExtra>&) { ADD_FAILURE(); });
    EXPECT_EQ(walk.made, 0u);
}

TEST_F(DragModel, AVanishedTilesFieldIsFreeAndTheDraggedTileIsItsActiveTile) {
    Load({" Om .  .", " OP x  O", " .  .  F"});
    const PuzzleState start = model_->InitialState();
    const int vanish = F({0, 2, 0});
    EXPECT_FALSE(model_->IsEnterable(start, F({-1, 2, 1}), vanish));  // not beside it
    PuzzleState state = model_->Apply(start, {1, 0, 0}).state;
    state = model_->Apply(state, {1, 0, 0}).state;
    ASSERT_TRUE(state.vanished.Contains(vanish));

    const DragOutcome drag = model_->Drag(state, Path({{-1, 2, 1}, {0, 2, 1}, {0, 2, 0}}));
    EXPECT_EQ(drag.endField, vanish);
    EXPECT_TRUE(model_->StandsOnTile(drag.state, vanish));
    EXPECT_EQ(model_->Apply(drag.state, {-1, 0, 0}).result, RollResult::Stopped);
}

TEST_F(DragModel, DragTargetsAreTheFieldsReachableStepByStepNearestFirst) {
    Load();
    std::vector<int> reached;
    std::vector<std::int16_t> cameFrom;
    const PuzzleState start = model_->InitialState();
    model_->DragTargets(start, F(kA), reached, cameFrom);
    // Over the holes of the top face only: B, the solid and the vanish tile stand in the way.
    EXPECT_EQ(Positions(reached), (std::vector<Int3>{{-1, 2, 1}, {0, 2, 0}, {0, 2, -1}}));
    EXPECT_EQ(Positions(model_->DragPath(start, F(kA), F({0, 2, -1}))),
              (std::vector<Int3>{kA, {0, 2, 0}, {0, 2, -1}}));
    EXPECT_TRUE(model_->DragPath(start, F(kA), F({1, 2, 0})).empty());

    model_->DragTargets(start, F(kB), reached, cameFrom);
    EXPECT_TRUE(reached.empty());  // boxed in by A and the vanish tile
}

TEST_F(DragModel, UndoingADragPutsOnlyTheTileBackAndKeepsIrreversibleFragments) {
    Load({" .  .  .", " Om OP .!", " .  .  F"});
    PuzzleSession session(*model_);
    const PuzzleState start = session.Current();
    const DragOutcome drag = session.Drag(Path({{-1, 2, 0}, {-1, 2, 1}}));
    ASSERT_TRUE(drag.started);
    EXPECT_EQ(session.MoveCount(), 1u);
    ASSERT_EQ(session.Roll({1, 0, 0}).result, RollResult::Fell);  // takes the fragment
    session.Undo();
    const UndoOutcome undone = session.Undo();
    EXPECT_FALSE(undone.won);
    EXPECT_EQ(session.MoveCount(), 0u);
    EXPECT_EQ(session.Current().movableTiles, start.movableTiles);
    EXPECT_TRUE(session.Current().taken.Contains(F({1, 2, 0})));

    // A press that picks up nothing is no move; a drag released at once is one.
    EXPECT_FALSE(session.Drag(Path({{0, 2, 0}})).started);
    EXPECT_EQ(session.MoveCount(), 0u);
    EXPECT_TRUE(session.Drag(Path({{-1, 2, 0}})).started);
    EXPECT_EQ(session.MoveCount(), 1u);
    session.Undo();
    EXPECT_EQ(session.Current().movableTiles, start.movableTiles);
}

}  // namespace
}  // namespace rollover
