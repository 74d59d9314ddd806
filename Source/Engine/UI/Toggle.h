#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/AuthoredEvent.h"
#include "Engine/UI/Selectable.h"

namespace rollover::engine {

// The model of an on/off switch: a press released over it flips it.
class Toggle : public Selectable {
public:
    // Authored (and `interactable`).
    // The calls bound to a change, with the new state; they run before the listeners below.
    AuthoredEvent<bool> onValueChanged;
    // The calls bound to a press that flips it (a tap, a click, a key), not to a change made by
    // code: a binder showing the stored state sounds no click.
    AuthoredEvent<> onClick;
    // Optional: an object shown exactly while the toggle is on (the switch's "on" face).
    Ref<GameObject> graphic;

    // Listeners added by code, with the new state.
    Event<bool> OnValueChanged;

    bool isOn() const { return isOn_; }
    // A different state raises the value-changed events, the same state does not.
    void SetIsOn(bool on);
    // Sets the state and tells no one (how a scene file sets it).
    void SetIsOnWithoutNotify(bool on);
    // Flips it as a press does: the press's calls, then the change.
    void Press();

protected:
    void OnPointerUp(Float2 pixels, bool over) override;

private:
    void UpdateGraphic();

    bool isOn_ = true;
};

}  // namespace rollover::engine
