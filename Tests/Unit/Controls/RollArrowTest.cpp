#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Controls/Arrow.h"
#include "Controls/ArrowPlane.h"
#include "Controls/ArrowPlaneCube.h"
#include "Controls/KeyboardPlay.h"
#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PointerDownDispatcher.h"
#include "Engine/UI/Button.h"
#include "Flow/DebugCheats.h"
#include "Motion/Transparency.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Player.h"
#include "Puzzle/Tile.h"
#include "Unit/Controls/InteractionTestScene.h"

namespace rollover {
namespace {

using engine::Float2;
using engine::Float3;
using engine::GameObject;
using engine::Int3;
using engine::Rotation;

// The four arrows as the main scene lays them out around the panel's centre: each points along
// its object's local up, away from the centre, and steps along the same field-local axis.
struct ArrowLayout {
    const char* name;
    Float3 position;
    float turn;  // about the screen axis, degrees
    int x;
    int y;
};
constexpr std::array<ArrowLayout, 4> kArrows{{
    {"Arrow Up", {0, 90, 0}, 0, 0, 1},
    {"Arrow Right", {90, 0, 0}, -90, 1, 0},
    {"Arrow Down", {0, -90, 0}, 180, 0, -1},
    {"Arrow Left", {-90, 0, 0}, 90, -1, 0},
}};

// A cube with the arrow plane on a screen-space root; the arrows in kArrows order.
class RollArrowTest : public ::testing::Test {
protected:
    void Build(std::string_view cubeText) {
        world = std::make_unique<testing::InteractionTestScene>();
        {
            engine::Scene::AwakeBatch batch(world->scene);
            GameObject& hud = world->scene.CreateObject("HUD");
            GameObject& planeObject = world->scene.CreateObject("Arrow Plane", &hud.transform());
            planeObject.transform().SetLocalPosition({270, 270, 0});
            planeObject.AddComponent<Transparency>();
            plane = &planeObject.AddComponent<ArrowPlane>();
            for (const ArrowLayout& layout : kArrows) {
                GameObject& object =
                    world->scene.CreateObject(layout.name, &planeObject.transform());
                object.transform().SetLocalPosition(layout.position);
                object.transform().SetLocalRotation(Rotation::Euler(0, 0, layout.turn));
                object.AddComponent<Transparency>().startAlpha = 1.0f;
                Arrow& arrow = object.AddComponent<Arrow>();
                arrow.x = layout.x;
                arrow.y = layout.y;
                arrows.push_back(&arrow);
                // The arrow's click control, as the scene binds it.
                object.AddComponent<engine::Button>().OnClick.Subscribe(
                    [&arrow] { arrow.OnClick(); });
            }
        }
        world->scene.CreateObject("Keyboard Play").AddComponent<KeyboardPlay>();
        world->LoadCube(cubeText);
        world->input->OnRollMove.Subscribe([this](Int3 shift) { rolls.push_back(shift); });
        world->SetGameState(GameState::PLAYING);
        world->SetCubeState(CubeState::PRESENT);
        world->Advance(0.5f);  // the panel's fade-in and the camera's correction
    }

    Cube& cube() const { return *world->cubeManager->ActiveCube(); }
    CubeField& Field(const Int3& position) const {
        CubeField* field = cube().GetField(position);
        EXPECT_NE(field, nullptr) << position;
        return *field;
    }
    // Puts the player there and lets the panel sample its field, as a loaded cube does.
    void PlacePlayer(const Int3& position) {
        cube().Player()->ChangeField(Field(position), false);
        world->cubeManager->CubeLoaded();
    }
    void RefreshArrows() {
        // The end of an animation is what makes the arrows look again.
        world->playerEvents->AnimationStart();
        world->playerEvents->AnimationEnd();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const Arrow* arrow : arrows) {
            shown.push_back(arrow->interactable && arrow->GetTransparency()->Alpha() == 1.0f);
        }
        return shown;
    }

