#pragma once

#include "Engine/Math/Float2.h"

namespace rollover::engine {
class Input;
}

namespace rollover::frontend {

// The window's pointer in the engine's terms. The window reports the cursor in screen
// coordinates from its upper left corner; the game works in framebuffer pixels from the lower
// left (the screen size it is told), so the two differ on high-DPI screens. Motion for the
// camera's orbit is collected in screen coordinates, so that a drag turns the view as far on
// every screen, and handed over once per frame as the motion axes.
class PointerMapping {
public:
    // Degrees the orbit camera turns per screen coordinate the pointer moves.
    static constexpr float DEGREES_PER_POINT = 0.3f;

    void SetSizes(engine::Float2 windowSize, engine::Float2 framebufferSize);

    // Cursor position in window coordinates to game pixels.
    engine::Float2 ToPixels(engine::Float2 cursor) const;

    // The cursor moved to `cursor`: the pointer follows, the motion is kept for the axes.
    void CursorMoved(engine::Float2 cursor, engine::Input& input);
    // Before the frame of length `deltaTime`: the motion since the last frame as axes that
    // the camera, multiplying by its sensitivity and the frame time, turns into
    // DEGREES_PER_POINT per point.
    void FeedAxes(float deltaTime, engine::Input& input);

private:
    engine::Float2 window_{1.0f, 1.0f};
    engine::Float2 framebuffer_{1.0f, 1.0f};
    engine::Float2 lastCursor_{};
    bool haveCursor_ = false;
    engine::Float2 motion_{};  // screen coordinates, y up
};

}  // namespace rollover::frontend
