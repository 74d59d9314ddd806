/*
 * Checks how a RectTransform maps between its object's local position, its own rectangle and
 * screen points. The fixture places a 200 by 100 panel under a root at the origin, so expected
 * numbers can be worked out by hand. Each test then changes one thing, such as the pivot or the
 * parent's scale, and reads the result without running a frame.
 */
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/Scene.h"

namespace rollover::engine {
namespace {

// A screen root at the origin (world units are pixels) holding a panel at (300, 200).
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        panel.transform().SetParent(&root.transform(), false);
        panel.transform().SetLocalPosition({300, 200, 0});
        rect.size = {200, 100};
    }

    Scene scene;
    GameObject& root = scene.CreateObject("Canvas");
    GameObject& panel = scene.CreateObject("Panel");
    RectTransform& rect = panel.AddComponent<RectTransform>();
};

TEST_F(RectTransformTest, TheAnchoredPositionIsTheLocalPositionInPixels) {
    // The depth of 7 is there to show that setting the anchored position replaces x and y only.
    rect.transform().SetLocalPosition({300, 200, 7});
    EXPECT_EQ(rect.anchoredPosition(), (Float2{300, 200}));
    rect.SetAnchoredPosition({-1080, 0});
    EXPECT_EQ(rect.transform().localPosition(), (Float3{-1080, 0, 7}));
}

TEST_F(RectTransformTest, TheRectangleLiesAroundThePivot) {
    // With the pivot in the centre the rectangle starts half its size below the origin: -0.5 * 200
    // = -100 and -0.5 * 100 = -50. A pivot of (0, 1) gives 0 and -1 * 100 = -100.
    EXPECT_EQ(rect.rect(), (Rect{-100, -50, 200, 100}));
    rect.pivot = {0, 1};
    EXPECT_EQ(rect.rect(), (Rect{0, -100, 200, 100}));
}

struct HitCase {
    Float2 pixels;
    bool inside;
};

TEST_F(RectTransformTest, ScreenPointsAreTestedAsTheHierarchyPlacesTurnsAndScalesIt) {
    // The panel covers x 200 to 400 and y 150 to 250, so these points lie one pixel to either side
    // of its edges.
    const std::vector<HitCase> plain = {{{300, 200}, true},
                                        {{201, 151}, true},
                                        {{399, 249}, true},
                                        {{199, 200}, false},
                                        {{300, 251}, false}};
    for (const HitCase& each : plain) {
        EXPECT_EQ(rect.ContainsScreenPoint(each.pixels), each.inside) << each.pixels;
    }

    // Turned a quarter about the screen axis and doubled by the root: 200 wide, 400 high,
    // around (600, 400).
    panel.transform().SetLocalRotation(Rotation::Euler(0, 0, 90));
    root.transform().SetLocalScale({2, 2, 1});
    // The box now spans x 500 to 700 and y 200 to 600. The point (790, 400) would hit if the turn
    // were ignored, since the unturned box would reach from x 400 to 800.
    const std::vector<HitCase> turned = {{{600, 400}, true},  {{690, 590}, true},
                                         {{510, 210}, true},  {{710, 400}, false},
                                         {{600, 610}, false}, {{790, 400}, false}};
    for (const HitCase& each : turned) {
        EXPECT_EQ(rect.ContainsScreenPoint(each.pixels), each.inside) << each.pixels;
    }
}

}  // namespace
}  // namespace rollover::engine
