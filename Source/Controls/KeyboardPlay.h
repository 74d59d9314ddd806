#pragma once

#include <optional>
#include <span>

#include "Engine/Math/Float2.h"
#include "Engine/Scene/Component.h"
#include "Pointing/HoldRepeat.h"

namespace rollover::engine {
class Input;
class Scene;
}  // namespace rollover::engine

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

    struct ArrowOnScreen {
        // The way the arrow points on screen (its object's up, y growing upwards); any length.
        engine::Float2 direction;
        bool shown = false;
    };

    // The index of the shown arrow pointing nearest to `keyDirection`, if one lies within
    // MAX_KEY_ANGLE of it; near ties as TIE_ANGLE says.
    static std::optional<std::size_t> NearestArrow(std::span<const ArrowOnScreen> arrows,
                                                   engine::Float2 keyDirection);

    // Rolls the way the arrow nearest to `direction` on screen points, through that arrow's own
    // click as a tap would; nothing when no shown arrow lies near enough. Keys and swipes roll so.
    static void RollToward(const engine::Scene& scene, engine::Float2 direction);

protected:
    void Update(float deltaTime) override;

private:
    void Undo() const;
    void RepeatHeldUndo(const engine::Input& input, float deltaTime);

    HoldRepeat undoHold_;
};

}  // namespace rollover
