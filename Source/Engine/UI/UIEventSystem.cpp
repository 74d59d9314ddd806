/*
 * Each frame's mouse button state becomes calls on one widget. Process asks WidgetAt for the
 * topmost widget under the pointer, remembers it at the press if it is interactable, sends it the
 * drags while the button is held, and tells it at the release whether the pointer is over it. The
 * remembered widget is what one call hands to the next; WidgetAt and Present read none of that
 * state.
 */
#include "Engine/UI/UIEventSystem.h"

#include <string>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TellHandlers.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerUpHandler.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/WidgetPressHandler.h"

namespace rollover::engine {
namespace {

// Whether the object carries a graphic (image, raw image, label) and none of them shows: each
// switched off or at alpha 0. An object without any graphic is a hit area that is not drawn.
bool DrawnInvisible(const GameObject& object) {
    bool hasGraphic = false;
    bool shows = false;
    const auto look = [&](const auto* graphic) {
        if (graphic != nullptr) {
            hasGraphic = true;
            shows = shows || (graphic->enabled() && graphic->color().a > 0.0f);
        }
    };
    look(object.GetComponent<Image>());
    look(object.GetComponent<RawImage>());
    look(object.GetComponent<TextLabel>());
    // One visible graphic is enough: an image at alpha 0 with an enabled label at alpha 1 gives
    // false here.
    return hasGraphic && !shows;
}

}  // namespace

bool UIEventSystem::Present(const Selectable& widget) {
    return widget.isActiveAndEnabled() && !DrawnInvisible(widget.gameObject());
}

Selectable* UIEventSystem::WidgetAt(const Scene& scene, Float2 pixels) {
    Selectable* topmost = nullptr;
    for (Selectable* widget : Selectable::Live()) {
        const GameObject& object = widget->gameObject();
        if (&object.scene() != &scene || !widget->isActiveAndEnabled()) {
            continue;
        }
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr || !rect->ContainsScreenPoint(pixels) || !Present(*widget) ||
            object.GetComponent<Selectable>() != widget) {  // an object answers with its first
            continue;
        }
        // The one drawn last, over the others: later in hierarchy order.
        if (topmost == nullptr || Scene::InHierarchyOrder(topmost->gameObject(), object)) {
            topmost = widget;
        }
    }
    return topmost;
}

void UIEventSystem::Process(const Scene& scene, const Input& input) {
    const bool pressed = input.GetMouseButtonDown();
    const bool released = input.GetMouseButtonUp();
    const bool held = input.GetMouseButton();
    if (!pressed && !released && !held) {
        overWidget_ = false;
        // With no button in play, a press whose release Process did not see ends here, without
        // OnPointerUp or a handler call.
        pressed_ = nullptr;
        return;
    }
    const Float2 pointer = input.mousePosition();
    Selectable* under = WidgetAt(scene, pointer);
    // Worked out before the release below clears pressed_, so a release still belongs to the UI
    // when the pointer has slid off the widget.
    overWidget_ = under != nullptr || pressed_.Get() != nullptr;

    if (pressed) {
        // A press on empty space or on a widget that is not interactable also drops whatever was
        // remembered before.
        pressed_ = under && under->IsInteractable() ? under : nullptr;
        if (Selectable* widget = pressed_.Get()) {
            RunGuarded(
                [widget, pointer] { widget->OnPointerDown(pointer); },
                [widget] { return "pointer press on \"" + widget->gameObject().name() + "\""; });
            TellHandlers<WidgetPressHandler>(
                widget->gameObject(), "OnWidgetPressed",
                [](WidgetPressHandler& handler) { handler.OnWidgetPressed(); });
        }
    } else if (held) {
        // The drag goes to the widget the press began on, wherever the pointer is now.
        if (Selectable* widget = pressed_.Get()) {
            RunGuarded(
                [widget, pointer] { widget->OnPointerDrag(pointer); },
                [widget] { return "pointer drag on \"" + widget->gameObject().name() + "\""; });
        }
    }
    // Not an else branch: a press and release in the same frame give OnPointerDown and then
    // OnPointerUp in one call, with no drag between.
    if (released) {
        if (Selectable* widget = pressed_.Get()) {
            // Cleared before the calls below, so PressedWidget() is already null for code that
            // runs in them; the local pointer carries the widget on.
            pressed_ = nullptr;
            RunGuarded(
                [widget, pointer, under] { widget->OnPointerUp(pointer, under == widget); },
                [widget] { return "pointer release on \"" + widget->gameObject().name() + "\""; });
            TellHandlers<PointerUpHandler>(
                widget->gameObject(), "OnPointerUp",
                [](PointerUpHandler& handler) { handler.OnPointerUp(); });
        }
    }
}

}  // namespace rollover::engine
