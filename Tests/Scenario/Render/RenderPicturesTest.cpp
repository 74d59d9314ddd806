// What a person sees: frames of the real components rendered offscreen (EGL, no display) and
// read back. The expectations come from the scene (the sky's colours, where the camera projects
// the player), never from pictures of an earlier run.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ContentPath.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/EnvironmentLighting.h"
#include "Engine/Render/MaterialsFile.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"
#include "Platform/Headless/Capture.h"
#include "Platform/Headless/CubeView.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/OffscreenContext.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/Player.h"
#include "Scenario/Render/OffscreenTest.h"
#include "Simulation/CubeSimulation.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::Int3;
using engine::Rgba;
using headless::Picture;

using rollover::testing::kContent;

struct Pixel {
    float x = 0.0f;  // column
    float y = 0.0f;  // row from the top
};

float Channel(const Picture& picture, int x, int y, int channel) {
    return picture.At(x, y)[channel] / 255.0f;
}

// The mean colour of a row.
Rgba RowColor(const Picture& picture, int row) {
    Rgba sum{0, 0, 0, 1};
    for (int x = 0; x < picture.width; ++x) {
        sum.r += Channel(picture, x, row, 0);
        sum.g += Channel(picture, x, row, 1);
        sum.b += Channel(picture, x, row, 2);
    }
    const auto n = static_cast<float>(picture.width);
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

float Distance(const Rgba& a, const Rgba& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Rgba At(const Picture& picture, Pixel p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return {Channel(picture, x, y, 0), Channel(picture, x, y, 1), Channel(picture, x, y, 2), 1};
}

// The centre of the pixels whose hue is close to `color`'s (lit or shaded, the hue stays).
std::optional<Pixel> CentreOfHue(const Picture& picture, const Rgba& color) {
    const float length = std::sqrt(color.r * color.r + color.g * color.g + color.b * color.b);
    double sumX = 0, sumY = 0;
    long count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const float r = Channel(picture, x, y, 0), g = Channel(picture, x, y, 1),
                        b = Channel(picture, x, y, 2);
            const float norm = std::sqrt(r * r + g * g + b * b);
            if (norm < 0.15f) {
                continue;
            }
            const float cosine = (r * color.r + g * color.g + b * color.b) / (norm * length);
            if (cosine > 0.985f) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count < 20) {
        return std::nullopt;
    }
    return Pixel{static_cast<float>(sumX / count), static_cast<float>(sumY / count)};
}

// Where the camera projects a world point, as a picture pixel.
Pixel Projected(const engine::Camera& camera, const Float3& world, const Picture& picture) {
    const Float3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(picture.height) - screen.y};
}

// One offscreen GL context for the suite; every test renders with its own renderer.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

class RenderPictures : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        renderer_ = std::make_unique<engine::Renderer>(
            engine::MeshCatalogue::Load(headless::FrameCapturer::MeshFile(kContent)));
        capture_.emplace(kWidth, kHeight);
    }

    Picture Render(engine::Scene& scene) { return capture_->Render(*renderer_, scene); }

    engine::ScopedEnvironmentLighting lighting_{lightingInstance_};
    std::unique_ptr<engine::Renderer> renderer_;
    std::optional<headless::Capture> capture_;

private:
    engine::EnvironmentLighting lightingInstance_;
};

// Two worlds' skies, the second drawn by the same renderer at another size (a resize).
TEST_F(RenderPictures, TheSkysTopAndBottomRowsHaveTheWorldsTwoColours) {
    struct Sky {
        Rgba bottom;
        Rgba top;
        int width;
        int height;
    };
    for (const Sky& sky : {Sky{*engine::ParseHexColor("#fff1d6"), *engine::ParseHexColor("#8fd3ff"),
                               kWidth, kHeight},
                           Sky{*engine::ParseHexColor("#3a2e5c"), *engine::ParseHexColor("#0b1026"),
                               kHeight, kWidth}}) {
        engine::ScopedPlatform platform;
        platform.platform().SetScreenSize(sky.width, sky.height);
        engine::Scene scene;
        scene.CreateObject("Camera").AddComponent<engine::Camera>();
        const auto material = headless::PaintSky(sky.bottom, sky.top);
        headless::Capture capture(sky.width, sky.height);
        const Picture picture = capture.Render(*renderer_, scene);
        EXPECT_LT(Distance(RowColor(picture, 0), sky.top), 3.0f / 255.0f);
        EXPECT_LT(Distance(RowColor(picture, sky.height - 1), sky.bottom), 3.0f / 255.0f);
        const Rgba middle = RowColor(picture, sky.height / 2);
        EXPECT_LT(Distance(middle, engine::Rgba{(sky.top.r + sky.bottom.r) / 2,
                                                (sky.top.g + sky.bottom.g) / 2,
                                                (sky.top.b + sky.bottom.b) / 2, 1}),
                  4.0f / 255.0f);
    }
}

