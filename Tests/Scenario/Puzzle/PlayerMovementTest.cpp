// The player's steps, edge turns, falls, hit sounds and their undo, played through the real
// components.

#include <cmath>
#include <set>

#include "Engine/Math/Float3.h"
#include "Engine/Scene/GameObject.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/RollMove.h"
#include "Scenario/Puzzle/PuzzleScenario.h"

namespace rollover::testing {
namespace {

using engine::Float3;
using engine::Int3;

using PlayerMovement = PuzzleScenario;

TEST_F(PlayerMovement, RollOntoSolidTileIsOneStepWithOneHitAndOneAnimation) {
    Play(CubeText(3, {{"top", {" F  .  .", " O  OP O", " .  .  ."}}}));
    sim().Roll({1, 0, 0});

    EXPECT_EQ(Steps(), std::vector<std::string>{"ROLL [0,2,0]>[1,0,0]"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"animation_start", "step", "sound",
                                                 "animation_end", "move_end"}));
    EXPECT_EQ(Events("sound").at(0)["name"], "hit");
    EXPECT_EQ(sim().Outcome().player, Int3(1, 2, 0));
    EXPECT_EQ(sim().Outcome().lastDirection, Int3(1, 0, 0));
}

// Faces of 5 x 5: from (0, 3, 2) on the top face a roll along +z ends in the edge cell
// (0, 3, 3), then turns down onto (0, 2, 3) of the back face, both halves about the edge.
TEST_F(PlayerMovement, WorkedExampleRollsOverTheEdgeInTwoStepsAboutTheEdge) {
    Play(FixtureLayout("edge-roll.cube"));
    const Float3 pivot{0.0f, 2.5f, 2.5f};
    float worstRadiusError = 0.0f;
    sim().input().RollMove({0, 0, 1});
    for (int frame = 0; frame < 60 && !Events("animation_end").size(); ++frame) {
        sim().RunFrame();
        // Every pose of the turn keeps the block's centre at the same distance from the edge.
        const Float3 p = sim().player().transform().position();
        const float radius = std::hypot(p.y - pivot.y, p.z - pivot.z);
        worstRadiusError = std::max(worstRadiusError, std::fabs(radius - std::sqrt(0.5f)));
        EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    }
    EXPECT_LT(worstRadiusError, 1e-4f);

    EXPECT_EQ(Steps(), (std::vector<std::string>{"ROLL [0,3,2]>[0,0,1]", "ROLL [0,3,3]>[0,-1,0]"}));
    const auto& move = static_cast<const RollMove&>(*sim().cube().MoveHistory().back());
    ASSERT_EQ(move.PlayerAnimations().size(), 2u);
    EXPECT_TRUE(
        ApproxEqual(move.PlayerAnimations()[1].Rotation() * Float3::Up(), Float3::Forward()));

    const Player& player = sim().player();
    EXPECT_EQ(player.Field()->Position(), Int3(0, 2, 3));
    EXPECT_EQ(player.LastDirection(), Int3(0, -1, 0));
    // Turned 180 degrees about the edge: upside down, facing back.
    EXPECT_TRUE(ApproxEqual(player.transform().position(), Float3{0, 2, 3}, 1e-4f));
    EXPECT_TRUE(ApproxEqual(player.transform().up(), Float3::Down(), 1e-4f));
    EXPECT_TRUE(ApproxEqual(player.transform().forward(), Float3::Back(), 1e-4f));
}

TEST_F(PlayerMovement, SlipperyTileSlidesOnWithoutAnotherHit) {
    Play(CubeText(3, {{"top", {" F  .  .", " OP ~  O", " .  .  ."}}}));
    sim().Roll({1, 0, 0});

    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"ROLL [-1,2,0]>[1,0,0]", "SLIDE [0,2,0]>[1,0,0]"}));
    EXPECT_EQ(Events("sound").size(), 1u);
    EXPECT_EQ(Events("animation_start").size(), 2u);
    EXPECT_EQ(Events("animation_end").size(), 1u);
    // The roll carried the block's up onto the roll's direction; the slide did not turn it.
    EXPECT_TRUE(ApproxEqual(sim().player().transform().up(), Float3::Right(), 1e-4f));
}

