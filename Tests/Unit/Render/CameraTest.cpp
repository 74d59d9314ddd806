/*
 * Checks the camera's conversions between screen pixels and world space, and which camera counts
 * as the main one. The fixture fixes the screen size and camera pose, so expected rays can be
 * worked out by hand in view space and turned into world space by one axis swap. The same table of
 * pixels serves both projections, and a round trip through a tilted camera covers poses the swap
 * cannot describe.
 */
#include "Engine/Render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Unit/Math/MathTestUtil.h"

namespace rollover::engine {
namespace {

using test::Near;

// A 200 x 100 screen (aspect 2) and a camera at (1, 2, 3) turned to look along +x. Turning by
// yaw 90 maps a view direction (x, y, z) to the world direction (z, y, -x).
class CameraTest : public ::testing::Test {
protected:
    CameraTest() { platform.platform().SetScreenSize(200, 100); }

    // Each call adds another camera object to the shared scene, so a test that calls it repeatedly
    // has several cameras alive unless it destroys them.
    Camera& MakeCamera(bool orthographic) {
        GameObject& object = scene.CreateObject("Camera");
        object.transform().SetPosition(kPosition);
        object.transform().SetRotation(Rotation::Euler(0, 90, 0));
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        camera.fieldOfView = 90.0f;  // half-height 1 at distance 1
        camera.orthographicSize = 5.0f;
        return camera;
    }

    // Holds only for the yaw of 90 set in MakeCamera: the view's forward (0, 0, 1) becomes (1, 0,
    // 0), and its right (1, 0, 0) becomes (0, 0, -1).
    static Float3 ViewToWorldDirection(Float3 view) { return {view.z, view.y, -view.x}; }

    static constexpr Float3 kPosition{1, 2, 3};
    ScopedPlatform platform;
    Scene scene;
};

// The view values are in units of the half-height, so x spans -2 to 2 at aspect 2 and y spans -1
// to 1. Orthographic tests scale them by the orthographic size.
struct ScreenCase {
    Float2 pixels;
    Float2 view;  // where the pixel lies in the view: perspective slope, or orthographic offset
};

// Centre, the four corners and the top edge: y grows upwards, x to the right.
const std::vector<ScreenCase> kPerspectiveCases = {
    {{100, 50}, {0, 0}}, {{0, 0}, {-2, -1}},  {{200, 100}, {2, 1}},
    {{200, 0}, {2, -1}}, {{0, 100}, {-2, 1}}, {{100, 100}, {0, 1}},
};

TEST_F(CameraTest, PerspectiveRaysStartAtTheCameraAndSpreadOverTheFieldOfView) {
    const Camera& camera = MakeCamera(false);
    for (const ScreenCase& each : kPerspectiveCases) {
        SCOPED_TRACE(::testing::Message() << "pixel " << each.pixels);
        const Ray ray = camera.ScreenPointToRay(each.pixels);
        EXPECT_TRUE(Near(ray.origin, kPosition));
        // Pixel (200, 0) has slope (2, -1), so its view direction (2, -1, 1) becomes (1, -1, -2)
        // in the world before normalising.
        const Float3 expected = ViewToWorldDirection({each.view.x, each.view.y, 1}).Normalized();
        EXPECT_TRUE(Near(ray.direction, expected));
    }
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndStartAcrossTheView) {
    const Camera& camera = MakeCamera(true);
    for (const ScreenCase& each : kPerspectiveCases) {
        SCOPED_TRACE(::testing::Message() << "pixel " << each.pixels);
        const Ray ray = camera.ScreenPointToRay(each.pixels);
        // Half-height 5, half-width 10.
        const Float3 offset{each.view.x * 5.0f, each.view.y * 5.0f, 0};
        // Pixel (0, 0) gives the offset (-10, -5, 0), which turns into (0, -5, 10) in the world.
        // The wider tolerance allows for rounding at these larger values.
        EXPECT_TRUE(Near(ray.origin, kPosition + ViewToWorldDirection(offset), 1e-4f));
        EXPECT_TRUE(Near(ray.direction, Float3::Right()));
    }
}

TEST_F(CameraTest, TheScreenSizeIsReadAtEveryCall) {
    const Camera& camera = MakeCamera(true);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    platform.platform().SetScreenSize(100, 100);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    // At aspect 1 the half-width shrinks to 5, so the lower left corner is (-5, -5, 0) in the view
    // and (0, -5, 5) in the world.
    EXPECT_TRUE(Near(camera.ScreenPointToRay({0, 0}).origin, kPosition + Float3{0, -5, 5}));
    // A screen not sized yet divides by nothing.
    platform.platform().SetScreenSize(0, 0);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

TEST_F(CameraTest, WorldToScreenPointUndoesTheRayThroughAPixel) {
    for (const bool orthographic : {false, true}) {
        Camera& camera = MakeCamera(orthographic);
        // Turning about all three axes makes a mixed-up or negated axis show, which a right-angled
        // pose could hide.
        camera.transform().SetRotation(Rotation::Euler(20, 130, 10));
        const Float3 forward = camera.transform().forward();
        for (const Float2 pixels :
             {Float2{0, 0}, Float2{37, 81}, Float2{100, 50}, Float2{200, 3}}) {
            for (const float distance : {1.0f, 7.5f}) {
                SCOPED_TRACE(::testing::Message() << (orthographic ? "orthographic" : "perspective")
                                                  << " pixel " << pixels << " at " << distance);
                const Float3 world = camera.ScreenPointToRay(pixels).GetPoint(distance);
                const Float3 screen = camera.WorldToScreenPoint(world);
                EXPECT_NEAR(screen.x, pixels.x, 1e-2f);
                EXPECT_NEAR(screen.y, pixels.y, 1e-2f);
                // The z of a screen point is the depth along the camera's forward, not the
                // distance along the ray; the two differ for slanted perspective rays.
                EXPECT_NEAR(screen.z, Float3::Dot(world - kPosition, forward), 1e-4f);
            }
        }
        // A point behind the camera is told apart by its negative depth.
        EXPECT_LT(camera.WorldToScreenPoint(kPosition - forward).z, 0.0f);
        // This point has depth zero, where a perspective divide would have nothing to divide by;
        // the result need only be finite.
        const Float3 onPlane = camera.WorldToScreenPoint(kPosition + camera.transform().up());
        EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
        scene.Destroy(camera.gameObject());
        // An empty frame lets the destruction finish before the next projection gets its own
        // camera.
        scene.RunFrame(0.0f);
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstSwitchedOnOneOfTheCurrentScene) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera(false);
    Camera& second = MakeCamera(false);
    Camera& third = MakeCamera(false);
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Deactivating the object takes its camera out of the running just as disabling the component
    // does.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &third);
    second.gameObject().SetActive(true);
    // Coming back puts the second camera ahead of the third again, so the order does not depend on
    // which was switched on last. The first stays disabled to the end.
    EXPECT_EQ(Camera::Main(), &second);

    {
        Scene other;  // made later, so current while it lives
        other.CreateObject("Other Camera").AddComponent<Camera>();
        EXPECT_NE(Camera::Main(), &second);
    }
    EXPECT_EQ(Camera::Main(), &second);

    scene.Destroy(second.gameObject());
    EXPECT_EQ(Camera::Main(), &third);  // at once, before the end of the frame
    scene.RunFrame(0.0f);
    EXPECT_EQ(Camera::Main(), &third);
}

}  // namespace
}  // namespace rollover::engine
