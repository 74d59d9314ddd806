#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Data/AuthoredEvent.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// The model of a push button: what a click calls and whether clicks are accepted. A front end's
// pointer handling (or a test, or a tool) calls Click when the user clicks it.
class Button : public Component {
public:
    // Authored.
    bool interactable = true;
    // The calls the level designer bound to the click; they run before the listeners below.
    AuthoredEvent<> onClick;

    // Click listeners added by code.
    Event<> OnClick;

    // Runs the authored calls (each in its own exception boundary), then the listeners (one
    // boundary for them all: a failing listener ends that click), but only while the button is
    // interactable, switched on and on an active object. Returns whether it clicked.
    bool Click();
};

}  // namespace rollover::engine
