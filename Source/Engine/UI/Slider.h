#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredEvent.h"
#include "Engine/UI/Selectable.h"

namespace rollover::engine {

class RectTransform;

// The model of a horizontal slider: a value between minValue and maxValue that follows the
// pointer along its rectangle from the press until the release. Components on its object that
// are PointerUpHandlers hear when the press is released.
class Slider : public Selectable {
public:
    // Authored (and `interactable`).
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Optional pieces that show the value: the fill's right anchor and the handle's anchors
    // are put at the value's place along their parent (the track) whenever the value changes.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // The calls bound to a change of the value, with the new value; they run before the
    // listeners below.
    AuthoredEvent<float> onValueChanged;

    // Listeners added by code, with the new value.
    Event<float> OnValueChanged;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue]; a different value raises the value-changed events, the
    // same value does not.
    void SetValue(float value);
    // Sets the clamped value and tells no one (how a scene file sets it).
    void SetValueWithoutNotify(float value);

    // The value the slider takes for a pointer at this screen point: its place along the
    // rectangle's width, clamped to the ends.
    float ValueAt(Float2 pixels) const;

protected:
    void OnPointerDown(Float2 pixels) override { SetValue(ValueAt(pixels)); }
    void OnPointerDrag(Float2 pixels) override { SetValue(ValueAt(pixels)); }

private:
    float Clamped(float value) const;
    void UpdateVisuals();

    float value_ = 0.0f;
};

}  // namespace rollover::engine
