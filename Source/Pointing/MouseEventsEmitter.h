#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Component.h"

namespace rollover {

// Turns the frame's pointer ray and the primary button into enter, down and up events for the
// collider on its own object. There is no leave event; switched off, it raises nothing.
class MouseEventsEmitter : public engine::Component {
public:
    engine::Event<> OnMouseEnter;
    // Pressed while over this object.
    engine::Event<> OnMouseDown;
    // Released anywhere: every emitter hears it, so a drag ends wherever the pointer is.
    engine::Event<> OnMouseUp;
    // Found when it starts.
    engine::Ref<engine::Collider> collider;
    bool lastIsMouseOver = false;

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    // Whether the frame's ray hit this object's collider; never for an emitter without one.
    bool IsMouseOver() const;
};

}  // namespace rollover
