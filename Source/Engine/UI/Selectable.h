#pragma once

#include <vector>

#include "Engine/Math/Float2.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

class UIEventSystem;

// A widget that takes the pointer (button, slider, toggle). It needs a RectTransform on its
// object: the UIEventSystem finds the widget under the pointer by that rectangle, and sends the
// press, the held pointer and the release of a press that began on it.
class Selectable : public Component {
public:
    // Authored.
    bool interactable = true;

    ~Selectable() override;

    // Every widget that has woken and is not yet gone, of every scene, in the order they woke:
    // what the UIEventSystem searches instead of walking the scene.
    static const std::vector<Selectable*>& Live();

    // Whether the pointer can use it now: interactable, switched on, on an active object, and no
    // InteractionGate on it or above it holds it off.
    bool IsInteractable() const;

protected:
    friend class UIEventSystem;

    void Awake() final;

    // Screen positions in pixels, y up.
    virtual void OnPointerDown(Float2 /*pixels*/) {}
    // Every later frame while the press is held, wherever the pointer is.
    virtual void OnPointerDrag(Float2 /*pixels*/) {}
    // The press is released; `over` tells whether the pointer is still on this widget.
    virtual void OnPointerUp(Float2 /*pixels*/, bool /*over*/) {}
};

}  // namespace rollover::engine
