/*
 * Sets the camera's orthographic half-height from the screen's aspect ratio, once, in Start.
 */
#include "Presentation/CubeCamera.h"

#include <stdexcept>

#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

float CubeCamera::CalcSize() const {
    const engine::Platform& platform = engine::Platform::Current();
    // A screen without pixels yet counts as square rather than dividing by zero.
    const int width = platform.screenWidth();
    const int height = platform.screenHeight();
    if (width <= 0 || height <= 0) {
        return size;
    }
    // Half-width is half-height times aspect, so dividing keeps the width fixed: size 10 gives 5
    // on 1600 by 800 and 20 on 800 by 1600.
    return size / (static_cast<float>(width) / static_cast<float>(height));
}

void CubeCamera::Start() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) {
        throw std::runtime_error("a CubeCamera needs a Camera on its object");
    }
    camera->orthographicSize = CalcSize();
}

}  // namespace rollover