// A cube of the content, played by the real components and seen as the game sees it.
class CubeOnScreen {
public:
    explicit CubeOnScreen(const std::string& code)
        : simulation_(*LoadCubeFile(kContent / "Cubes" / (code + ".cube")).layout,
                      {.materials = engine::MaterialsFile::Read(
                           kContent / engine::MaterialsFile::kContentPath)}) {
        engine::Platform::Current().SetScreenSize(kWidth, kHeight);
        sky_ = headless::PaintSky(*engine::ParseHexColor("#fff1d6"),
                                  *engine::ParseHexColor("#8fd3ff"));
        headless::ViewCubeAsTheGameDoes(camera(), kWidth, kHeight);
    }
    CubeSimulation& simulation() { return simulation_; }
    engine::Camera& camera() { return *engine::Camera::Main(); }
    Rgba PlayerColor() {
        return simulation_.player()
            .gameObject()
            .GetComponent<engine::MeshRenderer>()
            ->material()
            .color;
    }

private:
    CubeSimulation simulation_;
    std::shared_ptr<engine::Material> sky_;
};

TEST_F(RenderPictures, ThePlayerIsSeenWhereTheCameraProjectsItAndMovesTheWayItRolled) {
    CubeOnScreen stage("1-1");
    const engine::Camera& camera = stage.camera();
    // Pixels per world unit of the orthographic view.
    const float unit = static_cast<float>(kHeight) / (2.0f * camera.orthographicSize);

    const Float3 before = stage.simulation().player().transform().position();
    const std::optional<Pixel> seenBefore =
        CentreOfHue(Render(stage.simulation().scene()), stage.PlayerColor());
    ASSERT_TRUE(seenBefore);
    const Picture first = Render(stage.simulation().scene());
    const Pixel expectedBefore = Projected(camera, before, first);
    EXPECT_NEAR(seenBefore->x, expectedBefore.x, 0.35f * unit);
    EXPECT_NEAR(seenBefore->y, expectedBefore.y, 0.35f * unit);

    const Int3 shift{0, 0, -1};  // onto the finish tile beside it
    stage.simulation().Roll(shift);
    const Float3 after = stage.simulation().player().transform().position();
    ASSERT_NEAR(after.z - before.z, -1.0f, 1e-3f);
    const Picture second = Render(stage.simulation().scene());
    const std::optional<Pixel> seenAfter = CentreOfHue(second, stage.PlayerColor());
    ASSERT_TRUE(seenAfter);
    const Pixel expectedAfter = Projected(camera, after, second);
    EXPECT_NEAR(seenAfter->x, expectedAfter.x, 0.35f * unit);
    EXPECT_NEAR(seenAfter->y, expectedAfter.y, 0.35f * unit);

    // On screen it went the way the roll's direction points from the player.
    const Pixel arrow = Projected(camera, before + Float3{0, 0, -1}, first);
    const float ax = arrow.x - expectedBefore.x, ay = arrow.y - expectedBefore.y;
    const float mx = seenAfter->x - seenBefore->x, my = seenAfter->y - seenBefore->y;
    const float cosine = (ax * mx + ay * my) / (std::hypot(ax, ay) * std::hypot(mx, my));
    EXPECT_GT(cosine, 0.95f);
    EXPECT_GT(std::hypot(mx, my), 0.5f * unit);
}

TEST_F(RenderPictures, TheLargestCubeDrawsInAFewDozenCalls) {
    CubeOnScreen stage("9-5");
    Render(stage.simulation().scene());
    EXPECT_LT(renderer_->stats().drawCalls, 40);
    EXPECT_GT(renderer_->stats().instances, 100);
}

