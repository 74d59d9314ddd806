// What each tile kind and the fragment do with the player, forward and through undo.

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Motion/Transparency.h"
#include "Puzzle/ArrowTile.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/Tile.h"
#include "Scenario/Puzzle/PuzzleScenario.h"

namespace rollover::testing {
namespace {

using engine::Float3;
using engine::Int3;
using engine::Rgba;

class TilesAndItems : public PuzzleScenario {
protected:
    // Neither pointer is checked: the position must name a field that has an active tile.
    Tile& TileAt(const Int3& position) { return *sim().cube().GetField(position)->GetActiveTile(); }

    FinishTile& Finish() { return *sim().cube().gameObject().GetComponentInChildren<FinishTile>(); }
    Rgba BeamColor() {
        return Finish()
            .beams.at(0)
            ->gameObject()
            .GetComponent<engine::MeshRenderer>()
            ->material()
            .color;
    }
    // The sparks in the air; spent ones wait switched off for their next launch.
    int Sparks() {
        int count = 0;
        for (const auto* child : Finish().transform().children()) {
            const engine::GameObject& object = child->gameObject();
            count += object.name() == "Spark" && object.activeSelf() ? 1 : 0;
        }
        return count;
    }
};

// Alpha is left out, so opacity never decides the match. The tolerance is far below one 8-bit
// colour step (1/255, about 0.004).
bool SameHue(const Rgba& a, const Rgba& b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f &&
           std::fabs(a.b - b.b) < 1e-5f;
}

const Rgba kIdle{1.0f, 1.0f, 1.0f, 1.0f};
// Red is 1 in both colours, so only green and blue tell active from idle.
const Rgba kActive{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

TEST_F(TilesAndItems, VanishTileIsGoneTheMomentThePlayerLeavesIt) {
    // The first row is z = 1 and the columns run from x = -1 to 1; the top of a cube of size 3 is
    // at y = 2. P marks the start, so "xP" puts the player on the vanishing tile at [0,2,0].
    Play(CubeText(3, {{"top", {" F  .  .", " O  xP O", " .  .  ."}}}));
    Tile& vanish = TileAt({0, 2, 0});

    // The input is raised directly because Roll would play the move to its end and hide when the
    // tile went.
    sim().input().RollMove({1, 0, 0});
    EXPECT_FALSE(vanish.Exists());  // before any frame
    EXPECT_FALSE(vanish.Visible());
    sim().Wait(0.5f);

    sim().Roll({-1, 0, 0});  // back onto it, before any undo
    // A step reads as kind, start and shift. The roll back from x = 1 by -1 ends at x = 0, and the
    // death there has a zero shift.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"ROLL [0,2,0]>[1,0,0]", "ROLL [1,2,0]>[-1,0,0]",
                                                 "DIE [0,2,0]>[0,0,0]"}));
    EXPECT_FALSE(sim().player().Alive());
}

TEST_F(TilesAndItems, UndoOfLeavingAVanishTileFadesItBackInOverPointThreeSeconds) {
    Play(CubeText(3, {{"top", {" F  .  .", " O  xP O", " .  .  ."}}}));
    // The same component is read before and after: the tile is hidden when it vanishes, not
    // destroyed.
    Transparency& fade = *TileAt({0, 2, 0}).GetTransparency();
    sim().Roll({1, 0, 0});
    sim().Wait(0.3f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 0.0f);

    sim().Undo();
    EXPECT_TRUE(TileAt({0, 2, 0}).Exists());
    EXPECT_TRUE(TileAt({0, 2, 0}).Visible());
    // The fade starts about when Undo returns, so the waits measure nearly all of it: 0.15 s of
    // 0.3 s gives about 0.5, and 0.35 s is past its end.
    EXPECT_LT(fade.Alpha(), 0.1f);
    sim().Wait(0.15f);
    EXPECT_NEAR(fade.Alpha(), 0.5f, 0.1f);
    sim().Wait(0.2f);
    EXPECT_FLOAT_EQ(fade.Alpha(), 1.0f);
}

