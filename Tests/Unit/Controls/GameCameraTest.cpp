#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Controls/CubeCamera.h"
#include "Controls/GameCamera.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Flow/StateNames.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Player.h"
#include "Unit/Controls/InteractionTestScene.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::Int3;
using engine::Rotation;

class GameCameraTest : public ::testing::Test {
protected:
    GameCameraTest() { world.anchor->transform().SetPosition({1, 2, 3}); }

    // Puts the player on the field at `position` and the camera at (pitch, yaw).
    void PlacePlayer(const Int3& position) {
        CubeField* field = cube().GetField(position);
        ASSERT_NE(field, nullptr) << position;
        cube().Player()->ChangeField(*field, false);
    }
    Cube& cube() { return *world.cubeManager->ActiveCube(); }
    void Aim(float pitch, float yaw) {
        world.gameCamera->xRot = pitch;
        world.gameCamera->yRot = yaw;
    }
    GameCamera& camera() { return *world.gameCamera; }

    testing::InteractionTestScene world;
};

TEST_F(GameCameraTest, StartsAboveTheTargetAtTheAuthoredAnglesLookingAtIt) {
    world.Frame();
    const Float3 target{1, 2, 3};
    const Float3 expected = target + Rotation::Euler(-45, -225, 0) * Float3{0, 0, 10};
    const engine::Transform& placed = camera().transform();
    EXPECT_TRUE(ApproxEqual(placed.position(), expected, 1e-4f)) << placed.position();
    EXPECT_NEAR(Float3::Distance(placed.position(), target), 10.0f, 1e-4f);
    EXPECT_TRUE(ApproxEqual(placed.forward(), (target - placed.position()).Normalized(), 1e-5f));
    EXPECT_GT(placed.position().y, target.y);  // pitch -45 looks down on the cube
    EXPECT_FLOAT_EQ(camera().GetPitch(), 45.0f);
    EXPECT_TRUE(world.errors.empty());
}

// Each state orbits with the held pointer, spins, or holds still.
TEST_F(GameCameraTest, TheGameStateDecidesBetweenOrbitSpinAndHold) {
    enum class Does { Orbit, Spin, Hold };
    struct Case {
        GameState state;
        Does does;
    };
    const Case cases[] = {
        {GameState::PLAYING, Does::Orbit},
        {GameState::DIALOGUE_INTRO, Does::Hold},
        {GameState::DIALOGUE_OUTRO, Does::Hold},
        {GameState::SETTING_PLAYING, Does::Hold},
        {GameState::HELP, Does::Hold},
        {GameState::MENU, Does::Spin},
        {GameState::SELECT_CUBE, Does::Spin},
        {GameState::PREVIEW_CUBE, Does::Spin},
        {GameState::CREDITS, Does::Spin},
        {GameState::SETTINGS, Does::Spin},
        {GameState::SELECT_LANGUAGE, Does::Spin},
        {GameState::PRIVACY_POLICY, Does::Spin},
        // Last: its title timeout would switch to play two seconds later.
        {GameState::CUBE_TITLE, Does::Orbit},
    };
    world.Frame();
    for (const Case& each : cases) {
        world.SetGameState(each.state);
        Aim(-30, 100);  // within 45 degrees of no face: there is no cube, so no correction
        world.pointer().PointerDown({10, 10});
        world.pointer().AddPointerMotion({0.01f, -0.02f});
        world.Frame(0.5f);
        world.pointer().PointerUp({10, 10});
        world.Frame();
        const float pitch = each.does == Does::Orbit ? -30 - 0.02f * 1000 * 0.5f : -30;
        const float yaw = each.does == Does::Orbit  ? 100 + 0.01f * 1000 * 0.5f
                          : each.does == Does::Spin ? 100 + 20 * 0.5f
                                                    : 100;
        EXPECT_NEAR(camera().xRot, pitch, 1e-3f) << NameOf(each.state);
        EXPECT_NEAR(camera().yRot, yaw, 1e-3f) << NameOf(each.state);
    }
}

// A menu left open for a day still spins at its speed: the yaw stays folded.
TEST_F(GameCameraTest, TheMenuSpinKeepsItsYawFoldedAndItsSpeedAfterADay) {
    world.SetGameState(GameState::MENU);
    world.Frame();
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            world.Frame(60.0f);
        }
    }
    EXPECT_GE(camera().yRot, 0.0f);
    EXPECT_LE(camera().yRot, 360.0f);
    const float before = camera().yRot;
    world.Frame(0.05f);
    EXPECT_NEAR(std::fmod(camera().yRot - before + 360.0f, 360.0f), 1.0f, 1e-3f);

    Aim(-30, std::numeric_limits<float>::infinity());  // folded to a fresh start, not hung
    world.Frame(0.05f);
    EXPECT_EQ(camera().yRot, 0.0f);
    EXPECT_TRUE(std::isfinite(camera().transform().position().x));
}