// A slide over the edge turns down the next face and, on a slippery field there, goes on away
// from the edge.
TEST_F(PlayerMovement, SlideOverTheEdgeGoesOnDownTheNextFace) {
    Play(CubeText(3, {{"top", {" F  .  .", " OP ~  ~", " .  .  ."}},
                      {"right", {" .  ~  .", " .  O  .", " .  .  ."}}}));
    sim().Roll({1, 0, 0});

    EXPECT_EQ(Steps(), (std::vector<std::string>{"ROLL [-1,2,0]>[1,0,0]", "SLIDE [0,2,0]>[1,0,0]",
                                                 "SLIDE [1,2,0]>[1,0,0]", "SLIDE [2,2,0]>[0,-1,0]",
                                                 "SLIDE [2,1,0]>[0,-1,0]"}));
    EXPECT_EQ(sim().Outcome().player, Int3(2, 0, 0));
    EXPECT_EQ(sim().Outcome().lastDirection, Int3(0, -1, 0));
    // Only the roll turned the block; the slides, the one over the edge too, carried it.
    EXPECT_TRUE(ApproxEqual(sim().player().transform().up(), Float3::Right(), 1e-4f));
    EXPECT_TRUE(ApproxEqual(sim().player().transform().position(), Float3{2, 0, 0}, 1e-4f));
}

// A roll over the edge that lands on a slippery tile slides on down the new face, away from
// the edge: the edge turn's direction is the last one.
TEST_F(PlayerMovement, SlipperyTileRightAfterAnEdgeTurnSlidesAwayFromTheEdge) {
    Play(CubeText(3, {{"top", {" .  OP .", " .  F  .", " .  .  ."}},
                      {"back", {" .  ~  .", " .  O  .", " .  .  ."}}}));
    sim().Roll({0, 0, 1});

    EXPECT_EQ(Steps(), (std::vector<std::string>{"ROLL [0,2,1]>[0,0,1]", "ROLL [0,2,2]>[0,-1,0]",
                                                 "SLIDE [0,1,2]>[0,-1,0]"}));
    EXPECT_EQ(Events("sound").size(), 1u);
    EXPECT_EQ(sim().Outcome().player, Int3(0, 0, 2));
    EXPECT_EQ(sim().Outcome().lastDirection, Int3(0, -1, 0));
}

TEST_F(PlayerMovement, FallIntoHoleTakesItsFragmentAndEndsAfterTheFade) {
    Play(CubeText(3, {{"top", {" F  .  .", " xP .* O", " .  .  ."}}}));
    ShowEntities();
    double fallRecorded = -1;
    double ended = -1;
    sim().player().OnStepRecorded.Subscribe([&](const PlayerAnimation& step) {
        if (step.Type() == PlayerAnimationType::DIE) {
            fallRecorded = sim().ElapsedTime();
        }
    });
    sim().playerEvents().OnAnimationEnd.Subscribe([&] { ended = sim().ElapsedTime(); });

    sim().Roll({1, 0, 0});

    EXPECT_EQ(Steps(), (std::vector<std::string>{"ROLL [-1,2,0]>[1,0,0]", "DIE [0,2,0]>[0,0,0]"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"animation_start", "tile", "step", "fragment",
                                                 "sound", "step", "animation_end", "move_end"}));
    EXPECT_EQ(Events("sound").at(0)["name"], "fragment_pickup");  // no hit on a fall
    EXPECT_FALSE(sim().player().Alive());
    EXPECT_EQ(sim().Outcome().player, Int3(0, 2, 0));
    EXPECT_GE(ended - fallRecorded, 0.35 - 1e-6);
    EXPECT_FLOAT_EQ(sim().player().GetTransparency()->Alpha(), 0.0f);
}