// Back onto the vanished tile is a fall; undone step by step, the tile comes back under the
// player, and leaving it again makes it vanish again.
TEST_F(TilesAndItems, VanishTileReenteredFallsAndAfterItsUndoVanishesAgain) {
    Play(FixtureLayout("vanish-reenter.cube"));
    const Int3 vanish{0, 2, 1};
    sim().Roll({1, 0, 0});  // onto the vanish tile
    sim().Roll({1, 0, 0});  // off it, onto the fragment
    ASSERT_EQ(sim().Outcome().vanished, std::vector<Int3>{vanish});
    sim().Roll({-1, 0, 0});
    EXPECT_FALSE(sim().player().Alive());
    EXPECT_EQ(sim().Outcome().player, vanish);

    sim().Undo();  // the fall: alive again beside the hole, which stays a hole
    EXPECT_TRUE(sim().player().Alive());
    EXPECT_EQ(sim().Outcome().vanished, std::vector<Int3>{vanish});
    sim().Undo();  // the roll off it: back on the tile, which is there again
    EXPECT_EQ(sim().Outcome().player, vanish);
    EXPECT_TRUE(sim().Outcome().vanished.empty());
    // The roll off the tile also took the fragment, so this one undo gives both back.
    EXPECT_TRUE(sim().Outcome().taken.empty());
    EXPECT_FLOAT_EQ(TileAt(vanish).GetTransparency()->Alpha(), 0.0f);  // fading in
    sim().Wait(0.35f);
    EXPECT_FLOAT_EQ(TileAt(vanish).GetTransparency()->Alpha(), 1.0f);

    events.clear();
    sim().Roll({1, 0, 0});
    EXPECT_EQ(Events("tile").size(), 1u);
    EXPECT_EQ(Events("tile").at(0)["exists"], false);
    EXPECT_EQ(sim().Outcome().vanished, std::vector<Int3>{vanish});
    EXPECT_EQ(sim().Outcome().taken, std::vector<Int3>{Int3(1, 2, 1)});
}

// Over the fragment, onto an arrow that sends the player back over it: two entries in one
// roll, one pickup; playing back returns the fragment only with the first entry's undo.
TEST_F(TilesAndItems, FragmentEnteredTwiceComesBackOnlyWithTheUndoOfTheFirstEntry) {
    // The roll enters x = 0 and takes the fragment, the slide goes on to x = 1, the arrow sends
    // the player back over x = 0, and the last step ends at x = -1: four steps, with x = 0 entered
    // by the first and third.
    Play(CubeText(3, {{"top", {" F  .  .", " OP ~* <", " .  .  ."}}}));
    sim().Roll({1, 0, 0});
    EXPECT_EQ(Events("fragment").size(), 1u);
    EXPECT_EQ(Steps().size(), 4u);
    EXPECT_EQ(sim().Outcome().player, Int3(-1, 2, 0));
    events.clear();

    sim().Undo();
    // The names passed in are left out of the result. One Undo plays all four steps back, and the
    // fragment follows the last of them, which undoes the first entry.
    EXPECT_EQ(
        Names({"animation_start", "animation_end", "move_end", "sound", "tile"}),
        (std::vector<std::string>{"undo_step", "undo_step", "undo_step", "undo_step", "fragment"}));
    EXPECT_EQ(Events("fragment").at(0)["taken"], false);
    EXPECT_FLOAT_EQ(
        sim().cube().gameObject().GetComponentInChildren<Fragment>()->GetTransparency()->Alpha(),
        1.0f);
}

// The roll takes the fragment but ends in a death without a win. The undo then brings the player
// back with the fragment still taken, and that return counts as an arrival at an active finish.
TEST_F(TilesAndItems, IrreversibleFragmentStaysTakenSoUndoOntoTheFinishWins) {
    Play(FixtureLayout("undo-win.cube"));
    sim().Roll({1, 0, 0});
    ASSERT_FALSE(sim().player().Alive());
    ASSERT_TRUE(Events("win").empty());

    sim().Undo();
    EXPECT_EQ(sim().Outcome().taken, std::vector<Int3>{Int3(1, 2, 0)});
    EXPECT_EQ(Events("fragment").size(), 1u);  // taken, never given back
    EXPECT_EQ(Events("win").size(), 1u);
    EXPECT_EQ(sim().cubeManager().StateProvider().State(), CubeState::FADE_OUT);
}