    std::unique_ptr<testing::InteractionTestScene> world;
    ArrowPlane* plane = nullptr;
    std::vector<Arrow*> arrows;  // up, right, down, left
    std::vector<Int3> rolls;
};

// A size 3 cube: on top the player in the middle, a hole to its right, a vanish tile to its
// left; the back face has a hole just over the top face's far edge.
constexpr std::string_view kMixedCube = R"(size 3
top
  O O  O
  x OP .
  O O  O
front
  O O O
  O O O
  O O O
bottom
  O O O
  O F O
  O O O
left
  O O O
  O O O
  O O O
right
  O O O
  O O O
  O O O
back
  O . O
  O O O
  O O O
)";

TEST_F(RollArrowTest, AStepTurnsThroughThePlayersFieldAndGoesAroundTheEdge) {
    Build(testing::kSolidCube);
    struct Case {
        Int3 player;
        int x, y;
        Int3 landing;
    };
    const Case cases[] = {
        {{0, 2, 0}, 1, 0, {1, 2, 0}},     // top: field-local x is world x
        {{0, 2, 0}, 0, 1, {0, 2, 1}},     // and local z world z
        {{0, -2, 0}, 1, 0, {-1, -2, 0}},  // bottom, upside down: x turns over
        {{0, 0, -2}, 0, 1, {0, 1, -2}},   // front: local z is up
        {{-2, 0, 0}, 1, 0, {-2, 0, -1}},  // left
        {{1, 2, 0}, 1, 0, {2, 1, 0}},     // over the edge onto the right face
        {{0, 0, -2}, 0, -1, {0, -1, -2}},
        {{0, -1, -2}, 0, -1, {0, -2, -1}},  // front's lowest row onto the bottom
    };
    for (const Case& each : cases) {
        PlacePlayer(each.player);
        EXPECT_EQ(arrows[0]->GetTileAfterMove(each.x, each.y), Field(each.landing).GetActiveTile())
            << each.player << " (" << each.x << ", " << each.y << ")";
    }
    // A field turned 90 degrees about z: floating-point error is rounded away.
    PlacePlayer({0, 2, 0});
    Field({0, 2, 0}).transform().SetRotation(Rotation::Euler(0, 0, 90));
    EXPECT_EQ(arrows[1]->GetTileAfterMove(1, 0), nullptr);  // (0, 3, 0) and (0, 2, 0): no tile
    PlacePlayer({1, 2, 0});
    Field({1, 2, 0}).transform().SetRotation(Rotation::Euler(0, 0, 90));
    arrows[1]->OnClick();
    EXPECT_EQ(rolls, (std::vector<Int3>{{0, 1, 0}}));
    EXPECT_TRUE(world->errors.empty());
}

TEST_F(RollArrowTest, OnlyStepsThatLandOnAnExistingTileAreOffered) {
    Build(kMixedCube);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, true}));  // up, right, down, left

    Field({-1, 2, 0}).Tile()->SetExists(false);  // the vanish tile has gone
    RefreshArrows();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, false}));

    PlacePlayer({1, 2, 1});  // the far right corner: up goes over onto the back face
    RefreshArrows();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, true}));
    PlacePlayer({0, 2, 1});  // over the far edge is the back face's hole
    RefreshArrows();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(world->errors.empty());
}

TEST_F(RollArrowTest, DuringARollAllArrowsHideAndADeadPlayerIsOfferedNothing) {
    Build(kMixedCube);
    arrows[0]->OnClick();  // up, onto (0, 2, 1)
    ASSERT_EQ(rolls, (std::vector<Int3>{{0, 0, 1}}));
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(world->playerEvents->InAnimation());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    arrows[2]->OnClick();  // hidden arrows do not roll
    EXPECT_EQ(rolls.size(), 1u);
    world->Advance(1.0f);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true}));

    arrows[2]->OnClick();  // back to the middle, then right into the hole
    world->Advance(1.0f);
    world->input->RollMove({1, 0, 0});
    world->Advance(3.0f);
    ASSERT_FALSE(cube().Player()->Alive());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(world->errors.empty());
}