TEST_F(GameCameraTest, TheUserOrbitStopsAtTheAngleLimitButTheYawRunsOn) {
    world.SetGameState(GameState::PLAYING);
    world.Frame();
    Aim(70, 350);
    world.pointer().PointerDown({10, 10});
    world.pointer().AddPointerMotion({0.05f, 0.05f});  // 50 degrees in a second
    world.Frame(1.0f);
    EXPECT_FLOAT_EQ(camera().xRot, 80.0f);
    EXPECT_NEAR(camera().yRot, 400.0f, 1e-3f);  // not folded back until a correction
    world.pointer().AddPointerMotion({0.0f, -0.2f});
    world.Frame(1.0f);
    EXPECT_FLOAT_EQ(camera().xRot, -80.0f);
    world.pointer().PointerUp({10, 10});
    Aim(85, 0);  // the clamp holds also on frames without any input
    world.Frame(0.1f);
    EXPECT_FLOAT_EQ(camera().xRot, 80.0f);
}

TEST_F(GameCameraTest, ATouchOrbitsByItsMovementAndTakesPrecedenceOverThePointerAxes) {
    world.SetGameState(GameState::PLAYING);
    world.Frame();
    Aim(0, 0);
    world.pointer().SetTouchCount(1);
    world.pointer().PointerDown({100, 100});
    world.pointer().PointerMove({110, 105});  // 10 px right, 5 px up
    world.pointer().AddPointerMotion({1, 1});
    world.Frame(0.5f);
    EXPECT_NEAR(camera().xRot, 5 * 4 * 0.5f, 1e-4f);
    EXPECT_NEAR(camera().yRot, 10 * 4 * 0.5f, 1e-4f);

    // Without a touch and without the button held, pointer motion orbits nothing.
    world.pointer().PointerUp({110, 105});
    world.pointer().SetTouchCount(0);
    world.Frame();
    Aim(0, 0);
    world.pointer().AddPointerMotion({1, 1});
    world.Frame(0.5f);
    EXPECT_FLOAT_EQ(camera().xRot, 0.0f);
    EXPECT_FLOAT_EQ(camera().yRot, 0.0f);
}

TEST_F(GameCameraTest, DuringATileDragTheCameraDoesNotOrbitButStillFollowsItsTarget) {
    world.SetGameState(GameState::PLAYING);
    world.Frame();
    Aim(-20, 10);
    world.input->TileMoveState().SetIsMoving(true);
    world.pointer().PointerDown({10, 10});
    world.pointer().AddPointerMotion({0.1f, 0.1f});
    world.anchor->transform().SetPosition({5, 0, 0});
    world.Frame(0.5f);
    EXPECT_FLOAT_EQ(camera().xRot, -20.0f);
    EXPECT_FLOAT_EQ(camera().yRot, 10.0f);
    EXPECT_NEAR(Float3::Distance(camera().transform().position(), {5, 0, 0}), 10.0f, 1e-4f);
}

class GameCameraCorrection : public GameCameraTest {
protected:
    GameCameraCorrection() {
        world.LoadCube(testing::kSolidCube);
        world.SetGameState(GameState::HELP);  // holds still between the corrections
    }
};

TEST_F(GameCameraCorrection, ALevelCameraOverTheTopFaceTweensUpToFortyFiveDegrees) {
    Aim(0, 30);
    world.playerEvents->AnimationEnd();
    world.Advance(0.15f);
    EXPECT_GT(camera().xRot, -45.0f);  // under way
    EXPECT_LT(camera().xRot, 0.0f);
    world.Advance(0.25f);
    EXPECT_NEAR(camera().xRot, -45.0f, 1e-3f);
    EXPECT_NEAR(camera().yRot, 30.0f, 1e-3f);
    const Float3 toCamera = Rotation::Euler(camera().xRot, camera().yRot, 0) * Float3::Forward();
    EXPECT_NEAR(Float3::Angle(toCamera, Float3::Up()), 45.0f, 1e-3f);
}

