#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Flow/CubeIdentifier.h"
#include "UI/UIElement.h"

namespace rollover::engine {
class TextLabel;
}

namespace rollover {

class Tween;

// One cube of the selection book, labelled with the cube's code. A click sounds and previews
// its cube;
// a cube beyond the furthest reached is dimmed and takes no click. Its visible body, `sprite`,
// slides in from beyond one side of the screen and out beyond the other.
class CubeSelectButton : public UIElement {
public:
    // Authored.
    float entryDuration = 0.3f;              // seconds of a slide in or out
    engine::Ref<engine::GameObject> sprite;  // the child that slides

    const rollover::CubeIdentifier& CubeIdentifier() const { return cubeIdentifier_; }
    void SetCubeIdentifier(const rollover::CubeIdentifier& id) { cubeIdentifier_ = id; }

    // Slides the sprite in: from the right edge when reversed, else from the left. The button's
    // object is switched on when the slide starts.
    Tween& Enter(bool reverse);
    // Slides the sprite out: to the left when reversed, else to the right; the button's object
    // is destroyed when the slide ends.
    Tween& Exit(bool reverse);

protected:
    void Start() override;

private:
    bool ShouldEnable() const;
    engine::TextLabel* GetText() const;
    void HandleOnClick();
    Tween& Slide(float fromX, float toX);
    // How far the sprite slides: the width of the screen, in its parent's units.
    float SlideDistance() const;

    rollover::CubeIdentifier cubeIdentifier_{0, 0};
    engine::Subscription click_;
};

}  // namespace rollover
