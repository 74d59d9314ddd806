/*
 * Keeps the cached active flags of a subtree in step with its own flags and parents, and reports
 * attached components and activations to the scene, which wakes them.
 */
#include "Engine/Scene/GameObject.h"

#include "Engine/Scene/Scene.h"

namespace rollover::engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // The parent's child list would otherwise keep a pointer to this dead transform.
    transform_.DetachFromParent();
    for (Transform* child : transform_.children_) {
        // The link is cleared directly, since DetachFromParent would erase from the list being
        // walked. A surviving child becomes a root, active by its own flag alone.
        child->parent_ = nullptr;
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = active_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) {
        return;  // the descendants' flags depend only on this one, so they hold too
    }
    activeInHierarchy_ = active;
    for (Transform* child : transform_.children_) {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    RefreshActiveInHierarchy();
    if (active && activeInHierarchy_) {
        scene_->OnActivated(*this);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before the scene is told, as the scene reads the owner's active flag.
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(attached);
    return attached;
}

}  // namespace rollover::engine