TEST_F(RollArrowTest, ATileDragHidesTheArrowsAndItsEndOrPlayResumingShowsThemAgain) {
    Build(kMixedCube);
    const std::vector<bool> offered{true, false, true, true};
    ASSERT_EQ(Shown(), offered);
    world->input->OnTileMoveStart.Raise();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    world->input->OnTileMoveEnd.Raise();
    EXPECT_EQ(Shown(), offered);

    // Play resuming while the player still rolls waits for the roll's end: a roll started
    // during another would take over its steps.
    world->playerEvents->AnimationStart();
    world->SetGameState(GameState::PLAYING);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    world->playerEvents->AnimationEnd();
    EXPECT_EQ(Shown(), offered);
    world->SetGameState(GameState::PLAYING);
    EXPECT_EQ(Shown(), offered);
}

// The panel shows only in play: hidden, its object is switched off, so no arrow's click control
// rolls, even when a roll ended meanwhile and the arrows looked again.
TEST_F(RollArrowTest, WhileThePanelIsHiddenNoArrowRolls) {
    Build(testing::kSolidCube);
    plane->gameStates = {GameState::PLAYING};
    world->SetGameState(GameState::SETTING_PLAYING);
    world->Advance(0.5f);
    EXPECT_FLOAT_EQ(arrows[1]->GetTransparency()->CombinedAlpha(), 0.0f);
    RefreshArrows();
    for (Arrow* arrow : arrows) {
        arrow->gameObject().GetComponent<engine::Button>()->Click();
    }
    EXPECT_TRUE(rolls.empty());

    world->SetGameState(GameState::PLAYING);
    world->Advance(0.5f);
    arrows[1]->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(rolls, (std::vector<Int3>{{1, 0, 0}}));
    EXPECT_TRUE(world->errors.empty());
}

TEST_F(RollArrowTest, AClickRollsOnlyWhileTheCubeIsPresent) {
    Build(testing::kSolidCube);
    for (const CubeState state : {CubeState::ABSENT, CubeState::FADE_IN, CubeState::FADE_OUT}) {
        world->SetCubeState(state);
        arrows[1]->OnClick();
    }
    EXPECT_TRUE(rolls.empty());
    world->SetCubeState(CubeState::PRESENT);
    arrows[1]->OnClick();
    EXPECT_EQ(rolls, (std::vector<Int3>{{1, 0, 0}}));
}

