#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Math/Float2.h"

namespace rollover::engine {

class GameObject;
class Input;
class Scene;
class Selectable;

// Turns the platform's primary pointer into widget presses, drags and clicks. Run once a frame
// before the scene's components update, so that every 3D pointer consumer of that frame can ask
// whether the UI took the pointer. The widget under the pointer is the topmost Selectable (the
// one drawn last: later in hierarchy order) on an active object whose RectTransform holds the
// pointer; it takes the pointer even when it is not interactable, but only an interactable one
// is pressed. A widget whose images and labels are all drawn at alpha 0 (faded out) or switched
// off is not there for the pointer, which then reaches what lies behind it; a widget without
// any is an undrawn hit area and takes it.
class UIEventSystem {
public:
    void Process(const Scene& scene, const Input& input);

    // Whether, this frame, the pointer is in use (pressed, held or released) over a widget, or
    // holds a press that began on one. 3D pointer picking leaves such a frame to the UI.
    bool PointerOverWidget() const { return overWidget_; }

    // The widget a press began on, from that frame until the frame of its release.
    Selectable* PressedWidget() const { return pressed_.Get(); }

    // Whether the widget is there for the pointer at all: switched on, on an active object, and
    // drawn (or an undrawn hit area), whether or not it is interactable now.
    static bool Present(const Selectable& widget);

    // The topmost widget whose rectangle holds the screen point, if any.
    static Selectable* WidgetAt(const Scene& scene, Float2 pixels);

private:
    Ref<Selectable> pressed_;
    bool overWidget_ = false;
};

}  // namespace rollover::engine
