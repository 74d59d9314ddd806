#pragma once

#include "Engine/Scene/Component.h"

namespace rollover::engine {

// Stacks the RectTransforms of its object's active children in a column, in child order from
// the top of its own rectangle down, `spacing` apart; each keeps its horizontal place. Children
// added or removed at run time (cloned buttons) take their places in the next arrangement.
// Needs a RectTransform on its object.
class VerticalLayout : public Component {
public:
    // Authored, in the rectangle's units.
    float spacing = 0.0f;
    float paddingTop = 0.0f;

    // Places the children now; also runs every frame.
    void Arrange();

    void Update(float deltaTime) override;
};

}  // namespace rollover::engine
