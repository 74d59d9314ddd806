#pragma once

#include <vector>

#include "Engine/UI/LayoutGroup.h"

namespace rollover::engine {

class RectTransform;

// Stacks the RectTransforms of its object's active children in a column, in child order from
// top to bottom, `spacing` apart, the column against the top edge of its own rectangle or, with
// `alignBottom`, against the bottom edge; each child keeps its horizontal place. Children added
// or removed at run time (cloned buttons) take their places in the next layout. Needs a
// RectTransform on its object.
class VerticalLayout : public LayoutGroup {
public:
    // Authored, in the rectangle's units.
    float spacing = 0.0f;
    float padding = 0.0f;  // between the column and the edge it is against
    bool alignBottom = false;

    void ArrangeChildren() override;

private:
    std::vector<RectTransform*> Stacked() const;
};

}  // namespace rollover::engine
