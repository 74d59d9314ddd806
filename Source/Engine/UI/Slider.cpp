/*
 * Maps a pointer position to a value between the limits and shows that value through the anchors
 * of the optional fill and handle. A press or drag goes through ValueAt into SetValue, which
 * stores the value, moves the visuals and only then notifies, so listeners find both already up to
 * date.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

void Slider::SetValue(float value) {
    const float clamped = Clamped(value);
    // Compared after clamping, so dragging past an end stays quiet: at value 1 of 0 to 1, a
    // request for 1.4 becomes 1 and returns here.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
    RunGuarded([this] { OnValueChanged.Raise(value_); },
               [this] { return "value listener of \"" + gameObject().name() + "\""; });
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float range = maxValue - minValue;
    // Limits 10 and 20 with value 15 give 5 / 10 = 0.5; equal limits would divide by zero and give
    // 0 instead.
    const float along = range != 0.0f ? std::clamp((value_ - minValue) / range, 0.0f, 1.0f) : 0.0f;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMax.x = along;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = along;
        handle->anchorMax.x = along;
    }
}

float Slider::ValueAt(Float2 pixels) const {
    const RectTransform* rectTransform = gameObject().GetComponent<RectTransform>();
    if (!rectTransform || rectTransform->size.x <= 0.0f) {
        return value_;
    }
    const Rect rect = rectTransform->rect();
    const float along = (rectTransform->ScreenPointToLocal(pixels).x - rect.x) / rect.width;
    return minValue + std::clamp(along, 0.0f, 1.0f) * (maxValue - minValue);
}

float Slider::Clamped(float value) const {
    // std::clamp needs its low bound first, so limits authored in reverse are put in order here.
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

}  // namespace rollover::engine