TEST_F(TilesAndItems, ArrowTileSlidesThePlayerAlongItsLocalMinusX) {
    Play(CubeText(3, {{"top", {" F  O  .", " OP ^  .", " .  .  ."}}}));
    // Ties the layout's "^" to the tile's rotation: local left turned to world forward is the
    // shift [0,0,1] expected below.
    ASSERT_TRUE(ApproxEqual(TileAt({0, 2, 0}).transform().rotation() * Float3::Left(),
                            Float3::Forward(), 1e-5f));
    sim().Roll({1, 0, 0});
    EXPECT_EQ(Steps(),
              (std::vector<std::string>{"ROLL [-1,2,0]>[1,0,0]", "SLIDE [0,2,0]>[0,0,1]"}));
}

TEST_F(TilesAndItems, WithoutFragmentsTheFinishIsActiveOncePresentAndTheFirstArrivalWins) {
    Play(CubeText(3, {{"top", {" .  .  .", " OP O  F", " .  .  ."}}}));
    EXPECT_TRUE(SameHue(BeamColor(), kIdle));
    sim().Wait(1.05f);
    EXPECT_TRUE(SameHue(BeamColor(), kActive));

    sim().Roll({1, 0, 0});
    EXPECT_TRUE(Events("win").empty());
    sim().Roll({1, 0, 0});
    EXPECT_EQ(Events("win").size(), 1u);
}

TEST_F(TilesAndItems, TakingTheLastFragmentTurnsTheBeamsWhenTheChainEnds) {
    Play(CubeText(3, {{"top", {" F  .  .", " OP ~* O", " .  .  ."}}}));
    sim().Wait(1.05f);
    ASSERT_TRUE(SameHue(BeamColor(), kIdle));
    Rgba whenTaken, whenEnded;
    // The colours are sampled inside the events, since Roll returns only after the whole chain has
    // ended.
    sim().cube().gameObject().GetComponentInChildren<Fragment>()->OnTakenChanged.Subscribe(
        [&](bool) { whenTaken = BeamColor(); });
    sim().playerEvents().OnAnimationEnd.Subscribe([&] { whenEnded = BeamColor(); });

    sim().Roll({1, 0, 0});
    EXPECT_TRUE(SameHue(whenTaken, kIdle));
    EXPECT_TRUE(SameHue(whenEnded, kIdle));  // the slide took 0.1 s more; no blend yet
    sim().Wait(0.5f);
    EXPECT_FALSE(SameHue(BeamColor(), kIdle));
    sim().Wait(0.6f);
    EXPECT_TRUE(SameHue(BeamColor(), kActive));
}

TEST_F(TilesAndItems, FinishTileSparksOnlyWhilePresentFasterWhenWinningIsPossible) {
    Play(CubeText(3, {{"top", {" .  .  .", " OP O* F", " .  .  ."}}}));
    EXPECT_EQ(Sparks(), 0);  // none while fading in
    sim().Wait(0.95f);
    EXPECT_EQ(Sparks(), 3);  // one each 0.3 s

    sim().Roll({1, 0, 0});  // the last fragment: from now one each 0.1 s
    const int before = Sparks();
    sim().Wait(0.95f);
    // 0.95 s at one each 0.1 s gives 9 or 10, depending on where in the interval the count began.
    EXPECT_NEAR(Sparks() - before, 9, 1);

    sim().Roll({1, 0, 0});  // won: the cube fades out and stops sparking
    const int atWin = Sparks();
    sim().Wait(0.95f);
    // Not an equality, because older sparks may expire during the wait.
    EXPECT_LE(Sparks(), atWin);
}

