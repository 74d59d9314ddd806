#pragma once

#include <string_view>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"

namespace rollover {

// Casts the one pointer ray of the frame, from the main camera through the pointer, so that the
// many field planes need not each test the pointer themselves. A pointer the UI took this frame
// hits nothing.
class MouseRaycaster : public engine::Component, public engine::Service<MouseRaycaster> {
public:
    static constexpr std::string_view kServiceName = "Mouse Raycaster";
    // Far enough for the whole cube from the orbiting camera, near enough to ignore the backdrop.
    static constexpr float kMaxDistance = 20.0f;

    // The collider under the pointer at the latest cast; none before the first cast, when
    // nothing was hit, while the pointer is on a widget, or once that collider is gone.
    engine::Collider* LastHit() const { return lastHit_.Get(); }

protected:
    void Update(float deltaTime) override;

private:
    void SetLastHit(engine::Collider* collider) { lastHit_ = collider; }

    engine::Ref<engine::Collider> lastHit_;
};

}  // namespace rollover
