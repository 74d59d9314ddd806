#pragma once

#include <optional>
#include <span>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {
class Image;
class Selectable;
}  // namespace rollover::engine

namespace rollover {

// The screens from the keyboard, as desktop players expect: Tab (Shift+Tab backwards) moves a
// visible focus through the buttons and switches of the screen in their order, the arrow keys
// move it to the nearest one that way (outside play only, where they roll), Enter or Space
// presses the focused one, and Escape goes back: from play and the book to the menu, from the
// settings and the credits where their Back goes (from the settings over play, back to play).
// Only what the pointer could press now takes the focus: a widget that is hidden, fading out or
// not interactable loses it. With no widget focused, Enter or Space press the default button
// while the pointer could press it (the result card's Next).
class KeyboardMenus : public engine::Component {
public:
    // Authored, may be absent.
    engine::Ref<engine::Selectable> defaultButton;

    // How much larger the focused widget is drawn; its image also shows its ring.
    static constexpr float FOCUS_SCALE = 1.12f;

    // The index of the candidate nearest from `from` in `direction`, within 60 degrees of it,
    // preferring those straight ahead; none when nothing lies that way.
    static std::optional<std::size_t> NearestToward(std::span<const engine::Float2> candidates,
                                                    engine::Float2 from, engine::Float2 direction);

    // The widget with the focus; none until a key gives it one.
    engine::Selectable* Focused() const { return focused_.Get(); }

protected:
    void Update(float deltaTime) override;

private:
    void Focus(engine::Selectable* widget);
    void MoveInOrder(int step);
    void MoveToward(engine::Float2 direction);
    void Press() const;
    static void Press(engine::Selectable& widget);
    static void GoBack();

    engine::Ref<engine::Selectable> focused_;
    engine::Float3 focusedScale_{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Image> ringed_;  // the focused widget's image, showing its ring
};

}  // namespace rollover
