// The interface as a level designer writes it: rectangles, the canvas, images and labels with
// every authored field, read from a scene file and copied by cloning.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Data/DataError.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIComponents.h"

namespace rollover::engine {
namespace {

// The scenes in these tests are written inline as text; this path goes to the loader beside each
// of them as the file the text belongs to.
const std::string kFile = std::string(ROLLOVER_SOURCE_DIR) + "/Content/Scenes/ui-test.json";

// The order of the children matters: the tests reach Undo as child 0 and Title as child 1. Undo
// has its pivot and both anchors at [1, 0], so its position [-64, 64] is the offset of its lower
// right corner from the canvas's lower right corner. Its corner radius 66 is half its side of 132.
constexpr const char* kCanvas = R"({ "objects": [
  { "name": "Canvas",
    "components": [ { "type": "RectTransform" },
                    { "type": "CanvasScaler", "referenceResolution": [1080, 1920] } ],
    "children": [
      { "name": "Undo", "position": [-64, 64, 0],
        "components": [
          { "type": "RectTransform", "size": [132, 132], "pivot": [1, 0],
            "anchorMin": [1, 0], "anchorMax": [1, 0] },
          { "type": "Image", "icon": "UNDO", "strokeWidth": 0.12, "cornerRadius": 66,
            "shadowSoftness": 12, "shadowOffset": [0, -6], "shadowColor": "#00000040",
            "backdrop": "BlurredFrame", "backdropTint": 0.4 } ] },
      { "name": "Title",
        "components": [
          { "type": "RectTransform", "size": [900, 300] },
          { "type": "TextLabel", "text": "Würfel 1-1", "font": "Quicksand-Bold", "fontSize": 96,
            "horizontalAlignment": "CENTER", "verticalAlignment": "MIDDLE", "wrap": false,
            "lineSpacing": 1.2 } ] } ] } ] })";

class UIContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene texts name their components by type, so the types are registered before a test
        // loads one.
        RegisterRenderComponents();
        RegisterUIComponents();
    }
    // GoogleTest builds a new fixture for each test, so objects loaded or cloned in one test are
    // not there in the next.
    Scene scene;
    DataLoader loader;
};