// The panel's turn about the screen axis for the three kinds of field.
TEST_F(RollArrowTest, ThePanelTurnsWithTheCameraByThePlayersFace) {
    Build(testing::kSolidCube);
    world->SetGameState(GameState::HELP);  // the camera holds where it is put
    struct Case {
        Int3 player;
        float pitch, yaw;  // of the orbit; the camera's own yaw is 180 more
        float angle;
    };
    const Case cases[] = {
        {{0, 2, 0}, -60, 30, 210},   // top: the camera's yaw
        {{0, -2, 0}, 60, 30, 330},   // bottom: 180 - camera yaw = 180 - 210
        {{0, 0, -2}, -45, 180, 0},   // front, yaws equal: d = 180
        {{0, 0, -2}, -45, 270, 45},  // camera yaw 90 over the face's 0: d = 270
        {{0, 0, -2}, -45, 90, 315},  // -90 the other way: d = 90, angle -45
        {{0, 0, -2}, 0, 225, 0},     // level: no turn whatever the yaw
        {{2, 0, 0}, -45, 0, 315},    // right (face yaw 270), camera yaw 180: d = 90
    };
    for (const Case& each : cases) {
        PlacePlayer(each.player);
        world->gameCamera->xRot = each.pitch;
        world->gameCamera->yRot = each.yaw;
        world->Frame();
        world->Frame();
        const float turned = plane->transform().localEulerAngles().z;
        const float off = std::fmod(std::fabs(turned - each.angle) + 180.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(off, 0.0f, 1e-2f)
            << each.player << " pitch " << each.pitch << " yaw " << each.yaw << ": " << turned;
    }
}

float ScreenAngle(Float2 a, Float2 b) {
    const double cross = double(a.x) * b.y - double(a.y) * b.x;
    const double dot = double(a.x) * b.x + double(a.y) * b.y;
    return static_cast<float>(std::fabs(std::atan2(cross, dot)) * 180.0 / 3.14159265358979);
}

struct OrbitPose {
    float pitch;
    float yaw;
};

// Orbit angles for camera directions over the whole cone of 45 degrees about a face's normal:
// its axis, rings out to the rim, at many azimuths each. Directions more than ANGLE_LIMIT off
// the horizon (near the axis of the top and bottom faces) are left out: the orbit stops at
// the limit and a correction leaves the camera on the rim, so the camera never stands there.
// The yaw comes unfolded by a turn either way now and then, as the orbit leaves it.
std::vector<OrbitPose> PosesWithinTheCone(const Float3& normal) {
    constexpr double kDegrees = 180.0 / 3.14159265358979;
    const Float3 side = std::fabs(normal.y) > 0.5f ? Float3{1, 0, 0} : Float3{0, 1, 0};
    const Float3 a = Float3::Cross(normal, side).Normalized();
    const Float3 b = Float3::Cross(normal, a);
    std::vector<OrbitPose> poses;
    // Degrees off the normal; 10 is where the orbit stops over the top and bottom faces.
    for (const double ring : {0.0, 7.5, 10.0, 15.0, 22.5, 30.0, 37.5, 45.0}) {
        const double off = ring / kDegrees;
        for (int around = 0; around < (ring == 0.0 ? 1 : 24); ++around) {
            const double azimuth = 15.0 * around / kDegrees;
            const Float3 v = (normal * float(std::cos(off)) +
                              (a * float(std::cos(azimuth)) + b * float(std::sin(azimuth))) *
                                  float(std::sin(off)))
                                 .Normalized();
            const float pitch = float(-std::asin(double(v.y)) * kDegrees);
            if (std::fabs(pitch) > GameCamera::ANGLE_LIMIT + 1e-3f) {
                continue;
            }
            const float yaw = float(std::atan2(double(v.x), double(v.z)) * kDegrees);
            poses.push_back({pitch, yaw + 360.0f * float(around % 3 - 1)});
        }
    }
    return poses;
}

// The promise of the arrows: wherever the camera stands within 45 degrees of the player's face
// normal, as its correction leaves it, every arrow points on screen within 20 degrees of the
// way the player rolls when it is clicked. The rolls are the real ones the clicks make; the
// arrows are seen where the panel turned them, the rolls through the real camera. (The game
// camera is orthographic: seen in perspective from 10 units, the corner fields of a 5 x 5 face
// bend a roll by up to 28 degrees on screen.)
TEST_F(RollArrowTest, EveryArrowPointsOnScreenWhereThePlayerRolls) {
    Build(testing::kSolidCube);
    const Int3 fields[] = {
        {0, 2, 0},  {1, 2, -1},  {-1, 2, 1},  // top: middle and corners
        {0, -2, 0}, {1, -2, 1},               // bottom
        {0, 0, -2}, {-1, 1, -2},              // front
        {0, 0, 2},  {1, -1, 2},               // back
        {-2, 0, 0}, {-2, 1, 1},               // left
        {2, 0, 0},  {2, -1, -1},              // right
    };
    struct Roll {
        Int3 from;
        Int3 shift;
    };
    std::vector<std::array<Roll, 4>> rollsByField;
    for (const Int3& position : fields) {
        std::array<Roll, 4> byArrow{};
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            PlacePlayer(position);
            RefreshArrows();
            const Tile* landing = arrows[i]->GetTileAfterMove(arrows[i]->x, arrows[i]->y);
            ASSERT_NE(landing, nullptr);
            rolls.clear();
            arrows[i]->OnClick();
            ASSERT_EQ(rolls.size(), 1u) << arrows[i]->gameObject().name() << " on " << position;
            world->Advance(1.0f);
            // The player went where the arrow said it would.
            EXPECT_EQ(cube().Player()->Field(), landing->Field()) << position;
            byArrow[i] = {position, rolls.front()};
        }
        rollsByField.push_back(byArrow);
    }

    // Through the game camera as the scene has it, orthographic: on screen a step then points
    // the same way wherever on the face it is made.
    world->SetGameState(GameState::HELP);  // the camera holds where it is put
    ASSERT_TRUE(world->camera->orthographic);
    float worst = 0.0f;
    std::size_t poses = 0;
    for (const std::array<Roll, 4>& byArrow : rollsByField) {
        const Int3 position = byArrow[0].from;
        PlacePlayer(position);
        const Float3 at = Field(position).transform().position();
        for (const OrbitPose pose : PosesWithinTheCone(Field(position).transform().up())) {
            ++poses;
            world->gameCamera->xRot = pose.pitch;
            world->gameCamera->yRot = pose.yaw;
            world->Frame();
            world->Frame();  // the panel may have run before the camera moved
            for (std::size_t i = 0; i < arrows.size(); ++i) {
                // The panel's root is the screen, so an arrow's up is its direction there.
                const Float3 up = arrows[i]->transform().up();
                const Float3 from = world->camera->WorldToScreenPoint(at);
                const Float3 to =
                    world->camera->WorldToScreenPoint(at + byArrow[i].shift.ToFloat3());
                const float off = ScreenAngle({up.x, up.y}, {to.x - from.x, to.y - from.y});
                worst = std::fmax(worst, off);
                ASSERT_LE(off, 20.0f) << arrows[i]->gameObject().name() << " on " << position
                                      << " camera pitch " << pose.pitch << " yaw " << pose.yaw;
            }
        }
    }
    EXPECT_GT(poses, 1000u);
    RecordProperty("worstDegrees", std::to_string(worst));
    EXPECT_TRUE(world->errors.empty());
}

