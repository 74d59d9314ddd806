#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Component.h"
#include "Pointing/MouseEventsEmitter.h"

namespace rollover {

class Transparency;

// The flat shape over a field that the pointer presses to drag the field's tile, and that
// lights up during a drag to show where the tile may go. Its pointer emitter and collider are
// switched together: a plane that is not interactable is invisible to the pointer's ray.
class CubeFieldPlane : public engine::Component {
public:
    rollover::MouseEventsEmitter* MouseEventsEmitter() const { return mouseEventsEmitter_.Get(); }

    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    // The field the dragged tile stands on.
    void SetOnMovingTile();
    // A field the dragged tile may enter next.
    void SetOnAdjacent();
    void Hide();

protected:
    void Awake() override;

private:
    void SetMouseEventsEmitter(rollover::MouseEventsEmitter* emitter) {
        mouseEventsEmitter_ = emitter;
    }

    engine::Ref<rollover::MouseEventsEmitter> mouseEventsEmitter_;
    engine::Ref<engine::Collider> collider;
    engine::Ref<Transparency> transparency;
};

}  // namespace rollover
