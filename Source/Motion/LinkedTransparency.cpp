/*
 * Copies one Transparency's combined alpha into another's own Alpha through Follow, on Start and
 * on each Update.
 */
#include "Motion/LinkedTransparency.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

void LinkedTransparency::Start() {
    Follow();
}

void LinkedTransparency::Update(float /*deltaTime*/) {
    Follow();
}

void LinkedTransparency::Follow() {
    const Transparency* followed = source.Get();
    const float alpha = followed ? followed->CombinedAlpha() : 0.0f;
    if (Transparency* own = gameObject().GetComponent<Transparency>();
        own && own->Alpha() != alpha) {
        // Other factors of this object still multiply it: 0.5 with a baseAlpha of 0.8 shows as
        // 0.4.
        own->SetAlpha(alpha);
    }
    if (engine::Collider* collider = gameObject().GetComponent<engine::Collider>()) {
        collider->SetEnabled(alpha > 0.0f);
    }
}

}  // namespace rollover
