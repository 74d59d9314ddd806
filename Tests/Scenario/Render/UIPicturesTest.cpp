// What a person sees of the user interface and the background blur: scenes rendered offscreen
// (EGL, no display) and read back. Expectations come from the scene (where a rectangle is laid
// out, which colours it holds), never from pictures of an earlier run. With
// ROLLOVER_PICTURES_DIR set, the pictures are also written there as PNGs to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContentPath.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/EnvironmentLighting.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/UIPass.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Motion/Transparency.h"
#include "Platform/Headless/Capture.h"
#include "Platform/Headless/CubeView.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/OffscreenContext.h"
#include "Puzzle/CubeFileReader.h"
#include "Rendering/BackgroundBlurPass.h"
#include "Rendering/GamePasses.h"
#include "Scenario/Render/KeptPicture.h"
#include "Scenario/Render/OffscreenTest.h"
#include "Simulation/CubeSimulation.h"

namespace rollover {
namespace {

using engine::Float2;
using engine::Rgba;
using headless::Picture;

using rollover::testing::kContent;
const Rgba kBackground{0.93f, 0.95f, 0.97f, 1.0f};

float Difference(const Picture& picture, int x, int y, const Rgba& color) {
    const std::uint8_t* p = picture.At(x, y);
    return std::max({std::abs(p[0] / 255.0f - color.r), std::abs(p[1] / 255.0f - color.g),
                     std::abs(p[2] / 255.0f - color.b)});
}

// Pixels (columns, rows from the top) that differ from the background.
struct Ink {
    std::vector<bool> mask;
    int count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink InkOf(const Picture& picture, const Rgba& background, float threshold = 0.1f) {
    Ink ink;
    ink.mask.resize(static_cast<std::size_t>(picture.width * picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Difference(picture, x, y, background) > threshold) {
                ink.mask[static_cast<std::size_t>(y * picture.width + x)] = true;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// A canvas at the phone reference over a plain sky.
class UIScene {
public:
    UIScene() {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::CanvasScaler>();
    }

    engine::GameObject& Add(const std::string& name, Float2 size, Float2 anchor, Float2 position,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene.CreateObject(name);
        object.transform().SetParent(&(parent ? *parent : canvas).transform(), false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.size = size;
        rect.anchorMin = rect.anchorMax = anchor;
        rect.pivot = anchor;
        rect.SetAnchoredPosition(position);
        return object;
    }

    engine::TextLabel& Label(const std::string& text, float fontSize, Float2 size,
                             Float2 position = {}) {
        auto& label = Add(text, size, {0.5f, 0.5f}, position).AddComponent<engine::TextLabel>();
        label.fontSize = fontSize;
        label.horizontalAlignment = engine::HorizontalAlignment::CENTER;
        label.verticalAlignment = engine::VerticalAlignment::MIDDLE;
        label.SetText(text);
        label.SetColor({0.12f, 0.12f, 0.16f, 1});
        return label;
    }

    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
};

class UIPictures : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        sky_ = headless::PaintSky(kBackground, kBackground);
    }

    // A renderer with the blur (when given) and the UI pass.
    Picture Render(engine::Scene& scene, int width, int height,
                   std::optional<BackgroundBlurPass::Settings> blur = std::nullopt,
                   std::unique_ptr<engine::RenderPass> before = nullptr, int* drawCalls = nullptr) {
        engine::Renderer renderer;
        if (before)
            renderer.AddPass(std::move(before));
        if (blur)
            renderer.AddPass(std::make_unique<BackgroundBlurPass>(*blur));
        renderer.AddPass(std::make_unique<engine::UIPass>());
        headless::Capture capture(width, height);
        Picture picture = capture.Render(renderer, scene);
        if (drawCalls)
            *drawCalls = renderer.stats().drawCalls;
        return picture;
    }

    engine::FontLibrary fonts_ = engine::FontLibrary::FromFolder(kContent / "Fonts");
    engine::ScopedCurrent<engine::FontLibrary> installedFonts_{fonts_};
    engine::EnvironmentLighting lightingInstance_;
    engine::ScopedEnvironmentLighting lighting_{lightingInstance_};
    std::shared_ptr<engine::Material> sky_;
};

TEST_F(UIPictures, ALabelInksInsideItsRectangleAndDifferentStringsDrawDifferently) {
    // 540 × 960 pixels: half the reference, so the 600 × 200 rectangle is 300 × 100 on screen.
    const int width = 540, height = 960;
    const auto ink = [&](const std::string& text, const std::string& picture) {
        UIScene ui;
        ui.Label(text, 96, {600, 200});
        const Picture frame = Render(ui.scene, width, height);
        KeepPicture(frame, picture);
        return InkOf(frame, kBackground);
    };
    const Ink cube = ink("Cube 1-1", "label-cube");
    const Ink wuerfel = ink("Würfel 1-1", "label-wuerfel");
    const Ink empty = ink("", "label-empty");

    for (const Ink* each : {&cube, &wuerfel}) {
        EXPECT_GT(each->count, 800);
        EXPECT_GE(each->left, width / 2 - 150);
        EXPECT_LE(each->right, width / 2 + 150);
        EXPECT_GE(each->top, height / 2 - 50);
        EXPECT_LE(each->bottom, height / 2 + 50);
    }
    int differing = 0;
    for (std::size_t i = 0; i < cube.mask.size(); ++i)
        differing += cube.mask[i] != wuerfel.mask[i];
    EXPECT_GT(differing, 400);
    // The umlaut's dots stand above the letters of "Cube".
    EXPECT_LT(wuerfel.top, cube.top + 1);
    EXPECT_EQ(empty.count, 0);
}

TEST_F(UIPictures, TheTypewritersVertexAlphaHidesAndShowsSingleCharacters) {
    UIScene ui;
    engine::TextLabel& label = ui.Label("ab", 96, {600, 200});
    label.ForceMeshUpdate();
    label.SetColor({0.1f, 0.1f, 0.1f, 0.0f});
    std::vector<engine::Color32>& colors = label.vertexColors(0);
    for (int v = 0; v < 4; ++v)
        colors[static_cast<std::size_t>(v)].a = 255;  // only "a"
    label.UpdateVertexColors();
    const Ink onlyA = InkOf(Render(ui.scene, 540, 960), kBackground);
    ASSERT_GT(onlyA.count, 100);
    const float bLeft = label.characterInfo(1).quad.x * 0.5f + 270.0f;  // half scale, centred
    EXPECT_LT(static_cast<float>(onlyA.right), bLeft + 1.0f);
}

// Only what shows needs a glyph: a letter the typewriter has not reached yet gets one when it
// appears.
TEST_F(UIPictures, ACharacterNotShownYetGetsItsGlyphWhenItShows) {
    UIScene ui;
    engine::TextLabel& label = ui.Label("xz", 96, {600, 200});
    label.ForceMeshUpdate();
    label.SetColor({0.1f, 0.1f, 0.1f, 0.0f});
    std::vector<engine::Color32>& colors = label.vertexColors(0);
    for (int v = 0; v < 4; ++v)
        colors[static_cast<std::size_t>(v)].a = 255;  // only "x"
    label.UpdateVertexColors();
    engine::Renderer renderer;
    renderer.AddPass(std::make_unique<engine::UIPass>());
    headless::Capture capture(540, 960);
    capture.Render(renderer, ui.scene);
    const engine::SdfAtlas& atlas = fonts_.AtlasOf(*label.layoutFont());
    EXPECT_NE(atlas.Find(label.characterInfo(0).glyph), nullptr);
    EXPECT_EQ(atlas.Find(label.characterInfo(1).glyph), nullptr);

    for (int v = 4; v < 8; ++v)
        colors[static_cast<std::size_t>(v)].a = 255;
    label.UpdateVertexColors();
    const Ink both = InkOf(capture.Render(renderer, ui.scene), kBackground);
    EXPECT_NE(atlas.Find(label.characterInfo(1).glyph), nullptr);
    const float zLeft = label.characterInfo(1).quad.x * 0.5f + 270.0f;  // half scale, centred
    EXPECT_GT(static_cast<float>(both.right), zLeft + 10.0f) << "the z is drawn";
}

// Glyphs reach the atlas as texts first need them, and between frames: whether a glyph was
// rendered in this frame, an earlier one, before the atlas grew or while nothing new was drawn,
// the text looks as it does from an atlas made for it alone.
TEST_F(UIPictures, TextDrawsTheSameWhicheverFrameItsGlyphsReachedTheAtlasIn) {
    const int width = 540, height = 960;
    const std::string texts[] = {"Wq", "ab", "¿€"};
    std::vector<Picture> alone;
    for (const std::string& text : texts) {
        engine::FontLibrary fresh = engine::FontLibrary::FromFolder(kContent / "Fonts");
        engine::ScopedCurrent<engine::FontLibrary> installed{fresh};
        UIScene ui;
        ui.Label(text, 96, {600, 200});
        alone.push_back(Render(ui.scene, width, height));
    }
    const auto expectAlike = [&](const Picture& frame, std::size_t text, const char* when) {
        SCOPED_TRACE(texts[text] + " " + when);
        ASSERT_GT(InkOf(alone[text], kBackground).count, 500);
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = alone[text].At(x, y);
                differing +=
                    Difference(frame, x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f}) >
                    0.03f;
            }
        }
        EXPECT_EQ(differing, 0);
    };

