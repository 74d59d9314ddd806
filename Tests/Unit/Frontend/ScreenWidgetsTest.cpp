/*
 * Checks where widgets end up on screen and which of them a press can reach. Each test adds
 * widgets to one canvas, changes them, calls LayOut and only then asks ScreenRectOf, PressPointOf,
 * Pressable, FindWidget or PressableWidgets, so that the answers rest on the finished layout.
 */
#include "Platform/Shared/ScreenWidgets.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TextLabel.h"

namespace rollover::frontend {
namespace {

using engine::Button;
using engine::Float2;
using engine::GameObject;

// A canvas authored at 1080 x 1920 and laid out for a screen half that size, so that every
// rectangle on screen is the authored one scaled by 0.5.
class ScreenWidgetsTest : public ::testing::Test {
protected:
    ScreenWidgetsTest() {
        scene.MakeCurrent();
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::CanvasScaler>();
    }

    // Makes the widget a child of the canvas, so later calls are drawn over earlier ones. Both
    // anchors sit at the canvas's origin, which makes the position a plain distance from that
    // corner in authored units, and the size does not stretch with the canvas.
    template <class Widget = Button>
    Widget& Add(const std::string& name, Float2 anchoredAt, Float2 size) {
        GameObject& object = scene.CreateObject(name, &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.size = size;
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.SetAnchoredPosition(anchoredAt);
        object.AddComponent<engine::Image>();
        return object.AddComponent<Widget>();
    }

    void LayOut() { canvas.GetComponent<engine::CanvasScaler>()->LayOut(540, 960); }

    // Must stay above `canvas`: members are initialised in the order they are declared, and the
    // canvas is made by this scene.
    engine::Scene scene{"Screens"};
    GameObject& canvas = scene.CreateObject("Canvas");
};

TEST_F(ScreenWidgetsTest, RectanglesAndPressPointsAreTheLayoutsInScreenPixels) {
    Button& play = Add("Play", {540.0f, 400.0f}, {400.0f, 160.0f});
    // A quarter turn about the screen axis swaps the bounds' sides; the middle stays put.
    Button& turned = Add("Turned", {200.0f, 1000.0f}, {140.0f, 60.0f});
    // On screen 140 x 60 is halved to 70 x 30, and the turn makes that 30 wide and 70 high around
    // (100, 500).
    turned.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // The press point is the rectangle's own middle, also when the pivot is a corner.
    Button& corner = Add("Corner", {800.0f, 1600.0f}, {200.0f, 100.0f});
    // The anchored position now places the corner instead of the middle: (800, 1600) becomes (400,
    // 800) on screen, and half of the 100 x 50 size on top gives a press point of (450, 825).
    corner.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.0f};
    LayOut();

    const auto rect = ScreenRectOf(play.gameObject());
    ASSERT_TRUE(rect);
    // The middle (540, 400) lands on (270, 200) and the size on 200 x 80, so the near corner is
    // (270 - 100, 200 - 40) = (170, 160).
    EXPECT_FLOAT_EQ(rect->x, 170.0f);
    EXPECT_FLOAT_EQ(rect->y, 160.0f);
    EXPECT_FLOAT_EQ(rect->width, 200.0f);
    EXPECT_FLOAT_EQ(rect->height, 80.0f);

    const auto turnedRect = ScreenRectOf(turned.gameObject());
    ASSERT_TRUE(turnedRect);
    // Compared with a tolerance because the rotation brings in rounding.
    EXPECT_NEAR(turnedRect->width, 30.0f, 1e-3f);
    EXPECT_NEAR(turnedRect->height, 70.0f, 1e-3f);
    const auto turnedPress = PressPointOf(turned.gameObject());
    EXPECT_NEAR(turnedPress->x, 100.0f, 1e-3f);
    EXPECT_NEAR(turnedPress->y, 500.0f, 1e-3f);

    const auto cornerPress = PressPointOf(corner.gameObject());
    EXPECT_NEAR(cornerPress->x, 450.0f, 1e-3f);
    EXPECT_NEAR(cornerPress->y, 825.0f, 1e-3f);

    // An object without a RectTransform has no place on screen, which is an empty result and not
    // an error.
    EXPECT_FALSE(ScreenRectOf(scene.CreateObject("No rectangle")));
}

TEST_F(ScreenWidgetsTest, OnlyAWidgetAPressAtItsMiddleReachesIsPressable) {
    Button& shown = Add("Shown", {300.0f, 300.0f}, {200.0f, 200.0f});
    Button& covered = Add("Covered", {700.0f, 300.0f}, {200.0f, 200.0f});
    // Has the same middle as "Covered" and is larger, so a press there reaches this one.
    Add("Cover", {700.0f, 300.0f}, {300.0f, 300.0f});  // later in the hierarchy: drawn over
    Button& dimmed = Add("Dimmed", {300.0f, 900.0f}, {200.0f, 200.0f});
    dimmed.interactable = false;
    Button& faded = Add("Faded", {700.0f, 900.0f}, {200.0f, 200.0f});
    // Alpha 0 leaves the button active and interactable but with nothing to see, which is enough
    // to rule it out.
    faded.gameObject().GetComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    Button& hidden = Add("Hidden", {300.0f, 1500.0f}, {200.0f, 200.0f});
    hidden.gameObject().SetActive(false);
    auto& slider = Add<engine::Slider>("Volume", {700.0f, 1500.0f}, {400.0f, 80.0f});
    // The slider has no text of its own; the list below must take "Music" from this child.
    scene.CreateObject("Label", &slider.transform())
        .AddComponent<engine::TextLabel>()
        .SetText("Music");
    LayOut();

    EXPECT_TRUE(Pressable(scene, shown));
    EXPECT_FALSE(Pressable(scene, covered));
    EXPECT_FALSE(Pressable(scene, dimmed));
    EXPECT_FALSE(Pressable(scene, faded));
    EXPECT_FALSE(Pressable(scene, hidden));
    EXPECT_EQ(FindWidget(scene, "Shown"), &shown);
    EXPECT_EQ(FindWidget(scene, "Hidden"), nullptr) << "an inactive object is not on screen";

    std::string listed;
    // The list follows the hierarchy and leaves out the four widgets refused above. "Cover" is in
    // it because nothing lies over it, and a widget without a label has an empty text, hence
    // "Shown:button: " with nothing after the second colon.
    for (const ShownWidget& widget : PressableWidgets(scene)) {
        listed += widget.name + ":" + widget.kind + ":" + widget.text + " ";
    }
    EXPECT_EQ(listed, "Shown:button: Cover:button: Volume:slider:Music ");
}

}  // namespace
}  // namespace rollover::frontend
