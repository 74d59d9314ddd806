#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

// Owns the scene objects and runs the frame: pending starts, frame hooks, then the
// destructions requested during the frame.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    // A scene that service lookups never search unless it is made current: a clip's stage.
    struct Offstage {};
    Scene(std::string name, Offstage);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // The scene that service lookups search: the most recently made one still alive, unless
    // another was made current.
    static Scene* Current();
    void MakeCurrent();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Deferred to the end of the frame; the object and its descendants stay usable until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Copies the object tree with every registered component's authored fields; references
    // into the copied tree point at the copies. The copy wakes at once (if active) but starts
    // before its first frame, never inside this call.
    GameObject& Clone(const GameObject& original, Transform* parent);

    // First active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    // Calls visit(GameObject&) for each object without a parent, in creation order, without
    // copying the list: what a frame's walks use. Objects made during the visit are visited too.
    template <class Visit>
    void ForEachRoot(Visit&& visit) const {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& object = *objects_[i];
            if (!object.transform().parent()) {
                visit(object);
            }
        }
    }
    // Whether `a` comes before `b` in hierarchy order: the roots in creation order, each followed
    // by its subtree depth first in child order (the order the interface is drawn in).
    static bool InHierarchyOrder(const GameObject& a, const GameObject& b);
    std::size_t ObjectCount() const { return objects_.size(); }

    void RunFrame(float deltaTime);
    std::uint64_t frameCount() const { return frameCount_; }

    // While a batch lives, new components wait; when it ends they wake in creation order.
    // Loaders and cloning use it so that Awake sees the whole tree with its fields set.
    class AwakeBatch {
    public:
        explicit AwakeBatch(Scene& scene) : scene_(scene) { ++scene_.awakeSuspension_; }
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;

    private:
        Scene& scene_;
    };

private:
    friend class Component;
    friend class GameObject;

    void OnComponentAttached(Component& component);
    void Wake(Component& component);
    void ListForStart(Component& component);
    static void InsertInCreationOrder(std::vector<Component*>& list, Component& component);
    void WakePending();
    void OnActivated(GameObject& object);
    void StartPending();
    void UpdateComponents(float deltaTime);
    void DestroyRequested();
    void MarkForDestroy(GameObject& object);
    void MarkForDestroy(Component& component);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order
    std::vector<Component*> components_;                // in creation order
    std::vector<Component*> awakePending_;
    // Woken and not started, in creation order; a disabled one leaves until it is enabled.
    std::vector<Component*> startPending_;
    std::uint64_t startListings_ = 0;  // insertions into startPending_ so far
    // Started, in creation order; those found to have no frame hook drop out.
    std::vector<Component*> updating_;
    // Destroyed since the last round of destruction, and the round in progress.
    std::vector<Component*> doomedComponents_;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomed_;
    std::vector<GameObject*> doomedOwners_;
    std::uint64_t nextComponentOrder_ = 0;
    std::uint64_t nextObjectOrder_ = 0;
    int awakeSuspension_ = 0;
    bool tearingDown_ = false;
    std::uint64_t frameCount_ = 0;
};

}  // namespace rollover::engine
