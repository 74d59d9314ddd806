// The cube's move history, undo of rolls and tile moves, and the win.

#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/Tile.h"
#include "Puzzle/TileMove.h"
#include "Scenario/Puzzle/PuzzleScenario.h"

namespace rollover::testing {
namespace {

using engine::Int3;

class HistoryAndWin : public PuzzleScenario {
protected:
    // A whole drag through the pointer: pressed on the first field, moved over each next one,
    // released.
    void Drag(const std::vector<Int3>& path) { sim().Drag(path); }
};

// A movable tile in the middle of the right face, free fields around it.
const char* const kMovable[] = {" .  .  .", " .  Om .", " .  .  ."};

TEST_F(HistoryAndWin, RollRollUndoUndoPutsEverythingBack) {
    Play(FixtureLayout("vanish-reenter.cube"));
    const CubeOutcome start = sim().Outcome();
    sim().Roll({1, 0, 0});
    sim().Roll({1, 0, 0});
    ASSERT_EQ(sim().Outcome().taken.size(), 1u);
    ASSERT_EQ(sim().Outcome().vanished.size(), 1u);

    sim().Undo();
    sim().Undo();
    CubeOutcome end = sim().Outcome();
    EXPECT_FALSE(sim().cube().CanUndo());
    end.lastDirection = start.lastDirection;
    EXPECT_EQ(end, start);

    // Nothing left to undo: a stray request changes nothing.
    events.clear();
    sim().input().Undo();
    sim().Wait(0.2f);
    EXPECT_TRUE(events.empty());
}

// An undo pressed while the player moves takes that roll back once the step under way ends; a
// second press before the roll is back is refused, so the move before it stays.
TEST_F(HistoryAndWin, AnUndoDuringARollTakesThatRollBackFromTheStepUnderWay) {
    Play(FixtureLayout("endless-slide.cube"));
    sim().Roll({-1, 0, 0});  // onto the fragment
    const CubeOutcome before = sim().Outcome();
    ASSERT_EQ(before.taken.size(), 1u);
    events.clear();

    // Over the edge onto the top, and sliding on over the next onto the finish, which would win.
    sim().input().RollMove({0, 1, 0});
    sim().RunFrame();
    sim().RunFrame();
    sim().input().Undo();
    sim().input().Undo();
    sim().Wait(2.0f);

    CubeOutcome after = sim().Outcome();
    after.lastDirection = before.lastDirection;
    EXPECT_EQ(after, before);
    EXPECT_EQ(Events("move_end").size(), 1u);
    EXPECT_TRUE(Events("win").empty());
    EXPECT_EQ(Steps("undo_step").size(), Steps("step").size());
    EXPECT_FALSE(Steps("step").empty());
}

// Rolling into the ring of slippery tiles slides for ever; undo is the way out, and brings
// the player back where the roll began after at most one more lap, however long it slid.
TEST_F(HistoryAndWin, AnEndlessSlideIsLeftByAnUndoThatBringsThePlayerBack) {
    Play(FixtureLayout("endless-slide.cube"));
    const CubeOutcome start = sim().Outcome();
    sim().input().RollMove({0, 0, -1});
    sim().Wait(60.0f);
    ASSERT_TRUE(sim().playerEvents().InAnimation());
    ASSERT_TRUE(Events("move_end").empty());
    // Only the first lap is kept: the roll's record does not grow with the time it slides.
    const std::size_t recorded = Steps("step").size();
    EXPECT_LT(recorded, 20u);

    sim().input().Undo();
    sim().Wait(5.0f);
    EXPECT_FALSE(sim().playerEvents().InAnimation());
    EXPECT_EQ(Events("move_end").size(), 1u);
    EXPECT_EQ(Steps("undo_step").size(), recorded);
    CubeOutcome end = sim().Outcome();
    end.lastDirection = start.lastDirection;
    EXPECT_EQ(end, start);

    // The cube plays on from there: the fragment, then over the top to the finish.
    sim().Roll({-1, 0, 0});
    sim().Roll({0, 1, 0});
    EXPECT_EQ(Events("win").size(), 1u);
}

TEST_F(HistoryAndWin, UntakenFragmentsKeepTheFinishFromWinning) {
    Play(CubeText(3, {{"top", {" O*  .  .", " O*  OP F", " .  .  O*"}}}));
    EXPECT_EQ(sim().cube().CalcTotalTreasuresCount(), 3);
    sim().Roll({-1, 0, 0});
    EXPECT_EQ(sim().cube().CalcTotalTreasuresCount(), 2);
    EXPECT_FALSE(sim().cube().CanWin());
    sim().Roll({1, 0, 0});
    sim().Roll({1, 0, 0});  // onto the finish tile
    EXPECT_TRUE(Events("win").empty());
    EXPECT_EQ(sim().cubeManager().StateProvider().State(), CubeState::PRESENT);
}

TEST_F(HistoryAndWin, LastFragmentThenFinishCompletesTheCubeOnce) {
    Play(FixtureLayout("slide-over-edge.cube"));
    std::vector<CubeState> states;
    sim().cubeManager().StateProvider().OnStateEnter.Subscribe(
        [&states](CubeState state) { states.push_back(state); });

    sim().Roll({0, 0, -1});
    EXPECT_EQ(Names({"animation_start", "step", "animation_end", "move_end", "tile"}),
              (std::vector<std::string>{"sound", "fragment", "sound", "sound", "win"}));
    EXPECT_EQ(Events("sound").at(2)["name"], "cube_complete");
    EXPECT_EQ(states, std::vector<CubeState>{CubeState::FADE_OUT});

    sim().Wait(1.55f);
    EXPECT_EQ(states, (std::vector<CubeState>{CubeState::FADE_OUT, CubeState::ABSENT}));
    EXPECT_THROW(sim().Roll({0, 0, -1}), SimulationError);  // the arrows are gone
}

// A restart's rewind that brings the player back onto the finish with an irreversible fragment
// taken wins there, and goes no further: the moves before would take the win back.
TEST_F(HistoryAndWin, ARewindThatWinsStopsOnTheFinish) {
    Play(CubeText(3, {{"top", {" .  .  .", " O!  F  OP", " .  .  ."}}}));
    sim().Roll({-1, 0, 0});  // onto the finish, a fragment still out
    const Int3 finish = sim().cube().Player()->Field()->Position();
    sim().Roll({-1, 0, 0});  // the fragment, for good
    ASSERT_TRUE(Events("win").empty());

    sim().input().Restart();
    sim().Wait(1.0f);
    EXPECT_EQ(Events("win").size(), 1u);
    EXPECT_FALSE(sim().cube().Rewinding());
    ASSERT_NE(sim().cube().Player()->Field(), nullptr);
    EXPECT_EQ(sim().cube().Player()->Field()->Position(), finish) << "the win was taken back";
}

TEST_F(HistoryAndWin, DragReleasedWhereItStartedIsAMoveWhoseUndoChangesNothing) {
    Play(CubeText(3, {{"top", {" F  .  .", " .  OP .", " .  .  ."}},
                      {"right", {kMovable[0], kMovable[1], kMovable[2]}}}));
    const CubeOutcome start = sim().Outcome();
    Drag({{2, 0, 0}});
    ASSERT_TRUE(sim().cube().CanUndo());
    const auto* move = dynamic_cast<const TileMove*>(sim().cube().MoveHistory().back().get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->StartField(), move->EndField());
    EXPECT_EQ(Events("move_end").size(), 1u);

    sim().Undo();
    EXPECT_EQ(Events("move_end").size(), 2u);
    EXPECT_EQ(sim().Outcome(), start);
}

TEST_F(HistoryAndWin, DragOverThreeFieldsIsOneMoveUndoneInOneJump) {
    Play(CubeText(3, {{"top", {" F  .  .", " .  OP .", " .  .  ."}},
                      {"right", {kMovable[0], kMovable[1], kMovable[2]}}}));
    Tile& tile = *sim().cube().GetField({2, 0, 0})->FloatingTile();
    Drag({{2, 0, 0}, {2, 1, 0}, {2, 1, 1}});
    EXPECT_EQ(sim().cube().MoveHistory().size(), 1u);
    const auto& move = dynamic_cast<const TileMove&>(*sim().cube().MoveHistory().back());
    EXPECT_EQ(move.StartField()->Position(), Int3(2, 0, 0));
    EXPECT_EQ(move.EndField()->Position(), Int3(2, 1, 1));
    EXPECT_EQ(sim().Outcome().floating, std::vector<Int3>{Int3(2, 1, 1)});

    sim().input().Undo();  // no frame needed: the tile jumps back at once
    EXPECT_EQ(tile.Field()->Position(), Int3(2, 0, 0));
    EXPECT_EQ(sim().cube().GetField({2, 0, 0})->FloatingTile(), &tile);
    EXPECT_EQ(sim().cube().GetField({2, 1, 1})->FloatingTile(), nullptr);
    // Its local pose kept: it stands on the field, at whatever height it bobbed to.
    EXPECT_TRUE(tile.transform().IsChildOf(sim().cube().GetField({2, 0, 0})->transform()));
    EXPECT_TRUE(ApproxEqual(engine::Float3::Scale(tile.transform().position(), {0, 1, 1}),
                            engine::Float3{0, 0, 0}, 1e-5f));
    EXPECT_FALSE(sim().cube().CanUndo());
}

}  // namespace
}  // namespace rollover::testing
