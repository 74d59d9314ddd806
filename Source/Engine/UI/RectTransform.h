#pragma once

#include "Engine/Math/Float2.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Rect.h"

namespace rollover::engine {

// The rectangle of a user-interface object. UI objects hang below a root whose world frame is
// the screen in pixels (origin at the lower left corner, y up), so their transform's local
// position is their anchored position in pixels from the parent's pivot, and a UI object's world
// position is where it sits on screen.
class RectTransform : public Component {
public:
    // Authored: extent in the object's own units (pixels, unless the object is scaled), and the
    // point of the rectangle the transform's position stands for ((0, 0) lower left, (1, 1) upper
    // right).
    Float2 size{100.0f, 100.0f};
    Float2 pivot{0.5f, 0.5f};

    // The transform's local x and y; setting it keeps the local z.
    Float2 anchoredPosition() const;
    void SetAnchoredPosition(Float2 position);

    // The rectangle in the object's own frame, relative to its pivot.
    Rect rect() const;

    // Whether a screen point lies on the rectangle as placed, turned and scaled by the
    // hierarchy (for rectangles turned about the screen axis only, as UI objects are).
    bool ContainsScreenPoint(Float2 pixels) const;
    // A screen point in the object's own frame (relative to its pivot, like rect()).
    Float2 ScreenPointToLocal(Float2 pixels) const;
};

}  // namespace rollover::engine
