/*
 * Converts cursor positions to game pixels and gathers cursor movement between frames, which a
 * call before each frame rescales into motion axes and then clears.
 */
#include "Platform/Shared/PointerMapping.h"

#include <algorithm>

#include "Controls/GameCamera.h"
#include "Engine/Input/Input.h"

namespace rollover::frontend {

using engine::Float2;

void PointerMapping::SetSizes(Float2 windowSize, Float2 framebufferSize) {
    // Sizes are held to at least 1, since ToPixels divides by the window's.
    window_ = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
    framebuffer_ = {std::max(framebufferSize.x, 1.0f), std::max(framebufferSize.y, 1.0f)};
}

Float2 PointerMapping::ToPixels(Float2 cursor) const {
    // With an 800 by 600 window and a 1600 by 1200 framebuffer, cursor (100, 50) becomes (200,
    // 1100).
    return {cursor.x * framebuffer_.x / window_.x,
            (window_.y - cursor.y) * framebuffer_.y / window_.y};
}

void PointerMapping::CursorMoved(Float2 cursor, engine::Input& input) {
    if (haveCursor_) {
        // Screen coordinates grow downwards; the axes, like the game, upwards.
        motion_ = motion_ + Float2{cursor.x - lastCursor_.x, lastCursor_.y - cursor.y};
    }
    lastCursor_ = cursor;
    haveCursor_ = true;
    input.PointerMove(ToPixels(cursor));
}

void PointerMapping::FeedAxes(float deltaTime, engine::Input& input) {
    // A frame of no length would divide by zero; its motion is dropped.
    if (deltaTime > 0.0f) {
        const float scale = DEGREES_PER_POINT / (GameCamera::MOUSE_SENSITIVITY * deltaTime);
        input.AddPointerMotion({motion_.x * scale, motion_.y * scale});
    }
    motion_ = {};
}

}  // namespace rollover::frontend
