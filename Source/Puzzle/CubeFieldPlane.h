#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace rollover {

class Transparency;

// The flat shape over a field that the pointer presses to drag the field's tile. Its pointer
// emitter and collider are switched together through the interactable flag.
class CubeFieldPlane : public engine::Component {
public:
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const { return interactable_; }

protected:
    void Awake() override;

private:
    bool interactable_ = true;
    engine::Ref<Transparency> transparency;
};

}  // namespace rollover
