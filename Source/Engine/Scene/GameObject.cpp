#include "Engine/Scene/GameObject.h"

#include "Engine/Scene/Scene.h"

namespace rollover::engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    transform_.DetachFromParent();
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
    }
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().active_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    if (active && activeInHierarchy()) {
        scene_->OnActivated(*this);
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_->OnComponentAttached(attached);
    return attached;
}

}  // namespace rollover::engine