TEST_F(PlayerMovement, UndoOfFallFadesInRevivesAtOnceAndPlaysBackEveryHook) {
    Play(CubeText(3, {{"top", {" F  .  .", " xP .* O", " .  .  ."}}}));
    const CubeOutcome start = sim().Outcome();
    sim().Roll({1, 0, 0});
    events.clear();

    sim().input().Undo();
    EXPECT_TRUE(sim().player().Alive());  // before any frame
    sim().Wait(1.0f);

    EXPECT_EQ(Steps("undo_step"),
              (std::vector<std::string>{"DIE [0,2,0]>[0,0,0]", "ROLL [-1,2,0]>[-1,0,0]"}));
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"animation_start", "undo_step", "undo_step", "fragment",
                                        "sound", "tile", "animation_end", "move_end"}));
    EXPECT_EQ(Events("fragment").at(0)["taken"], false);
    EXPECT_EQ(Events("sound").at(0)["name"], "hit");
    EXPECT_EQ(Events("tile").at(0)["exists"], true);
    EXPECT_FLOAT_EQ(sim().player().GetTransparency()->Alpha(), 1.0f);
    CubeOutcome after = sim().Outcome();
    after.history = start.history;
    after.lastDirection = start.lastDirection;  // undo does not step, so it keeps the roll's
    EXPECT_EQ(after, start);
}

TEST_F(PlayerMovement, UndoOfEdgeTurnLeavesTheFieldEmptyBetweenItsHalves) {
    Play(CubeText(3, {{"top", {" .  OP .", " .  F  .", " .  .  ."}},
                      {"back", {" .  O  .", " .  .  .", " .  .  ."}}}));
    sim().Roll({0, 0, 1});
    ASSERT_EQ(sim().Outcome().player, Int3(0, 1, 2));

    std::vector<bool> hadField;
    sim().player().OnStepPlayedBack.Subscribe(
        [&](const PlayerAnimation&) { hadField.push_back(sim().player().Field() != nullptr); });
    events.clear();
    sim().Undo();
    // One hit, on arriving back on the start field; none in the edge cell.
    EXPECT_EQ(Names(), (std::vector<std::string>{"animation_start", "undo_step", "undo_step",
                                                 "sound", "animation_end", "move_end"}));

    EXPECT_EQ(Steps("undo_step"),
              (std::vector<std::string>{"ROLL [0,2,2]>[0,1,0]", "ROLL [0,2,1]>[0,0,-1]"}));
    EXPECT_EQ(hadField, (std::vector<bool>{true, false}));
    EXPECT_EQ(sim().Outcome().player, Int3(0, 2, 1));
    EXPECT_TRUE(ApproxEqual(sim().player().transform().up(), Float3::Up(), 1e-4f));
    EXPECT_TRUE(ApproxEqual(sim().player().transform().position(), Float3{0, 2, 1}, 1e-4f));
}

class HitSounds : public PuzzleScenario {
protected:
    // Rolls back and forth between two solid tiles; the clips heard, by index.
    std::set<int> Heard() {
        for (int i = 0; i < 15; ++i) {
            sim().Roll({1, 0, 0});
            sim().Roll({-1, 0, 0});
        }
        std::set<int> heard;
        for (const auto& sound : Events("sound")) {
            heard.insert(sound["clip"].get<int>());
        }
        return heard;
    }
};

TEST_F(HitSounds, ThreeClipsNeverPlayTheLast) {
    Play(CubeText(3, {{"top", {" F  .  .", " OP O  .", " .  .  ."}}}), {1.0f / 60.0f, 7});
    ASSERT_EQ(sim().player().hitClips.size(), 3u);
    EXPECT_EQ(Heard(), (std::set<int>{0, 1}));
}

TEST_F(HitSounds, OneClipPlaysOnEveryRoll) {
    Play(CubeText(3, {{"top", {" F  .  .", " OP O  .", " .  .  ."}}}), {1.0f / 60.0f, 7});
    sim().player().hitClips.resize(1);
    EXPECT_EQ(Heard(), (std::set<int>{0}));
    EXPECT_EQ(Events("sound").size(), 30u);
}

TEST_F(HitSounds, SeedReplaysTheSameDraws) {
    const std::string cube = CubeText(3, {{"top", {" F  .  .", " OP O  .", " .  .  ."}}});
    auto heard = [&](std::uint32_t seed) {
        Play(cube, {1.0f / 60.0f, seed});
        for (int i = 0; i < 10; ++i) {
            sim().Roll({1, 0, 0});
            sim().Roll({-1, 0, 0});
        }
        std::vector<int> clips;
        for (const auto& sound : Events("sound")) {
            clips.push_back(sound["clip"]);
        }
        return clips;
    };
    const std::vector<int> first = heard(3);
    EXPECT_EQ(heard(3), first);
    EXPECT_NE(heard(4), first);
}

}  // namespace
}  // namespace rollover::testing
