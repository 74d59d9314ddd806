// How the entities come and go with the cube's fades, nearest to the camera first, and how
// those on a movable tile's field bob.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Scene/GameObject.h"
#include "FrameStep.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Puzzle/Item.h"
#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/Player.h"
#include "Puzzle/Tile.h"
#include "Unit/Puzzle/PuzzleTestScene.h"

namespace rollover::testing {
namespace {

using engine::Float3;
using engine::Int3;

constexpr float kFade = 0.35f;

// A cube of faces of three fields: the top face as given, a finish tile in the middle of the
// bottom face, holes elsewhere. Top row r, column c stands at (c - 1, 2, 1 - r).
std::string CubeWithTop(const std::vector<std::string>& top) {
    std::string text = "size 3\ntop\n";
    for (const std::string& row : top) {
        text += row + "\n";
    }
    text += "bottom\n . . .\n . F .\n . . .\n";
    for (const char* face : {"front", "back", "left", "right"}) {
        text += std::string(face) + "\n . . .\n . . .\n . . .\n";
    }
    return text;
}

class EntityPresentation : public ::testing::Test {
protected:
    // The cube cloned as the manager clones it, with the camera at `camera`; it starts on the
    // next frame, in whatever cube state is set by then.
    void Load(const std::vector<std::string>& top, const Float3& camera) {
        world.camera.transform().SetPosition(camera);
        CubeParseResult parsed = ParseCubeFile(CubeWithTop(top), "entities.cube");
        ASSERT_TRUE(parsed.Ok()) << parsed.errors.front().ToString();
        cube = &world.cubeManager.LoadCube(builder.Build(*parsed.layout));
    }

    void SetState(CubeState state) { world.cubeManager.StateProvider().SetState(state); }

    // Runs frames, calling `sample` after each with the seconds since the call began.
    template <class Sample>
    void Run(float seconds, Sample sample) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 1; i <= frames; ++i) {
            world.Frames(1);
            sample(static_cast<float>(i) * kFrame);
        }
    }
    void Run(float seconds) {
        Run(seconds, [](float) {});
    }

    CubeField& FieldAt(const Int3& position) const { return *cube->GetField(position); }
    // Before the cube has started: its entities have woken, its grid is not built yet.
    const Tile& TileBeforeStart(const Int3& position) const {
        for (const CubeField* field : cube->gameObject().GetComponentsInChildren<CubeField>()) {
            if (field->Position() == position) {
                return *field->gameObject().GetComponentInChildren<Tile>();
            }
        }
        throw std::out_of_range("no field there");
    }
    Tile& TileAt(const Int3& position) const { return *FieldAt(position).GetActiveTile(); }
    Item& ItemAt(const Int3& position) const { return *FieldAt(position).Item(); }

    static float Lift(const CubeEntity& entity) { return entity.transform().localPosition().y; }
    static float Alpha(const CubeEntity& entity) { return entity.GetTransparency()->Alpha(); }

    // Lets the intro run to its end, the camera on the top face.
    void LoadPresent(const std::vector<std::string>& top) {
        Load(top, {0.0f, 9.0f, 0.0f});
        SetState(CubeState::FADE_IN);
        Run(1.0f);
        SetState(CubeState::PRESENT);
    }

    PuzzleTestScene world;
    CubeTemplateBuilder builder{world.scene};
    Cube* cube = nullptr;
};

// Camera at (0, 2, 12): the top face's middle column lies 11, 12 and 13 units away.
TEST_F(EntityPresentation, IntroWaitsByDistanceThenDropsAndFadesInOverTheFadeDuration) {
    Load({" .  O  .", " OP O  .", " .  O  ."}, {0.0f, 2.0f, 12.0f});
    SetState(CubeState::FADE_IN);  // before the cube starts: its entities begin at once

    struct Watched {
        const CubeEntity* entity;
        float delay;
        float started = -1.0f;   // the first frame it was off its place
        float halfway = -1.0f;   // its lift halfway through the drop
        float atAlpha1 = -1.0f;  // the first frame it was fully shown
    };
    // The player drops in like the tiles: it stands 12.04 units away.
    std::vector<Watched> watched{{&TileBeforeStart({0, 2, 1}), 0.2f},
                                 {&TileBeforeStart({0, 2, 0}), 0.25f},
                                 {&TileBeforeStart({0, 2, -1}), 0.3f},
                                 {cube->gameObject().GetComponentInChildren<rollover::Player>(),
                                  (std::sqrt(145.0f) - 7.0f) * 0.05f}};
    Run(1.0f, [&](float t) {
        for (Watched& w : watched) {
            const CubeEntity& entity = *w.entity;
            const Float3 at = entity.transform().localPosition();
            EXPECT_FLOAT_EQ(at.x, 0.0f);
            EXPECT_FLOAT_EQ(at.z, 0.0f);
            if (w.started < 0 && at.y > 0.0f) {
                w.started = t;
                // One frame into the drop from one unit up: (1 - (1/60) / 0.35)^3 of the way.
                EXPECT_GT(at.y, 0.8f);
            }
            if (w.started < 0) {
                EXPECT_FLOAT_EQ(Alpha(entity), 0.0f);  // waits where it was authored, unseen
            }
            if (w.started > 0 && w.halfway < 0 && t >= w.started + kFade / 2) {
                w.halfway = at.y;
            }
            if (w.atAlpha1 < 0 && Alpha(entity) == 1.0f) {
                w.atAlpha1 = t;
            }
        }
    });
    for (const Watched& w : watched) {
        SCOPED_TRACE(w.delay);
        EXPECT_NEAR(w.started, w.delay, 2.5f * kFrame);
        // Cubic easing out: most of the way down in the first half.
        EXPECT_NEAR(w.halfway, 0.125f, 0.05f);
        EXPECT_NEAR(w.atAlpha1 - w.started, kFade, 2.5f * kFrame);
        EXPECT_FLOAT_EQ(Lift(*w.entity), 0.0f);
    }
    EXPECT_TRUE(world.errors.empty());
}

