// A hurried player's tap on a roll arrow in the real main scene: the camera turns while the
// arrow is held (its turn back to the player's face after a roll, an orbit), and the release
// where the arrow was pressed still rolls.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Controls/Arrow.h"
#include "Controls/GameCamera.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Flow/CubeManager.h"
#include "Puzzle/InputEvents.h"
#include "Scenario/MainSceneTest.h"

namespace rollover::testing {
namespace {

struct ScreenSize {
    int width;
    int height;
};

// Degrees from a to b, folded into (-180, 180].
float TurnBetween(float a, float b) {
    const float turn = std::fmod(b - a, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn <= -180.0f ? turn + 360.0f : turn;
}

class ArrowPressTest : public MainSceneTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    ArrowPressTest() {
        store().SetString("LANGUAGE", "en");
        store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store().SetInt("DIALOGUES", 0);
        LoadMainScene();
        platform.platform().SetScreenSize(GetParam().width, GetParam().height);
        Wait(0.5f);
        GameManager::Get().StateProvider().SetState(GameState::PLAYING);
        Wait(2.0f);
    }

    Arrow* ShownArrow() {
        for (Arrow* arrow : Object("Arrow Plane").GetComponentsInChildren<Arrow>()) {
            if (arrow->interactable) {
                return arrow;
            }
        }
        return nullptr;
    }

    float PanelAngle() { return Object("Arrow Plane").transform().localEulerAngles().z; }
};

TEST_P(ArrowPressTest, AnArrowPressedKeepsItsPlaceUntilTheRelease) {
    ASSERT_EQ(state(), GameState::PLAYING);
    ASSERT_EQ(CubeManager::Get().StateProvider().State(), CubeState::PRESENT);
    const Arrow* arrow = ShownArrow();
    ASSERT_NE(arrow, nullptr);
    int rolls = 0;
    const engine::Subscription counting =
        InputEvents::Get().OnRollMove.SubscribeScoped([&rolls](engine::Int3) { ++rolls; });

    const engine::Float2 at = engine::ScreenCenterOf(arrow->gameObject());
    const float pressedAt = PanelAngle();
    input().PointerDown(at);
    loop.Step(kFrame);
    GameCamera::Get().yRot += 36.0f;
    Wait(0.2f);
    EXPECT_NEAR(TurnBetween(pressedAt, PanelAngle()), 0.0f, 1e-3f) << "held in place";
    input().PointerUp(at);
    loop.Step(kFrame);
    EXPECT_EQ(rolls, 1) << "the release over the arrow rolls";

    // Let go, the panel follows the camera again.
    loop.Step(kFrame);
    EXPECT_GT(std::fabs(TurnBetween(pressedAt, PanelAngle())), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ArrowPressTest,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1280, 720},
                                           ScreenSize{750, 1334}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rollover::testing
