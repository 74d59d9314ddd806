#pragma once

namespace rollover::engine {

// Implemented by a component that wants to know when a press that began on the widget of its own
// object is released (a slider's binder stores the value then). The UIEventSystem calls it
// after the widget's own handling; switched-off components are not told.
class PointerUpHandler {
public:
    virtual void OnPointerUp() = 0;

protected:
    PointerUpHandler() = default;
    PointerUpHandler(const PointerUpHandler&) = default;
    PointerUpHandler& operator=(const PointerUpHandler&) = default;
    ~PointerUpHandler() = default;
};

}  // namespace rollover::engine
