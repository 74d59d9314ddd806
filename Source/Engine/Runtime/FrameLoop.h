#pragma once

#include <cstdint>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {

// Runs a scene's frames and keeps the elapsed time. The headless front end, the tools and the
// tests step it with a fixed frame time; windowed front ends pass what their clock measured.
class FrameLoop {
public:
    // The longest time one frame may advance the game. A frame that took longer (a laptop
    // waking, a window shown again) would otherwise jump every tween and the camera by all of
    // it; front ends step with ClampFrameTime of what they measured.
    static constexpr float MAX_FRAME_TIME = 0.1f;

    // The measured time limited to 0 .. MAX_FRAME_TIME; NaN counts as no time.
    static constexpr float ClampFrameTime(float measured) {
        return measured > MAX_FRAME_TIME ? MAX_FRAME_TIME : (measured > 0.0f ? measured : 0.0f);
    }

    explicit FrameLoop(Scene& scene) : scene_(&scene) {}

    void SetScene(Scene& scene) { scene_ = &scene; }
    Scene& scene() const { return *scene_; }

    void Step(float deltaTime) {
        time_ += deltaTime;
        ++frames_;
        LocalizationService::Current().Tick();
        Platform& platform = Platform::Current();
        // Before the components, so that 3D picking knows whether the UI took the pointer.
        platform.uiEvents().Process(*scene_, platform.input());
        scene_->RunFrame(deltaTime);
        platform.input().EndFrame();
    }

    double time() const { return time_; }
    std::uint64_t frames() const { return frames_; }

private:
    Scene* scene_;
    double time_ = 0.0;
    std::uint64_t frames_ = 0;
};

}  // namespace rollover::engine
