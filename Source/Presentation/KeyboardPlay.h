#pragma once

#include <optional>
#include <span>

#include "Engine/Math/Float2.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {
class Input;
}

namespace rollover {

class Arrow;

// Play from the keyboard, as desktop players expect: the arrow keys and W A S D roll the way the
// on-screen arrow nearest that screen direction would, by clicking that arrow, so the keys offer
// nothing the arrows would not; Z and Backspace undo while the undo control would allow it, and
// held they rewind, faster and faster, to the cube's start; Shift+Z, Ctrl+Y and Ctrl+Shift+Z
// redo; R restarts. W rolls only while the scene has no developer keys, which claim it.
class KeyboardPlay : public engine::Component {
public:
    // An arrow shown this far or further from a key's direction is not what the key means.
    static constexpr float MAX_KEY_ANGLE = 50.0f;
    // Arrows this close to equally near count as a tie, which goes to the arrow clockwise of
    // the key, so that a diagonal view (the game's resting one) still gives each key its own
    // arrow.
    static constexpr float TIE_ANGLE = 5.0f;
    // Holding the undo key repeats it after HOLD_DELAY seconds, every REPEAT_INTERVAL at first
    // and down to MIN_REPEAT_INTERVAL.
    static constexpr float HOLD_DELAY = 0.4f;
    static constexpr float REPEAT_INTERVAL = 0.2f;
    static constexpr float MIN_REPEAT_INTERVAL = 0.05f;

    struct ArrowOnScreen {
        // The way the arrow points on screen (its object's up, y growing upwards); any length.
        engine::Float2 direction;
        bool shown = false;
    };

    // The index of the shown arrow pointing nearest to `keyDirection`, if one lies within
    // MAX_KEY_ANGLE of it; near ties as TIE_ANGLE says.
    static std::optional<std::size_t> NearestArrow(std::span<const ArrowOnScreen> arrows,
                                                   engine::Float2 keyDirection);

protected:
    void Update(float deltaTime) override;

private:
    void Roll(engine::Float2 keyDirection) const;
    void Undo() const;
    void RepeatHeldUndo(const engine::Input& input, float deltaTime);
    // Runs the command while a move could be made: in play, nothing moving.
    template <class Command>
    void WhenPlayable(Command command) const;

    float holdTime_ = 0.0f;
    std::optional<float> nextRepeat_;  // hold time of the next repeat; none when not held
};

}  // namespace rollover
