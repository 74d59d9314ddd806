#pragma once

#include "Engine/Scene/Component.h"

namespace rollover::engine {

// A component that places the RectTransforms of its object's children itself. Canvas layout
// (LayOutChildren) asks it to while it is switched on, once the object's own rectangle is laid
// out and before the children's subtrees are.
class LayoutGroup : public Component {
public:
    virtual void ArrangeChildren() = 0;
};

}  // namespace rollover::engine
