/*
 * Finds the nearest hit by asking each eligible collider in waking order, shrinking the search
 * distance as hits turn up.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
    const Scene* scene = Scene::Current();
    if (!scene) {
        return std::nullopt;
    }
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Collider::All()) {
        if (&collider->scene() != scene || !collider->isActiveAndEnabled()) {
            continue;
        }
        // Strictly nearer only: of equally near colliders the one that woke first wins.
        const float limit = nearest ? nearest->distance : maxDistance;
        // After a hit at 4, later colliders are asked only up to 4. That limit is inclusive, so an
        // equal distance can still come back and the comparison below drops it; a first hit at
        // exactly maxDistance counts.
        const std::optional<float> distance = collider->Intersect(ray, limit);
        if (distance && (!nearest || *distance < limit)) {
            nearest = RaycastHit{collider, ray.GetPoint(*distance), *distance};
        }
    }
    return nearest;
}

}  // namespace rollover::engine
