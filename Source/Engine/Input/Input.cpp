/*
 * Folds pointer and key events into state that the game reads once per frame. Presses, releases
 * and motion gather until EndFrame clears them, while held buttons and keys, the position and the
 * touch count carry over.
 */
#include "Engine/Input/Input.h"

namespace rollover::engine {

void Input::PointerDown(Float2 position) {
    position_ = position;
    pressed_ = true;
    held_ = true;
}

void Input::PointerMove(Float2 position) {
    // Must run before position_ is overwritten. Moves from x 10 to 14 to 19 within a frame add 4
    // and 5, giving 9.
    if (held_ && touchCount_ > 0) {
        touchDelta_ = touchDelta_ + (position - position_);
    }
    position_ = position;
}

void Input::PointerUp(Float2 position) {
    position_ = position;
    held_ = false;
    released_ = true;
}

void Input::SetFocused(bool focused) {
    focused_ = focused;
    // Goes through PointerUp so that the game also sees a release this frame, at the last known
    // position.
    if (!focused && held_) {
        PointerUp(position_);
    }
    if (!focused) {
        keysHeld_.fill(false);  // their releases go to another window
    }
}

void Input::KeyDown(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // Key::Count and values beyond it are ignored; a negative one becomes a huge index and fails
    // too.
    if (index < keysDown_.size()) {
        keysDown_[index] = true;
    }
}

void Input::KeyHeldDown(Key key) {
    KeyDown(key);
    const auto index = static_cast<std::size_t>(key);
    if (index < keysHeld_.size()) {
        keysHeld_[index] = true;
    }
}

void Input::KeyUp(Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (index < keysHeld_.size()) {
        keysHeld_[index] = false;
    }
}

bool Input::GetKey(Key key) const {
    const auto index = static_cast<std::size_t>(key);
    return index < keysHeld_.size() && keysHeld_[index];
}

bool Input::GetKeyDown(Key key) const {
    const auto index = static_cast<std::size_t>(key);
    return index < keysDown_.size() && keysDown_[index];
}

void Input::EndFrame() {
    pressed_ = false;
    released_ = false;
    touchDelta_ = {};
    axes_ = {};
    scroll_ = 0.0f;
    keysDown_.fill(false);
}

}  // namespace rollover::engine