TEST_F(TilesAndItems, SparkRisesFadesInAndOutAndIsLaunchedAgainAfterItsLifetime) {
    Play(CubeText(3, {{"top", {" .  .  .", " OP O* F", " .  .  ."}}}));
    ShowEntities();
    engine::Ref<engine::GameObject> spark;
    for (int frame = 0; frame < 60 && !spark; ++frame) {
        sim().RunFrame();
        for (auto* child : Finish().transform().children()) {
            if (child->gameObject().name() == "Spark") {
                spark = &child->gameObject();
            }
        }
    }
    ASSERT_TRUE(spark);
    const Transparency& fade = *spark->GetComponent<Transparency>();
    sim().Wait(0.1f);
    EXPECT_NEAR(fade.Alpha(), 0.5f, 0.1f);
    EXPECT_NEAR(spark->transform().localPosition().y, -0.5f + 0.8f * 0.1f / 2.0f, 0.02f);
    sim().Wait(0.9f);
    EXPECT_NEAR(fade.Alpha(), 1.0f - 0.8f / 1.8f, 0.05f);
    EXPECT_NEAR(spark->transform().localPosition().y, -0.5f + 0.4f, 0.02f);
    sim().Wait(1.05f);
    ASSERT_TRUE(spark);
    EXPECT_FALSE(spark->activeSelf());

    // The next spark is the spent one again, its life from the start: low and transparent.
    const std::size_t copies = Finish().transform().childCount();
    for (int frame = 0; frame < 60 && !spark->activeSelf(); ++frame) {
        sim().RunFrame();
    }
    ASSERT_TRUE(spark->activeSelf());
    EXPECT_EQ(Finish().transform().childCount(), copies);
    EXPECT_EQ(fade.Alpha(), 0.0f);
    sim().Wait(0.1f);
    EXPECT_NEAR(fade.Alpha(), 0.5f, 0.1f);
    EXPECT_NEAR(spark->transform().localPosition().y, -0.5f + 0.8f * 0.1f / 2.0f, 0.02f);
}

// One effect per pickup, taken again after an undo: each swells and fades on its own renderer,
// leaving the shared material as it is, and is gone after its half second.
TEST_F(TilesAndItems, PickEffectFadesAndIsGoneAfterItsShortLifeAtEveryPickup) {
    Play(CubeText(3, {{"top", {" .  .  .", " OP O* F", " .  .  ."}}}));
    const Fragment& fragment = *sim().cube().gameObject().GetComponentInChildren<Fragment>();
    const auto effects = [&fragment] {
        std::vector<engine::GameObject*> found;
        for (auto* child : fragment.transform().children()) {
            if (child->gameObject().name() == "Pick Effect") {
                found.push_back(&child->gameObject());
            }
        }
        return found;
    };
    for (int pickup = 1; pickup <= 2; ++pickup) {
        SCOPED_TRACE("pickup " + std::to_string(pickup));
        sim().Roll({1, 0, 0});
        // A leftover from the first pickup would make this two on the second pass.
        ASSERT_EQ(effects().size(), 1u);
        const engine::Ref<engine::GameObject> effect = effects()[0];
        auto& drawn = *effect->GetComponent<engine::MeshRenderer>();
        sim().Wait(0.25f);
        EXPECT_GT(drawn.material().color.a, 0.0f);
        EXPECT_LT(drawn.material().color.a, 0.5f);
        EXPECT_GT(effect->transform().localScale().x, 1.3f);
        EXPECT_FLOAT_EQ(
            fragment.pickEffect->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color.a,
            1.0f);
        sim().Wait(0.3f);
        EXPECT_FALSE(effect);
        sim().Undo();
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(TilesAndItems, FragmentSpinsFiftyDegreesASecond) {
    Play(CubeText(3, {{"top", {" .  .  .", " OP O* F", " .  .  ."}}}));
    const Fragment& fragment = *sim().cube().gameObject().GetComponentInChildren<Fragment>();
    const float start = fragment.transform().localEulerAngles().y;
    sim().Wait(1.0f);
    // A plain difference works only while the angle does not wrap at 360 during the wait; a full
    // turn takes 7.2 s.
    EXPECT_NEAR(fragment.transform().localEulerAngles().y - start, 50.0f, 0.01f);
}

}  // namespace
}  // namespace rollover::testing