// The yaw goes the short way round through 0 in either direction.
TEST_F(GameCameraCorrection, TheYawTurnsTheShortWayRound) {
    struct Case {
        Int3 field;  // on the right face (normal +x, yaw 90) or the left one (-x, 270)
        float yaw;
        float startYaw;
        float endYaw;
    };
    for (const Case each : {Case{{2, 0, 0}, 350, 350, 405}, Case{{-2, 0, 0}, 10, 370, 315}}) {
        PlacePlayer(each.field);
        Aim(0, each.yaw);
        world.input->ArrowPlaneCube();
        EXPECT_FLOAT_EQ(camera().yRot, each.startYaw);
        world.Advance(0.02f);
        EXPECT_GT(std::fabs(camera().yRot - each.endYaw), 1.0f) << "still turning";
        const float first = camera().yRot;
        EXPECT_LT(std::fabs(first - each.endYaw), std::fabs(each.startYaw - each.endYaw));
        world.Advance(0.4f);
        EXPECT_NEAR(camera().yRot, each.endYaw, 1e-3f) << each.yaw;
        EXPECT_NEAR(camera().xRot, 0.0f, 1e-3f) << each.yaw;
    }
}

TEST_F(GameCameraCorrection, ACameraAlreadyWithinFortyFiveDegreesOnlyFoldsItsYaw) {
    for (const float yaw : {725.0f, -355.0f}) {
        Aim(-60, yaw);
        world.playerEvents->AnimationEnd();
        EXPECT_FLOAT_EQ(camera().yRot, 5.0f);
        world.Advance(0.4f);  // and nothing turns it afterwards
        EXPECT_FLOAT_EQ(camera().yRot, 5.0f);
        EXPECT_FLOAT_EQ(camera().xRot, -60.0f);
    }
}

TEST_F(GameCameraCorrection, EnteringPlayCorrectsAndTheUserOrbitThenRunsWithTheTween) {
    Aim(0, 30);
    world.SetGameState(GameState::PLAYING);
    world.pointer().PointerDown({10, 10});
    world.pointer().AddPointerMotion({0.01f, 0.0f});
    world.Frame(0.1f);  // the orbit adds 1 degree, the correction writes over it
    world.pointer().PointerUp({10, 10});
    world.Advance(0.3f);
    EXPECT_NEAR(camera().xRot, -45.0f, 1e-3f);
    EXPECT_NEAR(camera().yRot, 30.0f, 1e-3f);
    EXPECT_TRUE(world.errors.empty());
}

// Straight behind the face the way to turn is not given by the two directions; the camera
// still ends 45 degrees off the normal, on a pose it can be placed at.
TEST_F(GameCameraCorrection, ACameraStraightBehindThePlayersFaceStillEndsFortyFiveDegreesOff) {
    PlacePlayer({0, 0, -2});  // the front face, normal (0, 0, -1)
    Aim(0, 0);                // looking at the back face
    world.input->ArrowPlaneCube();
    world.Advance(0.4f);
    ASSERT_TRUE(std::isfinite(camera().xRot) && std::isfinite(camera().yRot));
    const Float3 toCamera = Rotation::Euler(camera().xRot, camera().yRot, 0) * Float3::Forward();
    EXPECT_NEAR(Float3::Angle(toCamera, {0, 0, -1}), 45.0f, 1e-2f);
    const Float3 placed = camera().transform().position() - world.anchor->transform().position();
    EXPECT_TRUE(ApproxEqual(placed, toCamera * 10.0f, 1e-3f)) << placed;
    EXPECT_TRUE(world.errors.empty());
}

// A camera that starts while the game already plays hears the state at once and corrects.
TEST_F(GameCameraCorrection, ACameraStartingDuringPlayCorrectsAtOnce) {
    world.SetGameState(GameState::PLAYING);
    GameCamera* late = nullptr;
    {
        engine::Scene::AwakeBatch batch(world.scene);
        late = &world.scene.CreateObject("Second Camera").AddComponent<GameCamera>();
        late->target = world.anchor;
        late->xRot = 0;
        late->yRot = 30;
    }
    world.Advance(0.4f);
    EXPECT_NEAR(late->xRot, -45.0f, 1e-3f);
    EXPECT_NEAR(late->yRot, 30.0f, 1e-3f);
    EXPECT_TRUE(world.errors.empty());
}

// Destroyed in the middle of a correction: the correction stops writing and nothing that the
// camera subscribed to reaches it any more.
TEST_F(GameCameraCorrection, ADestroyedCameraIsLeftAloneByItsCorrectionAndItsEvents) {
    Aim(0, 30);
    world.playerEvents->AnimationEnd();
    world.Advance(0.1f);
    world.scene.Destroy(camera().gameObject());
    world.Frame(0.02f);
    world.playerEvents->AnimationEnd();
    world.input->ArrowPlaneCube();
    world.SetGameState(GameState::PLAYING);
    world.Advance(0.4f);
    EXPECT_TRUE(world.errors.empty());
}

