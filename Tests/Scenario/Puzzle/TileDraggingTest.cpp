// Dragging movable tiles with the pointer, through the camera, the pointer ray and the planes'
// pointer events: which presses start a drag, where the tile may go, how the planes are lit,
// how a drag ends, and what a drag leaves behind.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Render/MeshRenderer.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/SfxPlayer.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/Tile.h"
#include "Puzzle/TileMove.h"
#include "Scenario/Puzzle/PuzzleScenario.h"

namespace rollover::testing {
namespace {

using engine::Int3;
using Fields = std::set<Int3>;

// The top face: movable tiles A (0, 2, 1) and B (1, 2, 1), holes beside A at (-1, 2, 1) and
// (0, 2, 0), a solid tile, a vanish tile that is still there, the player and the finish. The
// back face beyond A's edge is all holes.
const std::vector<std::string> kTop = {" .  Om Om", " O  .  x", " OP .  F"};
constexpr Int3 kA{0, 2, 1};
constexpr Int3 kB{1, 2, 1};

class TileDragging : public PuzzleScenario {
protected:
    // The top face as given; the bottom face, below it, all holes unless given too.
    void PlayTop(const std::vector<std::string>& top = kTop,
                 const std::vector<std::string>& bottom = {}) {
        Play(CubeText(3, {{"top", top}, {"bottom", bottom}}));
    }

    // Fields whose plane is shown in this colour, once the fades have run their course.
    Fields Lit(const engine::Rgba& color) {
        sim().Wait(0.5f);
        Fields lit;
        for (const CubeField* field : AllFields()) {
            const CubeFieldPlane& plane = *field->Plane();
            const auto& fade = *plane.gameObject().GetComponent<Transparency>();
            const engine::Rgba shown =
                plane.gameObject().GetComponent<engine::MeshRenderer>()->material().color;
            if (fade.visible && shown.r == color.r && shown.g == color.g && shown.b == color.b) {
                lit.insert(field->Position());
            }
        }
        return lit;
    }
    Fields Green() { return Lit({0.0f, 1.0f, 0.0f, 1.0f}); }
    Fields Grey() { return Lit({0.5f, 0.5f, 0.5f, 1.0f}); }
    Fields Shown() {
        sim().Wait(0.5f);
        Fields shown;
        for (const CubeField* field : AllFields()) {
            if (field->Plane()->gameObject().GetComponent<Transparency>()->visible) {
                shown.insert(field->Position());
            }
        }
        return shown;
    }
    Fields Interactable() {
        Fields found;
        for (const CubeField* field : AllFields()) {
            if (field->Plane()->IsInteractable()) {
                found.insert(field->Position());
            }
        }
        return found;
    }
    Fields Floating() {
        Fields found;
        for (const CubeField* field : AllFields()) {
            if (field->FloatingTile()) {
                found.insert(field->Position());
            }
        }
        return found;
    }

    void PressOn(const Int3& field) {
        sim().LookAtFaceOf(field);
        sim().PointAt(field);
        sim().Press();
    }
    bool Dragging() { return sim().input().TileMoveState().IsMoving(); }

