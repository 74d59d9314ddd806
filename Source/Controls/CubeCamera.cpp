#include "Controls/CubeCamera.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

float FitHalfHeight(float size, float minHalfHeight, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        return std::max(size, minHalfHeight);
    }
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return std::max(size / aspect, minHalfHeight);
}

float CubeCamera::CalcSize() const {
    const engine::Platform& platform = engine::Platform::Current();
    return FitHalfHeight(size, minHalfHeight, platform.screenWidth(), platform.screenHeight());
}

void CubeCamera::Start() {
    Fit();
}

void CubeCamera::Update(float /*deltaTime*/) {
    const engine::Platform& platform = engine::Platform::Current();
    if (platform.screenWidth() != fittedWidth_ || platform.screenHeight() != fittedHeight_) {
        Fit();
    }
}

void CubeCamera::Fit() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) {
        throw std::runtime_error("a CubeCamera needs a Camera on its object");
    }
    const engine::Platform& platform = engine::Platform::Current();
    fittedWidth_ = platform.screenWidth();
    fittedHeight_ = platform.screenHeight();
    camera->orthographicSize = CalcSize();
}

}  // namespace rollover
