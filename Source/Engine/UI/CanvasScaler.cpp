/*
 * Fits a canvas to the screen's safe area and lays out everything under it. Update hands the
 * current screen to LayOut, which scales and places the root object, sizes its rectangle and then
 * walks down the hierarchy with LayOutChildren. ScaleFor and SizeFor share one safe extent, so
 * size times scale gives back the safe area in pixels.
 */
#include "Engine/UI/CanvasScaler.h"

#include <algorithm>

#include "Engine/Input/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

namespace {

// The safe area's extent in screen pixels; insets larger than the screen leave nothing.
Float2 SafeExtent(int screenWidth, int screenHeight, const ScreenInsets& insets) {
    return {std::max(0.0f, static_cast<float>(screenWidth) - insets.left - insets.right),
            std::max(0.0f, static_cast<float>(screenHeight) - insets.top - insets.bottom)};
}

}  // namespace

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight, const ScreenInsets& insets) const {
    const float reference = std::min(referenceResolution.x, referenceResolution.y);
    const Float2 safe = SafeExtent(screenWidth, screenHeight, insets);
    const float screen = std::min(safe.x, safe.y);
    // With a 1080x1920 reference and a 540x1200 screen without insets, the scale is 540 / 1080 =
    // 0.5 and SizeFor gives 1080x2400. A reference or safe area without extent falls back to 1,
    // which also keeps SizeFor from dividing by zero.
    return reference > 0.0f && screen > 0.0f ? screen / reference : 1.0f;
}

Float2 CanvasScaler::SizeFor(int screenWidth, int screenHeight, const ScreenInsets& insets) const {
    const float scale = ScaleFor(screenWidth, screenHeight, insets);
    const Float2 safe = SafeExtent(screenWidth, screenHeight, insets);
    return {safe.x / scale, safe.y / scale};
}

void CanvasScaler::LayOut(int screenWidth, int screenHeight, const ScreenInsets& insets) {
    const float scale = ScaleFor(screenWidth, screenHeight, insets);
    Transform& own = transform();
    own.SetLocalScale({scale, scale, 1.0f});
    own.SetLocalPosition({insets.left, insets.bottom, own.localPosition().z});
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        rect->pivot = {0.0f, 0.0f};
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->size = SizeFor(screenWidth, screenHeight, insets);
        rect->LayOutIn({});
        rect->SetAnchoredPosition({insets.left, insets.bottom});
    }
    LayOutChildren(gameObject());
}

void CanvasScaler::Update(float /*deltaTime*/) {
    const Screen& screen = Screen::Current();
    LayOut(screen.width, screen.height, screen.safeArea);
}

void LayOutChildren(const GameObject& object) {
    const RectTransform* own = object.GetComponent<RectTransform>();
    const Rect parentRect = own ? own->rect() : Rect{};
    // The group arranges the children before the loop lays them out, and each child is laid out
    // before the recursion reads its rectangle as the parent of the next level.
    if (LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        group->ArrangeChildren();
    }
    for (const Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (RectTransform* rect = childObject.GetComponent<RectTransform>()) {
            rect->LayOutIn(parentRect);
        }
        LayOutChildren(childObject);
    }
}

}  // namespace rollover::engine
