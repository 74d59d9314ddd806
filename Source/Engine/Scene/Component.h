#pragma once

#include <cstdint>

#include "Engine/Core/Ref.h"

namespace rollover::engine {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The scene calls the hooks: Awake when the object is
// created or cloned (if active, else when it first becomes active), Start before the
// component's first frame, Update every frame while active and enabled, OnDestroy at the end
// of the frame in which it was destroyed.
class Component : public Object {
public:
    Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    // Overrides may be protected or public. This empty one is private so that no override
    // calls it: running it tells the scene the class has no frame hook, and the component
    // leaves the frame walk.
    virtual void Update(float /*deltaTime*/) { updateless_ = true; }

    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;  // place in the scene's creation order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool updateless_ = false;
    bool startListed_ = false;  // in the scene's list of components waiting to start
    bool destroyRequested_ = false;
    bool finalized_ = false;
};

}  // namespace rollover::engine
