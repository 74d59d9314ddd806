#pragma once

#include "Engine/Input/Screen.h"
#include "Engine/Math/Float2.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

class GameObject;

// The root of a user interface authored at a reference resolution. It scales its object so that
// the reference's shorter side fills the screen's shorter side (the same layout then serves a
// phone in portrait and a desktop in landscape), gives its own RectTransform the screen's safe
// area (the whole screen less its insets) in reference units with the pivot at the lower left
// corner, and lays out every RectTransform below it. Needs a RectTransform on its object.
class CanvasScaler : public Component {
public:
    Float2 referenceResolution{1080.0f, 1920.0f};  // authored

    // Reference pixels to screen pixels.
    float ScaleFor(int screenWidth, int screenHeight, const ScreenInsets& insets = {}) const;
    // The safe area's extent in reference pixels: the size of the canvas's own rectangle.
    Float2 SizeFor(int screenWidth, int screenHeight, const ScreenInsets& insets = {}) const;
    // Lays the canvas out for a screen of that size in pixels with those insets.
    void LayOut(int screenWidth, int screenHeight, const ScreenInsets& insets = {});

    // Each frame, for the platform's screen.
    void Update(float deltaTime) override;
};

// Lays out the RectTransforms below `object` in its rectangle (a zero rectangle at its pivot
// when it has none), depth first.
void LayOutChildren(const GameObject& object);

}  // namespace rollover::engine
