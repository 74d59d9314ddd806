#pragma once

#include <optional>

#include "Engine/Input/KeyFeed.h"
#include "Engine/Math/Float2.h"
#include "Platform/Shared/PointerMapping.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace rollover::web {

// The page's touch, mouse and keyboard events in the engine's terms. The primary pointer is the
// mouse, or the first finger down: further fingers are ignored until it lifts. Every event the
// game takes is kept from the page (no scrolling, zooming, selection or emulated mouse events).
class BrowserInput {
public:
    explicit BrowserInput(engine::Input& input) : input_(input) {}
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // Starts listening on the canvas and the window; the object must outlive the page.
    void Listen();

    // Before each frame: the canvas's CSS size and drawing-buffer size.
    void SetSizes(engine::Float2 cssSize, engine::Float2 pixels) {
        pointer_.SetSizes(cssSize, pixels);
    }
    void FeedAxes(float deltaTime) { pointer_.FeedAxes(deltaTime, input_); }
    // After each frame: the key releases held back for it (KeyFeed).
    void FrameDone() { keys_.FrameDone(input_); }

    // The touch events of one kind, as the page reports them.
    enum class TouchPhase { Start, Move, End };
    void Touch(TouchPhase phase, const EmscriptenTouchEvent& event);
    bool Mouse(int eventType, const EmscriptenMouseEvent& event);
    bool KeyDown(const EmscriptenKeyboardEvent& event);
    bool KeyUp(const EmscriptenKeyboardEvent& event);
    void FocusChanged(bool focused);

private:
    engine::Input& input_;
    frontend::PointerMapping pointer_;
    engine::KeyFeed keys_;
    std::optional<long> primaryTouch_;  // the identifier of the finger that is the pointer
    bool mouseHeld_ = false;
};

}  // namespace rollover::web
