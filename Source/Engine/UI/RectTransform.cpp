#include "Engine/UI/RectTransform.h"

#include "Engine/Scene/Transform.h"

namespace rollover::engine {

Float2 RectTransform::anchoredPosition() const {
    const Float3 local = transform().localPosition();
    return {local.x, local.y};
}

void RectTransform::SetAnchoredPosition(Float2 position) {
    transform().SetLocalPosition({position.x, position.y, transform().localPosition().z});
}

Rect RectTransform::rect() const {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool RectTransform::ContainsScreenPoint(Float2 pixels) const {
    return rect().Contains(ScreenPointToLocal(pixels));
}

Float2 RectTransform::ScreenPointToLocal(Float2 pixels) const {
    const Float3 onScreen{pixels.x, pixels.y, transform().position().z};
    const Float3 local = transform().InverseTransformPoint(onScreen);
    return {local.x, local.y};
}

}  // namespace rollover::engine
