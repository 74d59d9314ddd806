/*
 * Sends pointer presses through real frames and checks which components hear of them, in what
 * order. The fixture puts a camera and a dispatcher into one scene; Press feeds the platform's
 * input and steps the frame loop, and that step is where the dispatcher finds the object under the
 * pointer and calls its handlers. Each probe appends its name to one shared log, so a single
 * comparison covers who was called, how often and in which order.
 */
#include "Engine/Physics/PointerDownDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PointerDownHandler.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {
namespace {

struct PressLog {
    std::vector<std::string> entries;
};

class PressProbe : public Component, public PointerDownHandler {
public:
    PressProbe(PressLog& log, std::string name, bool fails = false)
        : log_(&log), name_(std::move(name)), fails_(fails) {}
    void OnPointerDown() override {
        // Logged before the throw, so a failing probe still shows that it was called.
        log_->entries.push_back(name_);
        if (fails_) {
            throw std::runtime_error("probe failed");
        }
    }

private:
    PressLog* log_;
    std::string name_;
    bool fails_;
};

// A camera at the origin looking along +z over a 100 x 100 screen: the screen's centre looks
// straight ahead, its left edge 30° to the left.
class PointerDownDispatcherTest : public ::testing::Test {
protected:
    PointerDownDispatcherTest() {
        platform.platform().SetScreenSize(100, 100);
        scene.CreateObject("Camera").AddComponent<Camera>();
        dispatcher = &scene.CreateObject("Pointer").AddComponent<PointerDownDispatcher>();
    }

    GameObject& AddBox(const std::string& name, Float3 position) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>();
        return object;
    }

    // Setting the input alone calls no handler; the step does. The pointer stays down afterwards
    // until PointerUp.
    void Press(Float2 pixels) {
        input().PointerDown(pixels);
        loop.Step(0.02f);
    }
    Input& input() { return platform.platform().input(); }

    ScopedPlatform platform;
    Scene scene;
    // Holds on to the scene, so it is declared after it.
    FrameLoop loop{scene};
    PointerDownDispatcher* dispatcher = nullptr;
    PressLog log;
};

TEST_F(PointerDownDispatcherTest, ThePressedObjectsHandlersAreToldOnceInTheirOrder) {
    // Both boxes lie on the ray through the screen's centre; the one at z = 3 hides the one at z =
    // 6.
    GameObject& near = AddBox("Near", {0, 0, 3});
    near.AddComponent<PressProbe>(log, "near first");
    near.AddComponent<PressProbe>(log, "near second");
    AddBox("Far", {0, 0, 6}).AddComponent<PressProbe>(log, "far");

    Press({50, 50});
    loop.Step(0.02f);  // held, not pressed again
    EXPECT_EQ(log.entries, (std::vector<std::string>{"near first", "near second"}));

    input().PointerUp({50, 50});
    log.entries.clear();
    // Pixel 2 is 48 of 50 pixels left of centre: 0.96 * tan 30° is about 0.55 sideways per unit
    // ahead, so at z = 3 the ray is 1.66 to the left, past the box's edge at 0.5.
    Press({2, 50});  // beside everything
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PointerDownDispatcherTest, SwitchedOffHandlersAreSkippedAndAFailureEndsOnlyItsHandler) {
    GameObject& box = AddBox("Box", {0, 0, 3});
    box.AddComponent<PressProbe>(log, "off").SetEnabled(false);
    box.AddComponent<PressProbe>(log, "failing", true);
    box.AddComponent<PressProbe>(log, "last");
    std::vector<std::string> errors;
    ScopedLogSink sink([&errors](LogLevel, std::string_view line) { errors.emplace_back(line); });

    Press({50, 50});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"failing", "last"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("probe failed"), std::string::npos);
}

TEST_F(PointerDownDispatcherTest, AnAuthoredCameraIsUsedInsteadOfTheMainOne) {
    AddBox("Right", {3, 0, 3}).AddComponent<PressProbe>(log, "right");
    GameObject& turned = scene.CreateObject("Turned Camera");
    // A turn of 45° about y points the view from +z towards (3, 0, 3). The main camera still looks
    // along +z and would miss that box.
    turned.transform().SetRotation(Rotation::Euler(0, 45, 0));
    dispatcher->camera = &turned.AddComponent<Camera>();

    Press({50, 50});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"right"}));
}

}  // namespace
}  // namespace rollover::engine