    std::vector<CubeField*> AllFields() {
        return sim().cube().gameObject().GetComponentsInChildren<CubeField>();
    }
    const TileMove& LastTileMove() {
        return dynamic_cast<const TileMove&>(*sim().cube().MoveHistory().back());
    }
};

TEST_F(TileDragging, APressLightsTheTileGreenAndOnlyTheFreeFieldsBesideItOnItsFaceGrey) {
    PlayTop();
    EXPECT_EQ(Interactable(), (Fields{kA, kB}));
    EXPECT_TRUE(Shown().empty());

    PressOn(kA);
    ASSERT_TRUE(Dragging());
    EXPECT_EQ(Green(), Fields{kA});
    // Not the other movable tile, nor the solid and vanish tiles, nor the holes across the
    // edge on the back face.
    EXPECT_EQ(Grey(), (Fields{{-1, 2, 1}, {0, 2, 0}}));
    EXPECT_EQ(Shown(), (Fields{kA, {-1, 2, 1}, {0, 2, 0}}));
    const auto dimmed = [this](const Int3& field) {
        return sim()
            .cube()
            .GetField(field)
            ->Plane()
            ->gameObject()
            .GetComponent<Transparency>()
            ->secondaryAlpha;
    };
    EXPECT_FLOAT_EQ(dimmed(kA), 0.8f);
    EXPECT_FLOAT_EQ(dimmed({0, 2, 0}), 0.3f);
    // Everything else is out of the pointer's way, apart from the other movable tile.
    EXPECT_EQ(Interactable(), (Fields{kA, kB, {-1, 2, 1}, {0, 2, 0}}));

    // One step on: the colours follow the tile.
    sim().PointAt({0, 2, 0});
    EXPECT_EQ(Green(), (Fields{{0, 2, 0}}));
    EXPECT_EQ(Grey(), (Fields{kA, {0, 2, -1}}));

    sim().Release();
    EXPECT_FALSE(Dragging());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Interactable(), (Fields{kB, {0, 2, 0}}));
}

TEST_F(TileDragging, TheTileFollowsThePointerOntoFreeFieldsBesideItOnly) {
    const struct {
        std::vector<Int3> path;
        Int3 end;
        bool followed;  // onto every field of the path
    } cases[] = {
        {{kA, {0, 2, 0}, {0, 2, -1}}, {0, 2, -1}, true},
        {{kA, {-1, 2, 1}, kA, {0, 2, 0}}, {0, 2, 0}, true},  // back over its start field
        {{kA, kB}, kA, false},                               // another movable tile
        {{kA, {0, 2, 0}, {-1, 2, 0}}, {0, 2, 0}, false},     // a solid tile
        {{kA, {0, 2, 0}, {1, 2, 0}}, {0, 2, 0}, false},      // a vanish tile still there
        {{kA, {0, 2, -1}}, kA, false},                       // two fields away
        {{kA, {-1, 2, 0}, {-1, 2, 1}}, {-1, 2, 1}, false},   // refused, then a free one
    };
    for (const auto& c : cases) {
        PlayTop();
        const std::string path = ::testing::PrintToString(c.path);
        if (c.followed) {
            sim().Drag(c.path);
        } else {
            EXPECT_THROW(sim().Drag(c.path), SimulationError) << path;
        }
        ASSERT_EQ(sim().cube().MoveHistory().size(), 1u) << path;
        EXPECT_EQ(LastTileMove().StartField()->Position(), kA) << path;
        EXPECT_EQ(LastTileMove().EndField()->Position(), c.end) << path;
        EXPECT_EQ(Floating(), (Fields{c.end, kB})) << path;
    }
}

TEST_F(TileDragging, APressStartsNothingUnderThePlayerWhileItMovesOrOutsidePlay) {
    const struct {
        const char* what;
        std::vector<std::string> top;
        std::vector<std::string> bottom;
        Int3 pressed;
        std::function<void(CubeSimulation&)> before;
    } cases[] = {
        {"the player's field", {" .  .  .", " .  OmP O", " .  .  F"}, {}, {0, 2, 0}, {}},
        {"a field without a movable tile", kTop, {}, {-1, 2, 0}, {}},
        // The ray goes no further than the cube: not through to the bottom face.
        {"a field above a movable tile across the cube",
         kTop,
         {" .  .  .", " Om .  .", " .  .  ."},
         {-1, 2, 0},
         {}},
        {"the player rolling",
         kTop,
         {},
         kA,
         [](CubeSimulation& s) {
             s.input().RollMove({0, 0, 1});
             s.RunFrame();
         }},
        {"the cube fading out",
         kTop,
         {},
         kA,
         [](CubeSimulation& s) { s.cubeManager().StateProvider().SetState(CubeState::FADE_OUT); }},
        {"the game paused",
         kTop,
         {},
         kA,
         [](CubeSimulation&) {
             GameManager::Get().StateProvider().SetState(GameState::SETTING_PLAYING);
         }},
    };
    for (const auto& c : cases) {
        PlayTop(c.top, c.bottom);
        const Fields interactable = Interactable();
        sim().LookAtFaceOf(c.pressed);
        sim().PointAt(c.pressed);
        if (c.before) {
            c.before(sim());
        }
        sim().Press();
        EXPECT_FALSE(Dragging()) << c.what;
        EXPECT_TRUE(Green().empty()) << c.what;
        sim().Release();
        sim().Wait(1.0f);
        EXPECT_EQ(Events("tile_move").size(), 0u) << c.what;
        EXPECT_EQ(Interactable(), interactable) << c.what;
    }
}

TEST_F(TileDragging, ACubeReplacedInTheMiddleOfASlideLeavesNoAnimationForTheNextCube) {
    Play(FixtureLayout("endless-slide.cube"));
    sim().input().RollMove({0, 0, -1});  // into the ring of slippery tiles, for ever
    sim().Wait(1.0f);
    ASSERT_TRUE(sim().playerEvents().InAnimation());

    sim().ReplaceCube(ParseLayout(CubeText(3, {{"top", kTop}})));
    EXPECT_FALSE(sim().playerEvents().InAnimation());
    sim().Drag({kA, {0, 2, 0}});
    EXPECT_EQ(Floating(), (Fields{{0, 2, 0}, kB}));
}

TEST_F(TileDragging, AReleaseOverEmptySpaceEndsTheDragWhereTheTileStands) {
    PlayTop();
    PressOn(kA);
    sim().PointAt({0, 2, 0});
    sim().PointAway();
    EXPECT_TRUE(Dragging());
    sim().Release();
    EXPECT_FALSE(Dragging());
    ASSERT_EQ(Events("tile_move").size(), 1u);
    EXPECT_EQ(Events("tile_move")[0]["to"], nlohmann::json::parse("[0,2,0]"));
    EXPECT_EQ(Floating(), (Fields{{0, 2, 0}, kB}));
}

// The tile sounds as it is taken up and as it is let go, not at the steps between.
TEST_F(TileDragging, ATileSoundsAsItIsTakenUpAndAsItIsLetGo) {
    PlayTop();
    SfxPlayer& sfx = sim().sfx();
    sfx.tileLiftClip = engine::MakeAudioClip("lift");
    sfx.tileDropClip = engine::MakeAudioClip("drop");
    const auto played = [this] {
        std::vector<std::string> clips;
        for (const engine::AudioRecord& record : sim().audio().records()) {
            if (record.kind == engine::AudioRecord::Kind::PlayOneShot) {
                clips.push_back(record.clipName);
            }
        }
        return clips;
    };
    PressOn(kA);
    EXPECT_EQ(played(), std::vector<std::string>{"lift"});
    sim().PointAt({0, 2, 0});
    sim().PointAt(kA);
    sim().Release();
    EXPECT_EQ(played(), (std::vector<std::string>{"lift", "drop"}));
}

TEST_F(TileDragging, ADraggedTileFillsTheFieldOfAVanishedTileUntilItIsUndone) {
    Play(FixtureLayout("drag-vanished.cube"));
    sim().Roll({-1, 0, 0});
    sim().Roll({-1, 0, 0});
    const CubeField& vanished = *sim().cube().GetField({0, 2, 0});
    ASSERT_FALSE(vanished.Tile()->Exists());

    sim().Drag({{-1, 2, -1}, {0, 2, -1}, {0, 2, 0}});
    ASSERT_NE(vanished.FloatingTile(), nullptr);
    EXPECT_FALSE(vanished.Tile()->Exists());  // still there, below the dragged tile
    EXPECT_EQ(vanished.GetActiveTile(), vanished.FloatingTile());
    sim().Roll({1, 0, 0});  // onto the dragged tile, not into the hole
    EXPECT_TRUE(sim().player().Alive());
    EXPECT_EQ(sim().player().Field(), &vanished);

    sim().Undo();
    sim().Undo();
    EXPECT_EQ(vanished.FloatingTile(), nullptr);
    EXPECT_EQ(vanished.GetActiveTile(), vanished.Tile());
    EXPECT_NE(sim().cube().GetField({-1, 2, -1})->FloatingTile(), nullptr);
}

TEST_F(TileDragging, ATileDraggedAwayLeavesItsFragmentBehind) {
    Play(FixtureLayout("drag-fragment.cube"));
    const Fragment& fragment = *sim().cube().gameObject().GetComponentInChildren<Fragment>();
    sim().Drag({{-1, 2, 1}, {-1, 2, 0}});  // under the fragment
    sim().Drag({{-1, 2, 0}, {-1, 2, 1}});  // and away again
    const CubeField& left = *sim().cube().GetField({-1, 2, 0});
    EXPECT_EQ(left.Item(), &fragment);
    EXPECT_EQ(fragment.Field(), &left);
    EXPECT_EQ(left.GetActiveTile(), nullptr);
    EXPECT_EQ(sim().cube().GetField({-1, 2, 1})->Item(), nullptr);
    EXPECT_FALSE(fragment.Taken());
}

TEST_F(TileDragging, AfterAnUndoTheFieldTheTileLeftAnswersThePointerButStartsNothing) {
    PlayTop();
    sim().Drag({kA, {0, 2, 0}});
    sim().Undo();
    EXPECT_EQ(Floating(), (Fields{kA, kB}));
    EXPECT_EQ(Interactable(), (Fields{kA, kB, {0, 2, 0}}));
    EXPECT_THROW(sim().Drag({{0, 2, 0}}), SimulationError);
    EXPECT_EQ(sim().cube().MoveHistory().size(), 0u);
    // The next drag recomputes the planes.
    sim().Drag({kA});
    EXPECT_EQ(Interactable(), (Fields{kA, kB}));
}

}  // namespace
}  // namespace rollover::testing
