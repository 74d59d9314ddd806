// Once the game has settled into play, its frames allocate nothing: the logic of a frame and,
// where an offscreen context can be made, the drawing of it by the game's renderer (the GL
// driver's own use of malloc is not counted), idle and with the user orbiting the camera, on
// the largest content cube with its sparks rising. A program of its own, as it replaces
// operator new to count (with the benchmarks' counter).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "Controls/GameCamera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/PlayingGame.h"

namespace rollover {
namespace {

const std::filesystem::path kContent = std::filesystem::path(ROLLOVER_SOURCE_DIR) / "Content";
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Neither a widget nor the cube: a drag there orbits the camera.
constexpr engine::Float2 kOrbitPoint{10.0f, 10.0f};
// Long enough for a spark to finish its life and be launched again.
constexpr int kSettleFrames = 180;
constexpr int kCountedFrames = 150;

class SteadyFrame : public ::testing::Test {
protected:
    SteadyFrame() {
        std::string problem;
        capturer_ = headless::FrameCapturer::Create(kContent, kWidth, kHeight, problem);
        if (!capturer_) {
            std::cout << "drawing not counted, no offscreen OpenGL ES context: " << problem << "\n";
        }
        // Made once the fonts are current, as the front ends do.
        game_ = std::make_unique<headless::PlayingGame>(kContent, kWidth, kHeight, "9-5");
        game_->RunUntilArrowsShown();
    }

    void Frame(bool orbiting) {
        engine::Input& input = game_->platform().input();
        if (orbiting) {
            if (!input.GetMouseButton()) {
                input.PointerDown(kOrbitPoint);
            }
            ++orbitFrames_;
            input.AddPointerMotion({0.01f, 0.004f * std::sin(float(orbitFrames_) * 0.05f)});
        } else if (input.GetMouseButton()) {
            input.PointerUp(kOrbitPoint);
        }
        game_->RunFrames(1);
        if (capturer_) {
            capturer_->renderer().Render(game_->scene(), kWidth, kHeight, 0);
        }
    }

    // The allocations of `count` frames after as many to settle in.
    std::uint64_t AllocationsOfFrames(bool orbiting) {
        for (int i = 0; i < kSettleFrames; ++i) {
            Frame(orbiting);
        }
        const std::uint64_t before = bench::AllocationCount();
        for (int i = 0; i < kCountedFrames; ++i) {
            Frame(orbiting);
        }
        return bench::AllocationCount() - before;
    }

    float CameraYaw() const {
        for (const engine::GameObject* root : game_->scene().RootObjects()) {
            if (const GameCamera* camera = root->GetComponentInChildren<GameCamera>()) {
                return camera->yRot;
            }
        }
        return 0.0f;
    }

    std::unique_ptr<headless::FrameCapturer> capturer_;
    std::unique_ptr<headless::PlayingGame> game_;
    int orbitFrames_ = 0;
};

TEST_F(SteadyFrame, NeitherIdleNorOrbitingFramesAllocate) {
    EXPECT_EQ(AllocationsOfFrames(false), 0u) << "idle";
    const float yaw = CameraYaw();
    EXPECT_EQ(AllocationsOfFrames(true), 0u) << "orbiting";
    EXPECT_GT(CameraYaw() - yaw, 10.0f) << "the drag did not orbit the camera";
    EXPECT_EQ(AllocationsOfFrames(false), 0u) << "idle after orbiting";
}

}  // namespace
}  // namespace rollover
