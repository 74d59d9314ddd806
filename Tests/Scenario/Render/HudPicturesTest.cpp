// The HUD of the real main scene in play, rendered offscreen as the front ends render it: the
// roll arrows are drawn inside the rectangles the canvas lays out, the small cube between them
// is seen through its camera at their centre, and all of it goes when the arrow panel hides.
// Expectations come from the scene's layout and cameras, never from earlier pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ContentPath.h"
#include "Controls/Arrow.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEventSystem.h"
#include "Flow/GameManager.h"
#include "Motion/Transparency.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/PlayingGame.h"
#include "Scenario/Render/KeptPicture.h"

namespace rollover {
namespace {

using engine::Float2;
using headless::Picture;

using rollover::testing::kContent;
// Beyond its rectangle an arrow draws only its soft shadow, this far out at most (reference
// pixels: twice the shadow's softness plus its offset).
constexpr float kShadowReach = 2.0f * 14.0f + 6.0f;

// The largest channel difference, 0..1, of pixel (x, y) of `a` and pixel (u, v) of `b`.
float Difference(const Picture& a, int x, int y, const Picture& b, int u, int v) {
    const std::uint8_t* p = a.At(x, y);
    const std::uint8_t* q = b.At(u, v);
    return static_cast<float>(
               std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])})) /
           255.0f;
}
float Difference(const Picture& a, const Picture& b, int x, int y) {
    return Difference(a, x, y, b, x, y);
}

// The screen point (y up) at the middle of a picture's pixel (row from the top).
Float2 ScreenPoint(const Picture& picture, int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(picture.height - 1 - y) + 0.5f};
}

bool Within(const engine::RectTransform& rect, Float2 screen, float margin) {
    const Float2 local = rect.ScreenPointToLocal(screen);
    const engine::Rect r = rect.rect();
    return local.x >= r.x - margin && local.x <= r.xMax() + margin && local.y >= r.y - margin &&
           local.y <= r.yMax() + margin;
}

struct Size {
    int width;
    int height;
};

class HudPictures : public ::testing::TestWithParam<Size> {};