TEST_F(UIContentTest, EveryAuthoredFieldIsReadAndCopiedByCloning) {
    GameObject& canvas = *loader.LoadSceneText(scene, kCanvas, kFile).front();
    // Laid out before the clone is made, so the loop also shows that a layout pass leaves the
    // authored fields as they were. The screen is landscape while the reference resolution is
    // portrait.
    canvas.GetComponent<CanvasScaler>()->LayOut(1920, 1080);
    // The clone is made once, while the list is built; both passes then check the same fields, and
    // the trace tells which copy failed.
    for (GameObject* root : {&canvas, &scene.Clone(canvas, nullptr)}) {
        SCOPED_TRACE(root == &canvas ? "loaded" : "cloned");
        const GameObject& undo = root->transform().GetChild(0)->gameObject();
        const RectTransform& rect = *undo.GetComponent<RectTransform>();
        EXPECT_EQ(rect.anchorMin, (Float2{1, 0}));
        EXPECT_EQ(rect.anchorMax, (Float2{1, 0}));
        const Image& image = *undo.GetComponent<Image>();
        EXPECT_EQ(image.icon, Icon::UNDO);
        EXPECT_FLOAT_EQ(image.strokeWidth, 0.12f);
        EXPECT_FLOAT_EQ(image.cornerRadius, 66);
        EXPECT_FLOAT_EQ(image.shadowSoftness, 12);
        EXPECT_EQ(image.shadowOffset, (Float2{0, -6}));
        // The last two hex digits of "#00000040" are the alpha: 0x40 = 64 of 255, about 0.251.
        EXPECT_FLOAT_EQ(image.shadowColor.a, 64.0f / 255.0f);
        EXPECT_EQ(image.backdrop, "BlurredFrame");
        EXPECT_FLOAT_EQ(image.backdropTint, 0.4f);

        const TextLabel& label =
            *root->transform().GetChild(1)->gameObject().GetComponent<TextLabel>();
        // The ü takes more than one byte in UTF-8, so this also checks that text outside ASCII
        // comes through loading and cloning unchanged.
        EXPECT_EQ(label.text(), "Würfel 1-1");
        EXPECT_EQ(label.font, "Quicksand-Bold");
        EXPECT_FLOAT_EQ(label.fontSize, 96);
        EXPECT_EQ(label.horizontalAlignment, HorizontalAlignment::CENTER);
        EXPECT_EQ(label.verticalAlignment, VerticalAlignment::MIDDLE);
        EXPECT_FALSE(label.wrap);
        EXPECT_FLOAT_EQ(label.lineSpacing, 1.2f);
    }
    // Laid out in the landscape screen, the original and a clone of the laid-out canvas (laid
    // out again) put the undo button's lower right corner 64 px in.
    GameObject& clone = scene.Clone(canvas, nullptr);
    // This clone already carries the results of the original's layout; a pass that added the
    // offset to the current place instead of working from the anchors would move the button twice.
    clone.GetComponent<CanvasScaler>()->LayOut(1920, 1080);
    for (const GameObject* root : {&canvas, &clone}) {
        // The local origin is the pivot, here the lower right corner: x = 1920 - 64 = 1856 and y =
        // 64, with y counted upwards.
        const Float3 corner = root->transform().GetChild(0)->TransformPoint({0, 0, 0});
        EXPECT_FLOAT_EQ(corner.x, 1920 - 64);
        EXPECT_FLOAT_EQ(corner.y, 64);
        // The layout moves the button in the canvas, but its offset from the anchor still reads as
        // authored.
        EXPECT_EQ(root->transform()
                      .GetChild(0)
                      ->gameObject()
                      .GetComponent<RectTransform>()
                      ->anchoredPosition(),
                  (Float2{-64, 64}));
    }
}

