#pragma once

namespace rollover::engine {

// Implemented by a component that wants to know when the primary pointer is pressed while over
// the collider of its own object (a component derives from Component and from this). The
// PointerDownDispatcher calls it; switched-off components are not told.
class PointerDownHandler {
public:
    virtual void OnPointerDown() = 0;

protected:
    PointerDownHandler() = default;
    PointerDownHandler(const PointerDownHandler&) = default;
    PointerDownHandler& operator=(const PointerDownHandler&) = default;
    ~PointerDownHandler() = default;
};

}  // namespace rollover::engine
