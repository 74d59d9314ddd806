#pragma once

#include <array>
#include <cstdint>

#include "Engine/Math/Float2.h"

namespace rollover::engine {

// Keys by what is printed on them; a front end maps its own key codes onto these.
enum class Key : std::int32_t {
    E,
    W,
    Escape,
    Space,
    Left,
    Right,
    Up,
    Down,
    A,
    S,
    D,
    Z,
    Backspace,
    Y,
    R,
    Tab,
    Enter,
    Shift,    // either shift key
    Control,  // either control key
    Count
};

// What the user did this frame. A front end (window, browser, script) feeds events between
// frames; the frame loop calls EndFrame after the scene's frame, so that "pressed this frame"
// and "released this frame" last exactly one frame. Screen positions are pixels with y growing
// upwards.
class Input {
public:
    // Feeding, by the front end.
    void PointerDown(Float2 position);
    void PointerMove(Float2 position);
    void PointerUp(Float2 position);
    void SetTouchCount(int count) { touchCount_ = count; }
    // A key pressed this frame, as a tap: a front end (or script) that reports no releases.
    void KeyDown(Key key);
    // A key pressed and held until KeyUp: a front end that reports releases.
    void KeyHeldDown(Key key);
    void KeyUp(Key key);
    // Mouse motion since the last frame in the axes' units (the front end scales pixels).
    void AddPointerMotion(Float2 motion) { axes_ = axes_ + motion; }
    // Wheel turns since the last frame, in notches (positive away from the user).
    void AddScroll(float notches) { scroll_ += notches; }
    // Whether the game's window has the keyboard and pointer; losing it lets go of the button.
    void SetFocused(bool focused);

    // Reading, by the game.
    bool GetMouseButtonDown() const { return pressed_; }
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonUp() const { return released_; }
    Float2 mousePosition() const { return position_; }
    int touchCount() const { return touchCount_; }
    // Movement of the first touch since the last frame, in pixels.
    Float2 firstTouchDelta() const { return touchDelta_; }
    float GetAxisMouseX() const { return axes_.x; }
    float GetAxisMouseY() const { return axes_.y; }
    bool GetKeyDown(Key key) const;
    // Held down now (pressed and not released yet).
    bool GetKey(Key key) const;
    float mouseScrollDelta() const { return scroll_; }
    bool focused() const { return focused_; }

    // Forgets this frame's edges and motion.
    void EndFrame();

private:
    Float2 position_{};
    Float2 touchDelta_{};
    Float2 axes_{};
    float scroll_ = 0.0f;
    bool focused_ = true;
    bool pressed_ = false;
    bool held_ = false;
    bool released_ = false;
    int touchCount_ = 0;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysDown_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysHeld_{};
};

}  // namespace rollover::engine
