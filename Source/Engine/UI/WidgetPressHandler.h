#pragma once

namespace rollover::engine {

// Implemented by a component that wants to know when the widget of its own object is pressed
// (a button that repeats while held starts timing then). The UIEventSystem calls it after the
// widget's own handling, and only for a press an interactable widget took; switched-off
// components are not told.
class WidgetPressHandler {
public:
    virtual void OnWidgetPressed() = 0;

protected:
    WidgetPressHandler() = default;
    WidgetPressHandler(const WidgetPressHandler&) = default;
    WidgetPressHandler& operator=(const WidgetPressHandler&) = default;
    ~WidgetPressHandler() = default;
};

}  // namespace rollover::engine
