#pragma once

#include <optional>
#include <vector>

#include "Engine/Math/Ray.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// A shape that rays can hit. Switching the component off (SetEnabled(false)) or deactivating
// its object takes it out of every raycast until it is switched on again.
class Collider : public Component {
public:
    ~Collider() override;

    // How far along the ray it enters this shape, if within maxDistance (inclusive) of its
    // origin, whether or not the collider is switched on. A ray that starts inside the shape
    // does not hit it.
    virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;

    // Every collider that has woken and is not yet gone, in the order they woke (raycasts break
    // ties between equally near hits by this order).
    static const std::vector<Collider*>& All();

protected:
    // Joining the list on waking rather than on construction: only then does it belong to an
    // object. A collider whose object never became active cannot be hit anyway.
    void Awake() final;
};

}  // namespace rollover::engine