// Nearer than seven units the delay is zero or less: the wait ends on the next advance.
TEST_F(EntityPresentation, EntitiesCloseToTheCameraDropAtOnce) {
    Load({" .  .  .", " OP O  .", " .  .  ."}, {0.0f, 2.0f, 0.0f});
    SetState(CubeState::FADE_IN);
    float started = -1.0f;
    Run(0.2f, [&](float t) {
        if (started < 0 && Lift(TileAt({0, 2, 0})) > 0.0f) {
            started = t;
        }
    });
    EXPECT_GT(started, 0.0f);
    EXPECT_LE(started, 3.5f * kFrame);
}

// A cube that has already started waits for the state machine: nothing moves while it is
// absent, and writing FADE_IN starts the intro.
TEST_F(EntityPresentation, StartedCubeWaitsForTheFadeIn) {
    Load({" .  .  .", " OP O  .", " .  .  ."}, {0.0f, 2.0f, 0.0f});
    Run(0.5f);
    const Tile& tile = TileAt({0, 2, 0});
    EXPECT_FLOAT_EQ(Lift(tile), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(tile), 0.0f);
    SetState(CubeState::FADE_IN);
    Run(0.1f);
    EXPECT_GT(Lift(tile), 0.0f);
    EXPECT_GT(Alpha(tile), 0.0f);
}