// A slider's fill and handle and a toggle's "on" face, as a scene file names them: they show
// the value authored in the file, follow every later value, and a clone's pieces follow the
// clone's widget, not the original's.
TEST_F(UIContentTest, SliderAndTogglePiecesShowTheirWidgetsValue) {
    // The pieces are authored at odds with their widgets: the fill reaches to anchor 1 and the
    // handle sits there while the value is 0.25, and "On" is not switched off although isOn is
    // false. The checks therefore pass only if the widgets have set their pieces.
    constexpr const char* kWidgets = R"({ "objects": [
      { "name": "Canvas",
        "components": [ { "type": "RectTransform" },
                        { "type": "CanvasScaler", "referenceResolution": [1080, 1920] } ],
        "children": [
          { "name": "Volume", "position": [540, 900, 0],
            "components": [
              { "type": "RectTransform", "size": [400, 100], "anchorMin": [0, 0], "anchorMax": [0, 0] },
              { "type": "Slider", "fillRect": "#fill", "handleRect": "#handle", "value": 0.25 } ],
            "children": [
              { "name": "Fill", "id": "fill",
                "components": [ { "type": "RectTransform", "size": [0, 0], "pivot": [0, 0.5],
                                  "anchorMin": [0, 0], "anchorMax": [1, 1] } ] },
              { "name": "Handle", "id": "handle",
                "components": [ { "type": "RectTransform", "size": [60, 60],
                                  "anchorMin": [1, 0.5], "anchorMax": [1, 0.5] } ] } ] },
          { "name": "Switch",
            "components": [ { "type": "RectTransform" },
                            { "type": "Toggle", "graphic": "#on", "isOn": false } ],
            "children": [ { "name": "On", "id": "on" } ] } ] } ] })";
    GameObject& canvas = *loader.LoadSceneText(scene, kWidgets, kFile).front();
    // Cloned before any value changes, so both copies start at 0.25 and off.
    GameObject& clone = scene.Clone(canvas, nullptr);
    // Finds a piece by position: widget 0 is the slider, with the fill as child 0 and the handle
    // as child 1; widget 1 is the toggle, with its graphic as child 0.
    const auto piece = [](GameObject& root, int widget, int child) -> GameObject& {
        return root.transform().GetChild(widget)->GetChild(child)->gameObject();
    };
    const auto slider = [](GameObject& root) {
        return root.transform().GetChild(0)->gameObject().GetComponent<Slider>();
    };
    const auto toggle = [](GameObject& root) {
        return root.transform().GetChild(1)->gameObject().GetComponent<Toggle>();
    };
    for (GameObject* root : {&canvas, &clone}) {
        SCOPED_TRACE(root == &canvas ? "loaded" : "cloned");
        // The fill's right anchor is the value's share of the track: 0.25 in place of the authored
        // 1. No layout pass is needed for it.
        EXPECT_FLOAT_EQ(piece(*root, 0, 0).GetComponent<RectTransform>()->anchorMax.x, 0.25f);
        EXPECT_FALSE(piece(*root, 1, 0).activeSelf());
    }

    // Only the clone's widgets change. Had the clone kept references to the original's pieces, the
    // original's handle would move to 0.75 and its graphic would switch on.
    slider(clone)->SetValue(0.75f);
    toggle(clone)->SetIsOn(true);
    EXPECT_FLOAT_EQ(piece(canvas, 0, 1).GetComponent<RectTransform>()->anchorMin.x, 0.25f)
        << "the original's handle stays";
    EXPECT_FALSE(piece(canvas, 1, 0).activeSelf());
    EXPECT_TRUE(piece(clone, 1, 0).activeSelf());

    // Laid out, the fill spans the track up to the value and the handle sits at its end.
    clone.GetComponent<CanvasScaler>()->LayOut(1080, 1920);
    // The fill's pivot is [0, 0.5], so its local origin lies on its left edge, which is the
    // track's: 540 - 400 / 2 = 340.
    const Float3 fillLeft = piece(clone, 0, 0).transform().TransformPoint({0, 0, 0});
    const Rect fill = piece(clone, 0, 0).GetComponent<RectTransform>()->rect();
    const Float3 handle = piece(clone, 0, 1).transform().TransformPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(fillLeft.x, 540 - 200);
    // The fill's own size is 0, so its width comes from its anchors alone: 0.75 of the 400 wide
    // track.
    EXPECT_FLOAT_EQ(fill.width, 300);
    // The handle's centre is at the fill's right end, 340 + 300 = 640, and halfway up the track,
    // whose centre is at 900.
    EXPECT_FLOAT_EQ(handle.x, 540 - 200 + 300);
    EXPECT_FLOAT_EQ(handle.y, 900);
}

TEST_F(UIContentTest, AnUnknownAlignmentOrIconIsAnErrorOfTheFile) {
    // CENTER is a horizontal alignment only; the vertical middle is called MIDDLE, so each
    // alignment must be looked up among its own names.
    for (const std::string& bad : {std::string(R"("horizontalAlignment": "JUSTIFIED")"),
                                   std::string(R"("verticalAlignment": "CENTER")")}) {
        // The bad field is spliced into a label that is otherwise well formed, which leaves its
        // value as the reason for the error.
        const std::string text = R"({ "objects": [ { "name": "L", "components": [
            { "type": "TextLabel", )" +
                                 bad + R"( } ] } ] })";
        EXPECT_THROW(loader.LoadSceneText(scene, text, kFile), DataError) << bad;
    }
    EXPECT_THROW(loader.LoadSceneText(scene, R"({ "objects": [ { "name": "I", "components": [
            { "type": "Image", "icon": "HEART" } ] } ] })",
                                      kFile),
                 DataError);
}

}  // namespace
}  // namespace rollover::engine