TEST_P(HudPictures, ArrowsInkInsideTheirRectanglesAroundTheSmallCubeAndGoWhenThePanelHides) {
    const auto [width, height] = GetParam();
    std::string problem;
    auto capturer = headless::FrameCapturer::Create(kContent, width, height, problem);
    if (!capturer) {
        GTEST_SKIP() << "no offscreen OpenGL ES context: " << problem;
    }
    headless::PlayingGame game(kContent, width, height);
    game.RunUntilArrowsShown();
    engine::Scene& scene = game.scene();
    engine::GameObject* hud = scene.Find("HUD");
    ASSERT_NE(hud, nullptr);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);

    const Picture shown = capturer->Render(scene);
    hud->SetActive(false);
    const Picture bare = capturer->Render(scene);  // the same frame without the UI
    hud->SetActive(true);
    KeepPicture(shown, "hud-shown-" + size);

    std::vector<const Arrow*> arrows;
    for (const engine::GameObject* root : scene.RootObjects()) {
        for (const Arrow* arrow : root->GetComponentsInChildren<Arrow>()) {
            arrows.push_back(arrow);
        }
    }
    ASSERT_EQ(arrows.size(), 4u);
    const float scale = hud->GetComponent<engine::CanvasScaler>()->ScaleFor(width, height);
    Float2 centre{};
    int shownArrows = 0;
    for (const Arrow* arrow : arrows) {
        const auto& rect = *arrow->gameObject().GetComponent<engine::RectTransform>();
        const engine::Float3 at = arrow->transform().position();
        centre = centre + Float2{at.x, at.y} * 0.25f;
        // Thumb-sized at every screen size.
        EXPECT_GE(std::min(rect.rect().width, rect.rect().height) * scale, 132.0f * scale);
        if (arrow->GetTransparency()->CombinedAlpha() <= 0.0f) {
            continue;
        }
        ++shownArrows;
        // A shown arrow is drawn at its rectangle's middle (the icon's stroke over the disc) and
        // takes a press there.
        const int x = static_cast<int>(at.x);
        const int y = height - 1 - static_cast<int>(at.y);
        EXPECT_GT(Difference(shown, bare, x, y), 0.3f) << arrow->gameObject().name();
        EXPECT_EQ(engine::UIEventSystem::WidgetAt(scene, {at.x, at.y}),
                  arrow->gameObject().GetComponent<engine::Selectable>());
    }
    EXPECT_GT(shownArrows, 0);

    // Every pixel the UI changed lies on a shown arrow's or HUD button's rectangle or its shadow.
    std::vector<const engine::RectTransform*> shownWidgets;
    for (const Arrow* arrow : arrows) {
        if (arrow->GetTransparency()->CombinedAlpha() > 0.0f) {
            shownWidgets.push_back(arrow->gameObject().GetComponent<engine::RectTransform>());
        }
    }
    for (const char* name : {"Undo Button", "Menu Button"}) {
        const engine::GameObject* button = scene.Find(name);
        ASSERT_NE(button, nullptr) << name;
        if (button->GetComponent<Transparency>()->CombinedAlpha() > 0.0f) {
            shownWidgets.push_back(button->GetComponent<engine::RectTransform>());
        }
    }
    // The history's, the hint's and the pause's buttons, where they are shown (redo is only
    // with something to redo).
    for (const char* name : {"Redo Button", "Restart Button", "Hint Button", "Pause Button"}) {
        const engine::GameObject* button = scene.Find(name);
        if (button && button->GetComponent<Transparency>()->CombinedAlpha() > 0.0f) {
            shownWidgets.push_back(button->GetComponent<engine::RectTransform>());
        }
    }
    int ink = 0, stray = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Difference(shown, bare, x, y) <= 0.1f) {
                continue;
            }
            ++ink;
            const Float2 point = ScreenPoint(shown, x, y);
            const bool onArrow = std::any_of(shownWidgets.begin(), shownWidgets.end(),
                                             [&](const engine::RectTransform* rect) {
                                                 return Within(*rect, point, kShadowReach);
                                             });
            stray += onArrow ? 0 : 1;
        }
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(stray, 0) << "of " << ink << " pixels the UI drew at " << size;

    // The small cube is seen through its camera at the arrows' centre, in the lower left part
    // of the screen.
    const engine::Camera* arrowCamera = scene.Find("Arrow Camera")->GetComponent<engine::Camera>();
    const engine::GameObject& smallCube = *scene.Find("Arrow Plane Cube");
    const engine::Float3 seen = arrowCamera->WorldToScreenPoint(smallCube.transform().position());
    EXPECT_NEAR(seen.x, centre.x, 2.0f * scale);
    EXPECT_NEAR(seen.y, centre.y, 2.0f * scale);
    EXPECT_LT(centre.x, 0.5f * static_cast<float>(width));
    EXPECT_LT(centre.y, 0.5f * static_cast<float>(height));
    const int cx = static_cast<int>(centre.x);
    const int cy = height - 1 - static_cast<int>(centre.y);
    // Against the sky of the same row, at the screen's right edge.
    EXPECT_GT(Difference(bare, cx, cy, bare, width - 2, cy), 0.1f) << "no small cube";

    // Out of play the panel fades out: no arrow, no small cube, and a press where an arrow was
    // is no widget's.
    GameManager::Get().StateProvider().SetState(GameState::SETTING_PLAYING);
    game.RunFrames(40);
    const Picture hidden = capturer->Render(scene);
    KeepPicture(hidden, "hud-hidden-" + size);
    hud->SetActive(false);
    const Picture hiddenBare = capturer->Render(scene);
    hud->SetActive(true);
    int left = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            left += Difference(hidden, hiddenBare, x, y) > 0.02f ? 1 : 0;
        }
    }
    EXPECT_EQ(left, 0);
    EXPECT_LT(Difference(hidden, cx, cy, hidden, width - 2, cy), 0.03f)
        << "the small cube still shows";
    for (const Arrow* arrow : arrows) {
        const engine::Float3 at = arrow->transform().position();
        EXPECT_EQ(engine::UIEventSystem::WidgetAt(scene, {at.x, at.y}), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HudPictures,
                         ::testing::Values(Size{540, 960}, Size{960, 540}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rollover