TEST_F(RollArrowTest, PressingTheSmallCubeTurnsTheCameraBackToThePlayersFace) {
    Build(testing::kSolidCube);
    world->SetGameState(GameState::HELP);
    int presses = 0;
    world->input->OnArrowPlaneCube.Subscribe([&presses] { ++presses; });
    {
        engine::Scene::AwakeBatch batch(world->scene);
        GameObject& small = world->scene.CreateObject("Arrow Plane Cube");
        small.transform().SetPosition({0, -100, 0});
        small.AddComponent<engine::BoxCollider>();
        small.AddComponent<ArrowPlaneCube>();
        GameObject& view = world->scene.CreateObject("Arrow Camera");
        view.transform().SetPosition({0, -100, -10});
        auto& corner = view.AddComponent<engine::Camera>();
        corner.orthographic = true;
        view.AddComponent<engine::PointerDownDispatcher>().camera = &corner;
    }
    world->Frame();
    world->gameCamera->xRot = 0;
    world->gameCamera->yRot = 30;
    world->pointer().PointerDown({540, 960});
    world->Frame();
    EXPECT_EQ(presses, 1);
    world->Advance(0.4f);
    EXPECT_NEAR(world->gameCamera->xRot, -45.0f, 1e-3f);
    EXPECT_TRUE(world->errors.empty());
}

// Keyboard play.