TEST_F(EntityPresentation, OutroRisesAndFadesEveryEntityButAVanishedTile) {
    LoadPresent({" .  .  .", " xP O* O", " .  .  ."});
    world.input.RollMove({1, 0, 0});  // off the vanish tile, which goes at once
    Run(0.5f);
    const Tile& vanished = *FieldAt({-1, 2, 0}).Tile();
    ASSERT_FALSE(vanished.Visible());
    const Float3 vanishedAt = vanished.transform().localPosition();

    SetState(CubeState::FADE_OUT);
    Run(1.0f);
    const rollover::Player& player = *cube->Player();
    for (const CubeEntity* entity :
         std::vector<const CubeEntity*>{&player, &TileAt({0, 2, 0}), &ItemAt({0, 2, 0}),
                                        &TileAt({1, 2, 0}), &TileAt({0, -2, 0})}) {
        SCOPED_TRACE(entity->gameObject().name());
        EXPECT_NEAR(Lift(*entity), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(Alpha(*entity), 0.0f);
        EXPECT_FALSE(entity->GetTransparency()->visible);
    }
    EXPECT_EQ(vanished.transform().localPosition(), vanishedAt);
    EXPECT_FLOAT_EQ(Alpha(vanished), 0.0f);
    EXPECT_TRUE(world.errors.empty());
}

// The outro waits by distance as the intro does: the nearest rises first.
TEST_F(EntityPresentation, OutroGoesNearestFirst) {
    LoadPresent({" .  .  .", " OP O  .", " .  .  ."});
    world.camera.transform().SetPosition({0.0f, 2.0f, 10.0f});  // (0, 2, 0) is 10 away: 0.15 s
    SetState(CubeState::FADE_OUT);
    const Tile& near = TileAt({0, 2, 0});
    const Tile& far = TileAt({0, -2, 0});  // the finish, sqrt(116) away: 0.19 s
    float nearRose = -1.0f;
    float farRose = -1.0f;
    Run(1.0f, [&](float t) {
        if (nearRose < 0 && Lift(near) > 0.0f) {
            nearRose = t;
        }
        if (farRose < 0 && Lift(far) > 0.0f) {
            farRose = t;
        }
    });
    EXPECT_NEAR(nearRose, 0.15f, 2.5f * kFrame);
    EXPECT_NEAR(farRose, (std::sqrt(116.0f) - 7.0f) * 0.05f, 2.5f * kFrame);
    EXPECT_LT(nearRose, farRose);
}

// A movable tile and the fragment on it bob together; solid tiles and their items, and the
// player, stay on their fields.
TEST_F(EntityPresentation, OnlyWhatStandsOnAMovableTileBobs) {
    LoadPresent({" .  .  .", " OP O* Om*", " .  .  ."});
    const Tile& movable = TileAt({1, 2, 0});
    const Item& carried = ItemAt({1, 2, 0});
    float low = 1.0f;
    float high = -1.0f;
    float worstOffSine = 0.0f;
    // The bob's clock started with the first frame of presence, a frame or so into the run.
    const float phase = std::asin(Lift(movable) / 0.3f) / 1.4f;
    Run(5.0f, [&](float t) {
        const float y = Lift(movable);
        EXPECT_FLOAT_EQ(Lift(carried), y);
        low = std::min(low, y);
        high = std::max(high, y);
        worstOffSine =
            std::max(worstOffSine, std::fabs(y - 0.3f * std::sin(1.4f * (t + phase - kFrame))));
        for (const CubeEntity* still : std::vector<const CubeEntity*>{
                 &TileAt({0, 2, 0}), &ItemAt({0, 2, 0}), &TileAt({-1, 2, 0})}) {
            EXPECT_EQ(still->transform().localPosition(), Float3::Zero());
        }
        EXPECT_TRUE(
            ApproxEqual(cube->Player()->transform().localPosition(), Float3::Zero(), 1e-5f));
    });
    EXPECT_NEAR(high, 0.3f, 1e-3f);
    EXPECT_NEAR(low, -0.3f, 1e-3f);
    EXPECT_LT(worstOffSine, 0.01f);
}

// Picked up, the tile and the fragment on its field stand 0.4 high; once the tile is brought
// onto the next field the fragment rests on its own field, and the tile stays up until the
// drag ends.
TEST_F(EntityPresentation, DraggedTileStandsHighUntilReleased) {
    LoadPresent({" .  .  .", " OP O  Om*", " .  .  ."});
    CubeField& start = FieldAt({1, 2, 0});
    CubeField& next = FieldAt({1, 2, 1});
    Tile& movable = *start.FloatingTile();
    const Item& fragment = ItemAt({1, 2, 0});

    world.input.TileMoveStart(start);
    Run(0.1f);
    EXPECT_FLOAT_EQ(Lift(movable), 0.4f);
    EXPECT_FLOAT_EQ(Lift(fragment), 0.4f);

    next.BringTile(movable);
    world.input.TileMoveState().SetCurrentField(&next);
    world.input.TileMoveStep();
    Run(0.1f);
    EXPECT_FLOAT_EQ(Lift(movable), 0.4f);
    EXPECT_FLOAT_EQ(Lift(fragment), 0.0f);  // a hole under it now: nothing to float on

    world.input.TileMoveEnd();
    Run(0.5f);
    EXPECT_NE(Lift(movable), 0.4f);
    EXPECT_LT(std::fabs(Lift(movable)), 0.3f + 1e-5f);
}

// Under the player a movable tile rests; the player itself never floats.
TEST_F(EntityPresentation, MovableTileRestsUnderThePlayer) {
    LoadPresent({" .  .  .", " OmP O  .", " .  .  ."});
    const Tile& movable = TileAt({-1, 2, 0});
    Run(1.0f, [&](float) { EXPECT_FLOAT_EQ(Lift(movable), 0.0f); });

    world.input.RollMove({1, 0, 0});
    // Free of the player it bobs, on the clock that ran on while it rested.
    float widest = 0.0f;
    Run(2.0f, [&](float) { widest = std::max(widest, std::fabs(Lift(movable))); });
    EXPECT_GT(widest, 0.25f);

    world.input.RollMove({-1, 0, 0});
    Run(0.2f);
    Run(1.0f, [&](float) { EXPECT_FLOAT_EQ(Lift(movable), 0.0f); });
    EXPECT_TRUE(
        ApproxEqual(cube->Player()->transform().position(), Float3{-1.0f, 2.0f, 0.0f}, 1e-4f));
}

// A cube replaced while its entities wait or drop: their tweens stop and their waits find
// them gone.
TEST_F(EntityPresentation, CubeDestroyedInTheMiddleOfItsIntroLeavesNothingBehind) {
    Load({" .  O  .", " OP O  Om*", " .  O  ."}, {0.0f, 2.0f, 12.0f});
    SetState(CubeState::FADE_IN);
    Run(0.27f);  // some dropping, some still waiting
    world.scene.Destroy(cube->gameObject());
    Run(1.0f);
    EXPECT_TRUE(world.errors.empty());
    EXPECT_EQ(world.tweener.RunningCount(), 0u);
}

}  // namespace
}  // namespace rollover::testing
