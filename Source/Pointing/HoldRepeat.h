#pragma once

#include <optional>

namespace rollover {

// The timing of a control that repeats while held: the first repeat after DELAY seconds, then
// every INTERVAL at first and faster the longer it is held, down to MIN_INTERVAL. Time comes
// only from the frames it is advanced by.
class HoldRepeat {
public:
    static constexpr float DELAY = 0.4f;
    static constexpr float INTERVAL = 0.2f;
    static constexpr float MIN_INTERVAL = 0.05f;

    // The control was pressed (its own action is the press's, not a repeat).
    void Press();
    // Not held any more: no repeat until the next press.
    void Release() { nextRepeat_.reset(); }
    bool Held() const { return nextRepeat_.has_value(); }

    // Advances a held control by a frame; true when a repeat falls in it (at most one a frame).
    bool Advance(float deltaTime);

private:
    float holdTime_ = 0.0f;
    std::optional<float> nextRepeat_;  // hold time of the next repeat; none when not held
};

}  // namespace rollover