TEST(KeyboardPlayNearestArrow, TakesTheShownArrowNearestTheKeyAndBreaksDiagonalTiesClockwise) {
    using OnScreen = KeyboardPlay::ArrowOnScreen;
    const Float2 up{0, 1};
    const Float2 right{1, 0};
    const auto turned = [](float degrees) {  // up, turned anticlockwise
        const double radians = degrees * 3.14159265358979 / 180.0;
        return Float2{static_cast<float>(-std::sin(radians)),
                      static_cast<float>(std::cos(radians))};
    };
    struct Case {
        const char* what;
        std::vector<OnScreen> arrows;
        Float2 key;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"square", {{up, true}, {right, true}, {{0, -1}, true}, {{-1, 0}, true}}, right, 1},
        {"turned 30 degrees", {{turned(30), true}, {turned(-60), true}}, up, 0},
        {"lengths do not matter", {{{0, 90}, true}, {{90, 0}, true}}, {0, 5}, 0},
        {"diagonal: the clockwise one", {{turned(45), true}, {turned(-45), true}}, up, 1},
        {"diagonal, listed the other way", {{turned(-45), true}, {turned(45), true}}, up, 0},
        {"near-diagonal counts as a tie", {{turned(-43), true}, {turned(47), true}}, up, 0},
        {"the nearest is hidden: no stand-in 60 degrees off",
         {{turned(30), false}, {turned(-60), true}},
         up,
         std::nullopt},
        {"hidden but a shown one within reach", {{up, false}, {turned(40), true}}, up, 1},
        {"nothing shown", {{up, false}, {right, false}}, up, std::nullopt},
        {"no arrows", {}, up, std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(KeyboardPlay::NearestArrow(each.arrows, each.key), each.expected) << each.what;
    }
}

// Each key rolls the player the way the key points on screen, the four keys (and W A S D)
// four different ways, from the camera's resting diagonal view and from a turned one.
TEST_F(RollArrowTest, KeysRollThePlayerTheWayTheyPointOnScreen) {
    Build(testing::kSolidCube);
    world->SetGameState(GameState::HELP);  // the camera holds where it is put
    world->SetGameState(GameState::PLAYING);
    struct KeyWay {
        engine::Key key;
        engine::Key alias;
        Float2 direction;
    };
    const KeyWay keys[] = {
        {engine::Key::Up, engine::Key::W, {0, 1}},
        {engine::Key::Right, engine::Key::D, {1, 0}},
        {engine::Key::Down, engine::Key::S, {0, -1}},
        {engine::Key::Left, engine::Key::A, {-1, 0}},
    };
    for (const float yaw : {135.0f, 100.0f}) {
        world->gameCamera->yRot = yaw;
        world->Advance(0.1f);
        std::vector<Int3> byKey;
        for (const KeyWay& way : keys) {
            for (const engine::Key key : {way.key, way.alias}) {
                PlacePlayer({0, 2, 0});
                RefreshArrows();
                world->Frame();
                const Float3 from = world->camera->WorldToScreenPoint({0, 2, 0});
                rolls.clear();
                world->pointer().KeyDown(key);
                world->Frame();
                ASSERT_EQ(rolls.size(), 1u) << "key " << static_cast<int>(key) << " yaw " << yaw;
                const Float3 to =
                    world->camera->WorldToScreenPoint(rolls[0].ToFloat3() + Float3{0, 2, 0});
                EXPECT_LE(ScreenAngle(way.direction, {to.x - from.x, to.y - from.y}), 60.0f)
                    << "key " << static_cast<int>(key) << " yaw " << yaw;
                world->Advance(1.0f);
                if (key == way.key) {
                    byKey.push_back(rolls[0]);
                } else {
                    EXPECT_EQ(rolls[0], byKey.back()) << "alias of key " << static_cast<int>(key);
                }
            }
        }
        for (std::size_t i = 0; i < byKey.size(); ++i) {
            for (std::size_t j = i + 1; j < byKey.size(); ++j) {
                EXPECT_NE(byKey[i], byKey[j]) << "yaw " << yaw;
            }
        }
    }
    EXPECT_TRUE(world->errors.empty());
}

