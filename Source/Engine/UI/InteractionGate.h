#pragma once

namespace rollover::engine {

// Implemented by a component that can hold off the pointer and the keys from every widget on
// its object and below it, such as a screen on its way out: a widget is interactable only while
// each gate on it and above it lets widgets interact.
class InteractionGate {
public:
    virtual bool LetsWidgetsInteract() const = 0;

protected:
    InteractionGate() = default;
    InteractionGate(const InteractionGate&) = default;
    InteractionGate& operator=(const InteractionGate&) = default;
    ~InteractionGate() = default;
};

}  // namespace rollover::engine