TEST_F(GameCameraCorrection, WithoutAPlayerThereIsNothingToTurnTo) {
    world.scene.Destroy(cube().gameObject());
    world.Frame();
    Aim(0, 400);
    world.playerEvents->AnimationEnd();
    world.Advance(0.4f);
    EXPECT_FLOAT_EQ(camera().xRot, 0.0f);
    EXPECT_FLOAT_EQ(camera().yRot, 40.0f);
    EXPECT_TRUE(world.errors.empty());
}

TEST_F(GameCameraTest, ACornerCameraShowsItsTargetOffsetFromTheLowerLeftCorner) {
    world.platform.platform().SetScreenSize(2000, 1000);
    world.gameCamera->corner = true;
    world.gameCamera->offset = {1.5f, 2.0f};
    world.camera->orthographicSize = 5.0f;  // 20 by 10 world units on screen
    world.Frame();
    const Float3 seen = world.camera->WorldToScreenPoint({1, 2, 3});
    EXPECT_NEAR(seen.x, 1.5f * 100, 1e-2f);  // 100 pixels per world unit
    EXPECT_NEAR(seen.y, 2.0f * 100, 1e-2f);
    EXPECT_NEAR(seen.z, 10.0f, 1e-3f);
}

// In landscape, play leaves room above the cube for the title; the menus and portrait keep it
// in the middle, and the view eases from one to the other.
TEST_F(GameCameraTest, InLandscapePlayTheTargetIsSeenBelowTheMiddle) {
    world.gameCamera->landscapeDrop = 0.3f;
    world.camera->orthographicSize = 5.0f;  // 1000 px high: 100 px a world unit
    struct Case {
        int width, height;
        GameState state;
        float below;  // pixels below the middle, once settled
    };
    const auto below = [&](int height) {
        Aim(-30, 45);
        world.Frame(0.01f);
        return static_cast<float>(height) / 2 - world.camera->WorldToScreenPoint({1, 2, 3}).y;
    };
    world.SetGameState(GameState::MENU);
    world.Advance(1.0f);
    float previous = 0.0f;
    for (const Case& c :
         {Case{2000, 1000, GameState::PLAYING, 150.0f},
          Case{2000, 1000, GameState::SETTING_PLAYING, 150.0f},
          Case{2000, 1000, GameState::MENU, 0.0f}, Case{1000, 2000, GameState::PLAYING, 0.0f}}) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                                 std::string(NameOf(c.state));
        world.platform.platform().SetScreenSize(c.width, c.height);
        world.SetGameState(c.state);
        const float first = below(c.height);
        if (c.width > c.height) {
            // One short frame in, the view has only begun to move.
            EXPECT_LT(std::fabs(first - previous), 0.2f * std::fabs(c.below - previous) + 1.0f)
                << what;
        }
        world.Advance(1.0f);
        previous = below(c.height);
        EXPECT_NEAR(previous, c.below, 0.5f) << what;
    }
}

TEST_F(GameCameraTest, ACubeCameraFitsItsHalfWidthToTheScreen) {
    world.platform.platform().SetScreenSize(2000, 1000);
    auto& fitted = world.camera->gameObject().AddComponent<CubeCamera>();
    EXPECT_FLOAT_EQ(fitted.CalcSize(), 5.0f);
    world.Frame();
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 5.0f);
    world.platform.platform().SetScreenSize(1000, 2000);
    EXPECT_FLOAT_EQ(fitted.CalcSize(), 20.0f);
}

// A window resized or a phone turned: the view is fitted again, and a least half-height keeps a
// wide screen from cutting the cube off while leaving tall screens as they were.
TEST_F(GameCameraTest, ACubeCameraRefitsWhenTheScreenChangesAndKeepsItsLeastHeight) {
    world.platform.platform().SetScreenSize(1000, 2000);
    auto& fitted = world.camera->gameObject().AddComponent<CubeCamera>();
    fitted.size = 6.0f;
    fitted.minHalfHeight = 6.0f;
    world.Frame();
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 12.0f);
    world.platform.platform().SetScreenSize(1920, 1080);
    world.Frame();
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 6.0f);
    world.platform.platform().SetScreenSize(1080, 1920);
    world.Frame();
    EXPECT_FLOAT_EQ(world.camera->orthographicSize, 6.0f * 1920.0f / 1080.0f);
}

}  // namespace
}  // namespace rollover
