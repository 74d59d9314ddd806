/*
 * Lays out a canvas for screens of several shapes and checks where an anchored button and a
 * stretched bar land in pixels. The fixture builds the hierarchy once, and each test then calls
 * LayOut with a screen size before reading any rectangle. Positions are read back through the
 * transforms, so the canvas scale and the anchoring are tested together.
 */
#include "Engine/UI/CanvasScaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {
namespace {

// A canvas at the phone reference with a 200 × 100 button in its upper right corner, 64 px in
// from both edges, and a bar stretched along the bottom with 64 px margins.
class CanvasScalerTest : public ::testing::Test {
protected:
    CanvasScalerTest() {
        canvas.AddComponent<RectTransform>();
        button.transform().SetParent(&canvas.transform(), false);
        // Anchors and pivot share the upper right corner, so the anchored position is the gap
        // between the two corners: at 1080 x 1920 the button's right edge is at 1080 - 64 = 1016.
        buttonRect.anchorMin = buttonRect.anchorMax = {1, 1};
        buttonRect.pivot = {1, 1};
        buttonRect.size = {200, 100};
        buttonRect.SetAnchoredPosition({-64, -64});
        bar.transform().SetParent(&canvas.transform(), false);
        barRect.anchorMin = {0, 0};
        barRect.anchorMax = {1, 0};
        barRect.pivot = {0.5f, 0};
        // Across the stretched axis the size is added to the parent's width: 1080 - 128 = 952,
        // leaving 64 on each side.
        barRect.size = {-128, 150};
        barRect.SetAnchoredPosition({0, 64});
    }

    // The button's rectangle on screen, in pixels.
    Rect OnScreen(const RectTransform& rect) const {
        const Rect local = rect.rect();
        // Two opposite corners suffice because nothing here is rotated.
        const Float3 low = rect.transform().TransformPoint({local.x, local.y, 0});
        const Float3 high = rect.transform().TransformPoint({local.xMax(), local.yMax(), 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    GameObject& button = scene.CreateObject("Button");
    RectTransform& buttonRect = button.AddComponent<RectTransform>();
    GameObject& bar = scene.CreateObject("Bar");
    RectTransform& barRect = bar.AddComponent<RectTransform>();
};

struct ScalerCase {
    int width;
    int height;
    float scale;
};

TEST_F(CanvasScalerTest, TheShorterSideMatchesAndAnchoredRectanglesFollowTheScreen) {
    // The expected scale is the shorter side over 1080, so 2560 x 1440 gives 1440 / 1080 = 4/3.
    const std::vector<ScalerCase> screens = {{1080, 1920, 1.0f},
                                             {1920, 1080, 1.0f},
                                             {390, 844, 390.0f / 1080.0f},
                                             {2560, 1440, 4.0f / 3.0f}};
    for (const ScalerCase& screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
        scaler.LayOut(screen.width, screen.height);
        EXPECT_FLOAT_EQ(scaler.ScaleFor(screen.width, screen.height), screen.scale);
        const auto w = static_cast<float>(screen.width);
        const auto h = static_cast<float>(screen.height);
        const float s = screen.scale;

        const Rect buttonOnScreen = OnScreen(buttonRect);
        EXPECT_NEAR(buttonOnScreen.xMax(), w - 64 * s, 1e-2f);
        EXPECT_NEAR(buttonOnScreen.yMax(), h - 64 * s, 1e-2f);
        EXPECT_NEAR(buttonOnScreen.width, 200 * s, 1e-2f);
        // The offset stays in canvas units, whatever the scale.
        EXPECT_EQ(buttonRect.anchoredPosition(), (Float2{-64, -64}));

        const Rect barOnScreen = OnScreen(barRect);
        EXPECT_NEAR(barOnScreen.x, 64 * s, 1e-2f);
        EXPECT_NEAR(barOnScreen.xMax(), w - 64 * s, 1e-2f);
        EXPECT_NEAR(barOnScreen.y, 64 * s, 1e-2f);
        EXPECT_NEAR(barOnScreen.height, 150 * s, 1e-2f);

        // The pointer finds the button where it is drawn.
        EXPECT_TRUE(buttonRect.ContainsScreenPoint({w - 70 * s, h - 70 * s}));
        // Only x differs from the hit above: 60 falls inside the 64 margin, just past the right
        // edge.
        EXPECT_FALSE(buttonRect.ContainsScreenPoint({w - 60 * s, h - 70 * s}));
    }
}

TEST_F(CanvasScalerTest, CodeThatMovesTheTransformKeepsItsOffsetAcrossLayouts) {
    scaler.LayOut(1080, 1920);
    // Moves the transform directly, bypassing the anchored position; the next layout must carry
    // the change over as -64 - 30 = -94.
    button.transform().SetLocalPosition(button.transform().localPosition() + Float3{0, -30, 0});
    scaler.LayOut(1920, 1080);
    EXPECT_EQ(buttonRect.anchoredPosition(), (Float2{-64, -94}));
}

}  // namespace
}  // namespace rollover::engine