    engine::Renderer renderer;
    renderer.AddPass(std::make_unique<engine::UIPass>());
    headless::Capture capture(width, height);
    UIScene ui;
    engine::TextLabel& label = ui.Label(texts[0], 96, {600, 200});
    expectAlike(capture.Render(renderer, ui.scene), 0, "in the first frame");
    label.SetText(texts[1]);
    expectAlike(capture.Render(renderer, ui.scene), 1, "added in a later frame");
    // Every letter of the default set at once: more than the atlas's first rows hold.
    label.SetText(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ");
    capture.Render(renderer, ui.scene);
    label.SetText(texts[0]);
    expectAlike(capture.Render(renderer, ui.scene), 0, "after the atlas grew");
    // Frames without new glyphs prepare the rest; the next text is drawn from those.
    for (int frame = 0; frame < 200; ++frame)
        capture.Render(renderer, ui.scene);
    EXPECT_FALSE(fonts_.PrepareGlyphs(1)) << "200 frames prepare every default character";
    label.SetText(texts[2]);
    expectAlike(capture.Render(renderer, ui.scene), 2, "prepared between frames");
}

TEST_F(UIPictures, AnImageDrawsWhereItsRectangleIsInPortraitAndLandscape) {
    struct Screen {
        int width;
        int height;
    };
    const Rgba red{0.85f, 0.2f, 0.2f, 1};
    for (const Screen screen : {Screen{540, 960}, Screen{960, 540}}) {
        SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height);
        UIScene ui;
        // 400 × 200 in the upper right corner, 64 in from both edges; rounded corners.
        auto& image = ui.Add("Panel", {400, 200}, {1, 1}, {-64, -64}).AddComponent<engine::Image>();
        image.SetColor(red);
        image.cornerRadius = 60;
        const Picture picture = Render(ui.scene, screen.width, screen.height);
        KeepPicture(picture,
                    "panel-" + std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const Ink ink = InkOf(picture, kBackground, 0.3f);
        const float scale = 0.5f;  // the shorter side is 540 of 1080 in both
        EXPECT_NEAR(ink.right + 1, screen.width - 64 * scale, 1.5f);
        EXPECT_NEAR(ink.left, screen.width - (64 + 400) * scale, 1.5f);
        EXPECT_NEAR(ink.top, 64 * scale, 1.5f);
        EXPECT_NEAR(ink.bottom + 1, (64 + 200) * scale, 1.5f);
        EXPECT_LT(Difference(picture, (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2, red),
                  0.02f);
        // A rounded corner leaves its very corner to the sky.
        EXPECT_LT(Difference(picture, ink.right, ink.top, kBackground), 0.05f);
    }
}

// A ring asked for is a band of its colour around the image, solid just outside the rectangle
// and gone a little further out; it stays while any asker still wants it.
TEST_F(UIPictures, ARingDrawsABandAroundItsImageWhileAskedFor) {
    const Rgba white{1, 1, 1, 1};
    const Rgba ring{0.96f, 0.66f, 0.24f, 1};
    UIScene ui;
    // 400 × 200 in the middle of a 540 × 960 screen (half scale); the band is 20 units, 10 pixels.
    auto& image = ui.Add("Button", {400, 200}, {0.5f, 0.5f}, {0, 0}).AddComponent<engine::Image>();
    image.SetColor(white);
    image.cornerRadius = 100;
    image.ringWidth = 20;
    image.ringColor = ring;
    image.AddRing();
    image.AddRing();
    image.RemoveRing();
    const Picture picture = Render(ui.scene, 540, 960);
    KeepPicture(picture, "focus-ring");
    const int middleY = 480;
    const int rightEdge = 270 + 100;  // 200 of the rectangle's half width, at half scale
    EXPECT_LT(Difference(picture, 270, middleY, white), 0.02f);
    EXPECT_LT(Difference(picture, rightEdge + 5, middleY, ring), 0.05f) << "the band";
    EXPECT_LT(Difference(picture, rightEdge - 5, middleY, white), 0.02f) << "under the image";
    EXPECT_LT(Difference(picture, rightEdge + 16, middleY, kBackground), 0.05f) << "past it";
    EXPECT_LT(Difference(picture, 270, middleY - 50 - 5, ring), 0.05f) << "above, too";

    image.RemoveRing();
    const Picture without = Render(ui.scene, 540, 960);
    EXPECT_LT(Difference(without, rightEdge + 5, middleY, kBackground), 0.05f);
}

TEST_F(UIPictures, ATransparencysAlphaShowsOnTheImagesAndLabelsBelowIt) {
    const Rgba red{0.9f, 0.1f, 0.1f, 1};
    UIScene ui;
    // A red panel and, below it, a red label that is its child; the panel's Transparency is
    // made last so that it finds the label's among its children, as loading a scene does.
    engine::GameObject& panel = ui.Add("Panel", {1080, 400}, {0.5f, 0.5f}, {});
    panel.AddComponent<engine::Image>().SetColor(red);
    engine::GameObject& caption = ui.Add("Caption", {1080, 400}, {0.5f, 0.5f}, {0, -400}, &panel);
    auto& label = caption.AddComponent<engine::TextLabel>();
    label.fontSize = 96;
    label.horizontalAlignment = engine::HorizontalAlignment::CENTER;
    label.verticalAlignment = engine::VerticalAlignment::MIDDLE;
    label.SetText("IIIII");
    label.SetColor(red);
    caption.AddComponent<Transparency>().SetAlpha(1.0f);
    Transparency& fade = panel.AddComponent<Transparency>();

    const int width = 270, height = 480;
    const auto centreOf = [&](float alpha) {
        fade.SetAlpha(alpha);
        const Picture picture = Render(ui.scene, width, height);
        KeepPicture(picture, "transparency-" + std::to_string(alpha));
        const std::uint8_t* panelPixel = picture.At(width / 2, height / 2);
        // The brightest red of the label's column of letters below the panel.
        float labelRed = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = picture.At(x, height / 2 + 100);
            labelRed = std::max(labelRed, (p[0] - p[1]) / 255.0f);
        }
        return std::pair{(panelPixel[0] - panelPixel[1]) / 255.0f, labelRed};
    };
    const auto [panelOpaque, labelOpaque] = centreOf(1.0f);
    const auto [panelHalf, labelHalf] = centreOf(0.5f);
    const auto [panelGone, labelGone] = centreOf(0.0f);
    const float full = red.r - red.g;
    EXPECT_NEAR(panelOpaque, full, 0.02f);
    EXPECT_NEAR(panelHalf, full * 0.5f + (kBackground.r - kBackground.g) * 0.5f, 0.02f);
    EXPECT_NEAR(panelGone, kBackground.r - kBackground.g, 0.02f);
    EXPECT_NEAR(labelOpaque, full, 0.03f);
    EXPECT_NEAR(labelHalf, full * 0.5f, 0.05f);
    EXPECT_LT(labelGone, 0.01f);
}

TEST_F(UIPictures, AHalfTransparentIconIsEvenWhereItsStrokesMeet) {
    UIScene ui;
    auto& arrow = ui.Add("Arrow", {400, 400}, {0.5f, 0.5f}, {}).AddComponent<engine::Image>();
    arrow.icon = engine::Icon::ARROW;
    arrow.SetColor({0, 0, 0, 0.5f});
    const Picture picture = Render(ui.scene, 540, 960);
    KeepPicture(picture, "icon-half");
    // Nowhere darker than half black over the sky, not even at the arrow's tip where the
    // shaft and the head meet.
    const float half = kBackground.g * 0.5f;
    int covered = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float green = picture.At(x, y)[1] / 255.0f;
            EXPECT_GT(green, half - 0.01f) << x << "," << y;
            if (green < half + 0.01f)
                ++covered;
            if (green < half - 0.01f)
                return;  // one report is enough
        }
    }
    EXPECT_GT(covered, 500);
}

// Paints the left half of the frame black and the right half white: a sharp vertical edge.
class SharpEdge final : public engine::RenderPass {
public:
    void Render(engine::FrameContext& context) override {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, context.width / 2, context.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(context.width / 2, 0, context.width - context.width / 2, context.height);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

// The sharp edge with a red stripe along the top rows, to tell up from down.
class TopStripe final : public engine::RenderPass {
public:
    void Render(engine::FrameContext& context) override {
        SharpEdge().Render(context);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, context.height - context.height / 8, context.width, context.height / 8);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(UIPictures, TheBlurSpreadsASharpEdgeMoreWithMorePassesAndKeepsTheAverageColour) {
    const int width = 256, height = 64;
    engine::Scene scene;
    int previousSpread = 0;
    for (const int passes : {0, 2, 5}) {
        SCOPED_TRACE(passes);
        BackgroundBlurPass::Settings blur;
        blur.passes = passes;
        blur.downsample = 2;
        blur.copyToFrame = true;
        const Picture picture = Render(scene, width, height, blur, std::make_unique<SharpEdge>());
        KeepPicture(picture, "blur-" + std::to_string(passes));
        // The edge's spread: columns of the middle row neither black nor white.
        int spread = 0;
        double sum = 0;
        for (int x = 0; x < width; ++x) {
            const float v = picture.At(x, height / 2)[0] / 255.0f;
            spread += v > 0.05f && v < 0.95f;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                sum += picture.At(x, y)[0] / 255.0;
        }
        EXPECT_GT(spread, previousSpread);
        EXPECT_NEAR(sum / (width * height), 0.5, 0.01);
        previousSpread = spread;
    }
    EXPECT_GT(previousSpread, 20);
}

TEST_F(UIPictures, APanelShowsTheBlurredFrameBehindIt) {
    const int width = 256, height = 128;
    UIScene ui;
    // A panel across the edge: it shows grey where the frame is black or white, tinted a little.
    auto& panel = ui.Add("Panel", {1080, 300}, {0.5f, 0.5f}, {}).AddComponent<engine::Image>();
    panel.SetColor({1, 1, 1, 1});
    panel.backdrop = "BlurredFrame";
    panel.backdropTint = 0.0f;
    BackgroundBlurPass::Settings blur;
    blur.passes = 5;
    const Picture picture = Render(ui.scene, width, height, blur, std::make_unique<SharpEdge>());
    KeepPicture(picture, "blur-panel");
    const int mid = height / 2;
    // Outside the panel the frame keeps its sharp edge; inside, the edge is soft.
    EXPECT_LT(picture.At(width / 2 - 3, 2)[0], 10);
    EXPECT_GT(picture.At(width / 2 + 3, 2)[0], 245);
    EXPECT_GT(picture.At(width / 2 - 3, mid)[0], 40);
    EXPECT_LT(picture.At(width / 2 + 3, mid)[0], 215);

    // With the panel hidden, the blur costs no draw at all.
    int withPanel = 0, hidden = 0, withoutPasses = 0;
    Render(ui.scene, width, height, blur, std::make_unique<SharpEdge>(), &withPanel);
    panel.gameObject().SetActive(false);
    Render(ui.scene, width, height, blur, std::make_unique<SharpEdge>(), &hidden);
    Render(ui.scene, width, height, std::nullopt, std::make_unique<SharpEdge>(), &withoutPasses);
    EXPECT_GT(withPanel, hidden + blur.passes);
    EXPECT_EQ(hidden, withoutPasses);
}

// Squares of black and white, so that a blur has detail to spread in both directions.
class Checks final : public engine::RenderPass {
public:
    void Render(engine::FrameContext& context) override {
        constexpr int kSide = 10;
        glEnable(GL_SCISSOR_TEST);
        for (int y = 0; y < context.height; y += kSide) {
            for (int x = 0; x < context.width; x += kSide) {
                const float shade = (x / kSide + y / kSide) % 2 == 0 ? 0.0f : 1.0f;
                glScissor(x, y, kSide, kSide);
                glClearColor(shade, shade, shade, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        }
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(UIPictures, ASmallPanelShowsTheBlurOfTheWholeFrameWhereItIs) {
    // A quarter of the reference: a canvas unit is a quarter pixel.
    const int width = 270, height = 480;
    BackgroundBlurPass::Settings blur;
    const auto render = [&](Float2 size, Float2 position, const std::string& name) {
        UIScene ui;
        auto& panel = ui.Add("Panel", size, {0.5f, 0.5f}, position).AddComponent<engine::Image>();
        panel.SetColor({1, 1, 1, 1});
        panel.backdrop = "BlurredFrame";
        panel.backdropTint = 0.0f;
        const Picture picture = Render(ui.scene, width, height, blur, std::make_unique<Checks>());
        KeepPicture(picture, name);
        return picture;
    };
    const Picture whole = render({4000, 4000}, {}, "blur-whole-frame");
    // Both in from the frame's edges and across its lower left corner, where the blur reaches
    // the edge of what it reads.
    struct Case {
        Float2 position;  // of the panel's centre from the canvas's, canvas units
        const char* name;
    };
    const Float2 size{400, 480};  // 100 x 120 pixels
    for (const Case& each :
         {Case{{120, 200}, "blur-small-panel"}, Case{{-540, -960}, "blur-corner-panel"}}) {
        const Picture small = render(size, each.position, each.name);
        // The panel's pixels, two in from its edges (where its own edge is smoothed), rows
        // counted from the top.
        const int left =
            std::max(width / 2 + static_cast<int>((each.position.x - size.x / 2) / 4) + 2, 0);
        const int right =
            std::min(width / 2 + static_cast<int>((each.position.x + size.x / 2) / 4) - 2, width);
        const int bottom =
            std::max(height / 2 + static_cast<int>((each.position.y - size.y / 2) / 4) + 2, 0);
        const int top =
            std::min(height / 2 + static_cast<int>((each.position.y + size.y / 2) / 4) - 2, height);
        ASSERT_LT(left + 20, right) << each.name;
        ASSERT_LT(bottom + 20, top) << each.name;
        int worst = 0;
        for (int row = height - top; row < height - bottom; ++row) {
            for (int x = left; x < right; ++x) {
                worst = std::max(worst, std::abs(small.At(x, row)[0] - whole.At(x, row)[0]));
            }
        }
        EXPECT_LE(worst, 2) << each.name;
    }
}

// Stripes of the world's colours behind a showcase, so that a blurred panel has something to
// blur.
class Stripes final : public engine::RenderPass {
public:
    void Render(engine::FrameContext& context) override {
        glEnable(GL_SCISSOR_TEST);
        const int stripe = std::max(context.width / 12, 1);
        for (int x = 0, i = 0; x < context.width; x += stripe, ++i) {
            glScissor(x, 0, stripe, context.height);
            if (i % 2 == 0) {
                glClearColor(0.56f, 0.83f, 1.0f, 1);
            } else {
                glClearColor(1.0f, 0.72f, 0.42f, 1);
            }
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
};

// Lines of type from the title size down to small print below the canvas's upper left corner,
// titles in bold: `large` at 64 px and more, `small` below.
void AddTypeSizes(UIScene& ui, Float2 start, float width, const std::string& large,
                  const std::string& small) {
    const Rgba ink{0.12f, 0.12f, 0.16f, 1};
    float y = start.y;
    for (const float size : {96.0f, 64.0f, 52.0f, 44.0f, 34.0f}) {
        auto& label = ui.Add("Text", {width, size * 1.3f}, {0, 1}, {start.x, y})
                          .AddComponent<engine::TextLabel>();
        label.fontSize = size;
        label.font = size >= 52 ? "Quicksand-Bold" : "Quicksand-Medium";
        label.wrap = false;
        label.SetText(size >= 64 ? large : small);
        label.SetColor(ink);
        y -= size * 1.4f;
    }
}

// Every icon inks inside its own square and nowhere else, and no two look alike; the picture
// also shows text from small print to titles and a panel over the blurred frame.
TEST_F(UIPictures, AShowcaseDrawsEveryIconInsideItsSquareAndEachDifferently) {
    const std::vector<engine::Icon> icons = {
        engine::Icon::PLAY,    engine::Icon::UNDO,    engine::Icon::REDO,
        engine::Icon::RESTART, engine::Icon::BOOK,    engine::Icon::GEAR,
        engine::Icon::BACK,    engine::Icon::SPEAKER, engine::Icon::ARROW};
    const Rgba ink{0.12f, 0.12f, 0.16f, 1};
    const auto showcase = [&](bool withIcons, bool withRest, int width = 1080, int height = 1920) {
        UIScene ui;
        if (withIcons) {
            for (std::size_t i = 0; i < icons.size(); ++i) {
                auto& icon = ui.Add("Icon", {96, 96}, {0, 1},
                                    {64.0f + static_cast<float>(i) * 104.0f, -64.0f})
                                 .AddComponent<engine::Image>();
                icon.icon = icons[i];
                icon.SetColor(ink);
            }
        }
        if (withRest) {
            AddTypeSizes(ui, {64, -220}, 952, "Würfel 1-1 «Été»", "¿Señor? „Ärger“ – Œuvre, ÖÜß…");
            engine::GameObject& panel = ui.Add("Panel", {952, 560}, {0.5f, 0}, {0, 360});
            auto& glass = panel.AddComponent<engine::Image>();
            glass.backdrop = "BlurredFrame";
            glass.cornerRadius = 48;
            glass.shadowSoftness = 24;
            glass.SetColor({0.97f, 0.97f, 0.99f, 1});
            auto& body = ui.Add("Body", {824, 300}, {0.5f, 1}, {0, -64}, &panel)
                             .AddComponent<engine::TextLabel>();
            body.SetText(
                "The cube waits in the sky. Roll over its edges, gather every fragment "
                "and reach the ring.");
            body.SetColor(ink);
            engine::GameObject& button = ui.Add("Button", {520, 132}, {0.5f, 0}, {0, 64}, &panel);
            auto& pill = button.AddComponent<engine::Image>();
            pill.cornerRadius = 66;
            pill.shadowSoftness = 12;
            pill.SetColor({0.98f, 0.45f, 0.2f, 1});
            auto& caption = button.AddComponent<engine::TextLabel>();
            caption.font = "Quicksand-Bold";
            caption.fontSize = 52;
            caption.horizontalAlignment = engine::HorizontalAlignment::CENTER;
            caption.verticalAlignment = engine::VerticalAlignment::MIDDLE;
            caption.SetText("Continue");
        }
        BackgroundBlurPass::Settings blur;
        blur.passes = 5;
        return Render(ui.scene, width, height, blur,
                      withRest ? std::make_unique<Stripes>() : nullptr);
    };
    KeepPicture(showcase(true, true), "showcase");
    KeepPicture(showcase(true, true, 390, 844), "showcase-small-phone");
    KeepPicture(showcase(true, true, 1920, 1080), "showcase-desktop");
    {
        // Type at its own size (a canvas scale of 1) to look at closely.
        UIScene ui;
        ui.canvas.GetComponent<engine::CanvasScaler>()->referenceResolution = {600, 800};
        const std::string sample = "Würfel «Été» ¿Señor? „Ärger“ – ÖÜß… Œ";
        AddTypeSizes(ui, {16, -16}, 780, sample, sample);
        KeepPicture(Render(ui.scene, 800, 600), "type-sizes");
    }

    const Picture picture = showcase(true, false);
    const Ink all = InkOf(picture, kBackground, 0.2f);
    std::vector<std::vector<bool>> shapes;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(icons[i]));
        const int left = 64 + static_cast<int>(i) * 104;
        std::vector<bool> shape;
        int inside = 0;
        for (int y = 64; y < 160; ++y) {
            for (int x = left; x < left + 96; ++x) {
                const bool on = all.mask[static_cast<std::size_t>(y * picture.width + x)];
                shape.push_back(on);
                inside += on;
            }
        }
        EXPECT_GT(inside, 300);
        for (const std::vector<bool>& other : shapes) {
            int differing = 0;
            for (std::size_t p = 0; p < shape.size(); ++p)
                differing += shape[p] != other[p];
            EXPECT_GT(differing, 200);
        }
        shapes.push_back(std::move(shape));
    }
    // Nothing outside the row of squares.
    EXPECT_GE(all.top, 64);
    EXPECT_LT(all.bottom, 160);
    EXPECT_GE(all.left, 64);
    EXPECT_LT(all.right, 64 + static_cast<int>(icons.size()) * 104);
}

TEST_F(UIPictures, ARawImageShowsTheWholeRenderTargetItNamesInsideItsRectangle) {
    const int width = 256, height = 128;
    UIScene ui;
    // The lower left quarter of the screen shows the whole (blurred) frame, upright: dark on the
    // left, light on the right.
    auto& raw = ui.Add("Picture", {1080, 540}, {0, 0}, {}).AddComponent<engine::RawImage>();
    raw.SetTexture("BlurredFrame");
    BackgroundBlurPass::Settings blur;
    blur.passes = 0;
    blur.downsample = 1;
    const Picture picture = Render(ui.scene, width, height, blur, std::make_unique<TopStripe>());
    KeepPicture(picture, "raw-image");
    // The frame: left half black, right half white, a red stripe along its top.
    const auto red = [&](int x, int y) { return picture.At(x, y)[0]; };
    const auto green = [&](int x, int y) { return picture.At(x, y)[1]; };
    // Inside the quarter (columns 0..127, rows 64..127 from the top).
    EXPECT_LT(red(32, 112), 10);
    EXPECT_GT(green(96, 112), 245);
    EXPECT_GT(red(96, 66), 245);  // the stripe is at the top of the picture too
    EXPECT_LT(green(96, 66), 10);
    // Outside it the frame is as it was drawn.
    EXPECT_GT(green(160, 112), 245);
}

// The sum of the differences between neighbouring pixels of an area: how sharp it looks.
double Sharpness(const Picture& picture, int left, int top, int width, int height) {
    double sum = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x + 1 < left + width; ++x) {
            for (int c = 0; c < 3; ++c)
                sum += std::abs(picture.At(x, y)[c] - picture.At(x + 1, y)[c]);
        }
    }
    return sum;
}

double Mean(const Picture& picture, int left, int top, int width, int height) {
    double sum = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            for (int c = 0; c < 3; ++c)
                sum += picture.At(x, y)[c] / 255.0;
        }
    }
    return sum / (3.0 * width * height);
}

TEST_F(UIPictures, ADialoguePanelOverTheCubeShowsTheCubeBlurredBehindIt) {
    const int width = 540, height = 960;
    engine::ScopedPlatform platform;
    platform.platform().SetScreenSize(width, height);
    CubeSimulation simulation(*LoadCubeFile(kContent / "Cubes" / "1-1.cube").layout);
    const auto sky =
        headless::PaintSky(*engine::ParseHexColor("#fff1d6"), *engine::ParseHexColor("#8fd3ff"));
    headless::ViewCubeAsTheGameDoes(*engine::Camera::Main(), width, height);
    const auto render = [&] {
        engine::Renderer renderer(
            engine::MeshCatalogue::Load(headless::FrameCapturer::MeshFile(kContent)));
        AddGamePasses(renderer);
        headless::Capture capture(width, height);
        return capture.Render(renderer, simulation.scene());
    };
    const Picture sharp = render();

    // The title above and a panel across the middle of the screen, where the cube is.
    engine::GameObject& canvas = simulation.scene().CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::CanvasScaler>();
    const auto add = [&](const std::string& name, Float2 size,
                         Float2 position) -> engine::GameObject& {
        engine::GameObject& object = simulation.scene().CreateObject(name, &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.size = size;
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.SetAnchoredPosition(position);
        return object;
    };
    auto& panel = add("Dialogue", {1080, 600}, {0, 0}).AddComponent<engine::Image>();
    panel.backdrop = "BlurredFrame";
    panel.backdropTint = 0.0f;
    auto& title = add("Title", {1000, 260}, {0, 700}).AddComponent<engine::TextLabel>();
    title.font = "Quicksand-Bold";
    title.fontSize = 96;
    title.horizontalAlignment = engine::HorizontalAlignment::CENTER;
    title.SetText("Würfel 1-1\nErstes Licht");
    title.SetColor({0.12f, 0.12f, 0.16f, 1});
    const Picture blurred = render();
    KeepPicture(sharp, "cube-sharp");
    KeepPicture(blurred, "cube-under-panel");

    // The panel covers rows 330..630 (300 of 960 at half scale) across the whole width.
    const int top = height / 2 - 140, rows = 280;
    EXPECT_LT(Sharpness(blurred, 0, top, width, rows), 0.5 * Sharpness(sharp, 0, top, width, rows));
    EXPECT_NEAR(Mean(blurred, 0, top, width, rows), Mean(sharp, 0, top, width, rows), 0.02);
    // Below the panel nothing changed.
    EXPECT_NEAR(Sharpness(blurred, 0, 700, width, 200), Sharpness(sharp, 0, 700, width, 200),
                0.01 * Sharpness(sharp, 0, 700, width, 200) + 1);
}

}  // namespace
}  // namespace rollover
