/*
 * Ties a rectangle to its parent through anchors, on top of the ordinary transform. The local
 * position held by the transform equals the anchored position plus anchorReference_, and the
 * extent is size plus anchorSpan_; LayOutIn renews both values for a given parent rectangle.
 * Points go to and from the screen through the transform.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

namespace rollover::engine {

Float2 RectTransform::anchoredPosition() const {
    const Float3 local = transform().localPosition();
    return Float2{local.x, local.y} - anchorReference_;
}

void RectTransform::SetAnchoredPosition(Float2 position) {
    const Float2 local = position + anchorReference_;
    // The depth is carried over unchanged, as anchoring concerns x and y only.
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

Rect RectTransform::rect() const {
    // Anchors from 0 to 1 in a parent 1080 wide with a size of -40 give a width of 1040, and a
    // pivot of 0.5 then puts the left edge at -520.
    const Float2 extent = size + anchorSpan_;
    return {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
}

void RectTransform::LayOutIn(const Rect& parentRect) {
    const Float2 low{parentRect.x + anchorMin.x * parentRect.width,
                     parentRect.y + anchorMin.y * parentRect.height};
    const Float2 high{parentRect.x + anchorMax.x * parentRect.width,
                      parentRect.y + anchorMax.y * parentRect.height};
    // Read before the reference changes; afterwards it would be measured from the new one, and the
    // object would stay where it was.
    const Float2 anchored = anchoredPosition();
    anchorSpan_ = high - low;
    anchorReference_ = {low.x + pivot.x * anchorSpan_.x, low.y + pivot.y * anchorSpan_.y};
    SetAnchoredPosition(anchored);
}

bool RectTransform::ContainsScreenPoint(Float2 pixels) const {
    return rect().Contains(ScreenPointToLocal(pixels));
}

Float2 RectTransform::ScreenPointToLocal(Float2 pixels) const {
    const Float3 onScreen{pixels.x, pixels.y, transform().position().z};
    const Float3 local = transform().InverseTransformPoint(onScreen);
    return {local.x, local.y};
}

Float2 RectTransform::LocalPointToScreen(Float2 local) const {
    const Float3 at = transform().TransformPoint({local.x, local.y, 0.0f});
    return {at.x, at.y};
}

std::array<Float2, 4> RectTransform::ScreenCorners() const {
    const Rect local = rect();
    return {LocalPointToScreen({local.x, local.y}), LocalPointToScreen({local.xMax(), local.y}),
            LocalPointToScreen({local.xMax(), local.yMax()}),
            LocalPointToScreen({local.x, local.yMax()})};
}

Float2 ScreenCenterOf(const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        return rect->ScreenCenter();
    }
    const Float3 origin = object.transform().position();
    return {origin.x, origin.y};
}

}  // namespace rollover::engine
