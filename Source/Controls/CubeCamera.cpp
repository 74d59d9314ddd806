/*
 * Derives an orthographic camera's half-height from the screen's pixel size and, where growth is
 * authored, from the active cube's face size. Start fits once; Update then compares the current
 * values with those Fit recorded and fits again only on a difference. A half-height set from
 * elsewhere therefore lasts until the next such change.
 */
#include "Controls/CubeCamera.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

float FitHalfHeight(float size, float minHalfHeight, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        return std::max(size, minHalfHeight);
    }
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // With size 10, a 1080 x 1920 screen has aspect 0.5625 and gets 17.8; at 1920 x 1080 it would
    // get 5.6, so a minimum of 8 wins.
    return std::max(size / aspect, minHalfHeight);
}

namespace {

constexpr int kSmallestFaceFields = 3;

}  // namespace

int CubeCamera::ActiveCubeFields() {
    const CubeManager* cubes = CubeManager::TryGet();
    const std::shared_ptr<const CubeLayout> layout = cubes ? cubes->ActiveLayout() : nullptr;
    return layout ? layout->Size() : kSmallestFaceFields;
}

float CubeCamera::CalcSize() const {
    const engine::Platform& platform = engine::Platform::Current();
    // At 0.1 per field a cube of five fields gives 1.2. The minimum is scaled as well, or a wide
    // screen held at it would not grow.
    const float growth =
        growthPerField > 0.0f
            ? 1.0f + growthPerField *
                         static_cast<float>(std::max(0, ActiveCubeFields() - kSmallestFaceFields))
            : 1.0f;
    return FitHalfHeight(size * growth, minHalfHeight * growth, platform.screenWidth(),
                         platform.screenHeight());
}

void CubeCamera::Start() {
    Fit();
}

void CubeCamera::Update(float /*deltaTime*/) {
    const engine::Platform& platform = engine::Platform::Current();
    if (platform.screenWidth() != fittedWidth_ || platform.screenHeight() != fittedHeight_ ||
        (growthPerField > 0.0f && ActiveCubeFields() != fittedFields_)) {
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
    fittedFields_ = ActiveCubeFields();
    camera->orthographicSize = CalcSize();
}

}  // namespace rollover
