#pragma once

#include <array>

#include "Engine/Math/Float2.h"
#include "Engine/Math/Rect.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// The rectangle of a user-interface object. UI objects hang below a canvas root (see
// CanvasScaler) whose world frame is the screen in pixels (origin at the lower left corner, y
// up), so a UI object's world position is where it sits on screen, and its transform's local
// position is measured from its parent's pivot in the parent's units.
//
// Anchors tie the rectangle to its parent's: anchorMin and anchorMax are points of the parent's
// rectangle ((0, 0) lower left, (1, 1) upper right). The anchored position is the offset of the
// pivot from the anchors' reference point (the point between the anchors that the pivot names);
// when the anchors are apart, the rectangle stretches with the parent by the span between them
// and `size` is added to that span. Layout (LayOutIn) moves the transform when the parent's
// rectangle changes and keeps the anchored position; until the first layout the reference point
// is the parent's pivot, so the anchored position is the local position.
class RectTransform : public Component {
public:
    // Authored: extent beyond the anchors' span in the object's own units (pixels, unless the
    // object is scaled; the whole extent when the anchors meet), the point of the rectangle the
    // transform's position stands for, and the anchors.
    Float2 size{100.0f, 100.0f};
    Float2 pivot{0.5f, 0.5f};
    Float2 anchorMin{0.5f, 0.5f};
    Float2 anchorMax{0.5f, 0.5f};

    // The pivot's offset from the anchors' reference point; setting it keeps the local z.
    Float2 anchoredPosition() const;
    void SetAnchoredPosition(Float2 position);

    // The rectangle in the object's own frame, relative to its pivot.
    Rect rect() const;

    // Places the rectangle in its parent's rectangle (given in the parent's frame).
    void LayOutIn(const Rect& parentRect);

    // Whether a screen point lies on the rectangle as placed, turned and scaled by the
    // hierarchy (for rectangles turned about the screen axis only, as UI objects are).
    bool ContainsScreenPoint(Float2 pixels) const;
    // A screen point in the object's own frame (relative to its pivot, like rect()).
    Float2 ScreenPointToLocal(Float2 pixels) const;
    // The other way: a point of the object's own frame on the screen, in pixels.
    Float2 LocalPointToScreen(Float2 local) const;
    // The rectangle's corners on the screen: bottom left, bottom right, top right, top left.
    std::array<Float2, 4> ScreenCorners() const;
    Float2 ScreenCenter() const { return LocalPointToScreen(rect().center()); }

    // What the last layout found, so that a clone of a laid-out rectangle goes on from there
    // (its transform is copied as laid out). Registered for cloning only; files leave them out.
    Float2 layoutAnchorReference() const { return anchorReference_; }
    void SetLayoutAnchorReference(Float2 reference) { anchorReference_ = reference; }
    Float2 layoutAnchorSpan() const { return anchorSpan_; }
    void SetLayoutAnchorSpan(Float2 span) { anchorSpan_ = span; }

private:
    Float2 anchorReference_;  // in the parent's frame, as of the last layout
    Float2 anchorSpan_;       // extent between the anchors, as of the last layout
};

// Where an object is on the screen: its rectangle's centre for a UI object, else its origin.
Float2 ScreenCenterOf(const GameObject& object);

}  // namespace rollover::engine
