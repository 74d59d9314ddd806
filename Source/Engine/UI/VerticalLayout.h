#pragma once

#include <vector>

#include "Engine/Scene/Component.h"

namespace rollover::engine {

class RectTransform;

// Stacks the RectTransforms of its object's active children in a column, in child order from
// top to bottom, `spacing` apart, the column against the top edge of its own rectangle or, with
// `alignBottom`, against the bottom edge; each child keeps its horizontal place. Children added
// or removed at run time (cloned buttons) take their places in the next arrangement. Needs a
// RectTransform on its object.
class VerticalLayout : public Component {
public:
    // Authored, in the rectangle's units.
    float spacing = 0.0f;
    float padding = 0.0f;  // between the column and the edge it is against
    bool alignBottom = false;

    // Places the children now; also runs every frame.
    void Arrange();

    void Update(float deltaTime) override;

private:
    std::vector<RectTransform*> Stacked() const;
};

}  // namespace rollover::engine