// The keys go through the arrows' clicks: nothing while the arrows hide during a roll, nothing
// while the cube fades, and W belongs to the developer keys when the scene has them.
TEST_F(RollArrowTest, KeysOfferOnlyWhatTheArrowsOffer) {
    Build(testing::kSolidCube);
    const auto press = [this](engine::Key key) {
        rolls.clear();
        world->pointer().KeyDown(key);
        world->Frame(1.0f / 60.0f);
        return rolls.size();
    };
    EXPECT_EQ(press(engine::Key::Up), 1u);
    EXPECT_EQ(press(engine::Key::Down), 0u) << "during the roll";
    world->Advance(1.0f);
    world->SetCubeState(CubeState::FADE_OUT);
    EXPECT_EQ(press(engine::Key::Down), 0u) << "while the cube fades";
    world->SetCubeState(CubeState::PRESENT);
    EXPECT_EQ(press(engine::Key::Down), 1u);
    world->Advance(1.0f);

    world->scene.CreateObject("Debug Cheats").AddComponent<DebugCheats>();
    world->Frame();
    EXPECT_EQ(press(engine::Key::W), 0u);
    EXPECT_TRUE(world->errors.empty());
}

TEST_F(RollArrowTest, ZAndBackspaceUndoWhereTheUndoControlWould) {
    Build(testing::kSolidCube);
    int undos = 0;
    world->input->OnUndo.Subscribe([&undos] { ++undos; });
    const auto press = [this](engine::Key key) {
        world->pointer().KeyDown(key);
        world->Frame(1.0f / 60.0f);
    };
    press(engine::Key::Z);
    EXPECT_EQ(undos, 0) << "nothing to undo";
    press(engine::Key::Right);
    press(engine::Key::Backspace);
    EXPECT_EQ(undos, 0) << "during the roll";
    world->Advance(1.0f);
    world->SetGameState(GameState::SETTING_PLAYING);
    press(engine::Key::Z);
    EXPECT_EQ(undos, 0) << "out of play";
    world->SetGameState(GameState::PLAYING);
    press(engine::Key::Z);
    EXPECT_EQ(undos, 1);
    world->Advance(1.0f);
    press(engine::Key::Backspace);
    EXPECT_EQ(undos, 1) << "the history is empty again";
    EXPECT_TRUE(world->errors.empty());
}

}  // namespace
}  // namespace rollover

namespace rollover {
namespace {

// Held, the undo key repeats after a delay, faster and faster, and stops at the cube's start;
// R restarts and Shift+Z redoes, each only in play.
TEST_F(RollArrowTest, HoldingTheUndoKeyRewindsToTheStartAndNoFurther) {
    Build(testing::kSolidCube);
    int undos = 0;
    world->input->OnUndo.Subscribe([&undos] { ++undos; });
    engine::Input& keys = world->pointer();
    for (engine::Key key : {engine::Key::Right, engine::Key::Right, engine::Key::Left}) {
        keys.KeyDown(key);
        world->Frame(1.0f / 60.0f);
        world->Advance(1.0f);
    }
    ASSERT_EQ(cube().MoveHistory().size(), 3u);
    keys.KeyHeldDown(engine::Key::Z);
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(undos, 1) << "the press itself";
    world->Advance(0.2f);
    EXPECT_EQ(undos, 1) << "before the hold's delay";
    world->Advance(3.0f);
    EXPECT_EQ(undos, 3);
    EXPECT_FALSE(cube().CanUndo());
    keys.KeyUp(engine::Key::Z);

    keys.KeyHeldDown(engine::Key::Shift);
    keys.KeyDown(engine::Key::Z);
    world->Frame(1.0f / 60.0f);
    world->Advance(1.0f);
    EXPECT_EQ(cube().MoveHistory().size(), 1u) << "Shift+Z redoes";
    EXPECT_EQ(undos, 3) << "and does not undo";
    keys.KeyUp(engine::Key::Shift);

    keys.KeyDown(engine::Key::R);
    world->Frame(1.0f / 60.0f);
    world->Advance(1.0f);
    EXPECT_FALSE(cube().CanRestart()) << "R restarted";
    EXPECT_TRUE(cube().CanUndo()) << "as one move";
    EXPECT_TRUE(world->errors.empty());
}

}  // namespace
}  // namespace rollover