// A block fading in and out through its Transparency, with a red block hidden inside it.
class FadingBlock {
public:
    FadingBlock() {
        platform_.platform().SetScreenSize(kWidth, kHeight);
        scene_.CreateObject("Tweener").AddComponent<Tweener>();
        engine::GameObject& camera = scene_.CreateObject("Camera");
        camera.AddComponent<engine::Camera>();
        camera.transform().SetPosition({0, 0, -10});
        // Woken together, as a loaded scene is, so that each Transparency finds its renderer.
        const engine::Scene::AwakeBatch batch(scene_);
        engine::GameObject& holder = scene_.CreateObject("Holder");
        engine::GameObject& block = scene_.CreateObject("Block", &holder.transform());
        block.transform().SetLocalScale({3, 3, 3});
        fading_ = &block.AddComponent<Transparency>();
        AddRenderer(block, "cube-core", {0.2f, 0.6f, 0.3f, 1});
        engine::GameObject& inner = scene_.CreateObject("Inner", &block.transform());
        inner.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        inner.AddComponent<Transparency>().startAlpha = 1.0f;  // shows as much as the block
        AddRenderer(inner, "player", {1, 0, 0, 1});
        sky_ = headless::PaintSky(*engine::ParseHexColor("#fff1d6"),
                                  *engine::ParseHexColor("#8fd3ff"));
    }

    engine::Scene& scene() { return scene_; }
    Transparency& fading() { return *fading_; }
    void Step() { loop_.Step(kFrame); }
    static constexpr float kFrame = 0.05f;

private:
    static void AddRenderer(engine::GameObject& object, const char* mesh, Rgba color) {
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetSharedMaterial(
            std::make_shared<engine::Material>(engine::Material{mesh, color}));
    }

    engine::ScopedPlatform platform_;
    engine::Scene scene_;
    engine::FrameLoop loop_{scene_};
    Transparency* fading_ = nullptr;
    std::shared_ptr<engine::Material> sky_;
};

TEST_F(RenderPictures, AFadingBlocksPixelsGoFromSkyToBlockAndBackWithNothingInsideShowing) {
    FadingBlock stage;
    stage.Step();  // starts the components: invisible
    const Pixel centre{kWidth / 2.0f, kHeight / 2.0f};
    const Pixel skyBeside{2.0f, kHeight / 2.0f};
    const Picture hidden = Render(stage.scene());
    const Rgba sky = At(hidden, skyBeside);
    EXPECT_LT(Distance(At(hidden, centre), sky), 3.0f / 255.0f);

    // The way in: every frame further from the sky, each pixel a blend of sky and block only.
    stage.fading().FadeIn().SetDuration(0.3f);
    std::vector<Rgba> fadeIn;
    for (int frame = 0; frame < 8; ++frame) {
        stage.Step();
        fadeIn.push_back(At(Render(stage.scene()), centre));
    }
    const Rgba block = fadeIn.back();
    EXPECT_GT(Distance(block, sky), 0.2f);
    for (std::size_t i = 1; i < fadeIn.size(); ++i) {
        EXPECT_GE(Distance(fadeIn[i], sky) + 2.0f / 255.0f, Distance(fadeIn[i - 1], sky)) << i;
    }
    for (const Rgba& seen : fadeIn) {
        // Between the two per channel: the red block inside would pull red above both.
        EXPECT_LE(seen.r, std::max(sky.r, block.r) + 3.0f / 255.0f);
        EXPECT_GE(seen.g, std::min(sky.g, block.g) - 3.0f / 255.0f);
    }
    const Rgba halfWay = fadeIn[2];
    EXPECT_GT(Distance(halfWay, sky), 0.05f);
    EXPECT_GT(Distance(halfWay, block), 0.05f);

    // And out again, to the sky.
    stage.fading().FadeOut().SetDuration(0.3f);
    for (int frame = 0; frame < 8; ++frame) {
        stage.Step();
    }
    EXPECT_LT(Distance(At(Render(stage.scene()), centre), sky), 3.0f / 255.0f);
}

}  // namespace
}  // namespace rollover
