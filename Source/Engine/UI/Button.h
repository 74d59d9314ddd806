#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Data/AuthoredEvent.h"
#include "Engine/UI/Selectable.h"

namespace rollover::engine {

// The model of a push button: what a click calls and whether clicks are accepted. The
// UIEventSystem calls Click when a press on the button is released over it; a test or a tool may
// call it directly.
class Button : public Selectable {
public:
    // Authored (and `interactable`).
    // The calls the level designer bound to the click; they run before the listeners below.
    AuthoredEvent<> onClick;

    // Click listeners added by code.
    Event<> OnClick;

    // Runs the authored calls (each in its own exception boundary), then the listeners (one
    // boundary for them all: a failing listener ends that click), but only while the button is
    // interactable, switched on and on an active object. Returns whether it clicked.
    bool Click();

protected:
    void OnPointerUp(Float2 pixels, bool over) override;
};

}  // namespace rollover::engine
