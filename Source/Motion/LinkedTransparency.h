#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Motion/Transparency.h"

namespace rollover {

// Fades an object that cannot sit below the Transparency it belongs with (a 3D object shown
// through its own camera beside a screen-space panel): every frame the Transparency on this
// object takes the linked one's combined alpha, and the collider on this object is on only while
// that alpha is above 0, so that what is faded out cannot be pressed.
class LinkedTransparency : public engine::Component {
public:
    // Authored: the Transparency to follow; none counts as faded out.
    engine::Ref<Transparency> source;

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void Follow();
};

}  // namespace rollover
