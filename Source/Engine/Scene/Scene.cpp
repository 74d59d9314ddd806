/*
 * Carries components through their life: attached, woken, started, updated each frame and
 * destroyed. Components enter through object creation, cloning or activation, and wait in lists
 * that RunFrame drains in a fixed order: starts, updates, then destruction. The start and update
 * lists are kept sorted by creation number, so hooks run in creation order however late a
 * component was enabled. Hooks may create, enable or destroy things while they run, so the walks
 * either take their list away first, find their place again, or defer the change. Destruction in
 * particular only marks and queues; memory is released at the end of the frame.
 */
#include "Engine/Scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace rollover::engine {
namespace {

// The last entry is the current scene, and the ones below it become current again as those above
// are destroyed.
std::vector<Scene*>& SceneStack() {
    static std::vector<Scene*> stack;
    return stack;
}

// Runs one hook of one component inside the exception boundary.
template <class F>
void RunHook(Component& component, const char* hook, F&& call) {
    RunGuarded(std::forward<F>(call), [&component, hook] {
        return ReadableTypeName(typeid(component)) + "." + hook + " on \"" +
               component.gameObject().name() + "\"";
    });
}

template <class T>
T* Address(T* each) {
    return each;
}

// Two overloads let RemoveInOrder work on the scene's lists of plain pointers as well as on lists
// that own their elements.
template <class T>
T* Address(const std::unique_ptr<T>& each) {
    return each.get();
}

// Removes `doomed` from `list`; both are in creation order, and every doomed one is in the list.
// Only the search for the first one reads elements (through `before`); the rest compares
// addresses, so that the survivors are not touched.
template <class List, class T, class Before>
void RemoveInOrder(List& list, const std::vector<T*>& doomed, Before before) {
    // An empty `doomed` has no front() to search for.
    if (doomed.empty()) {
        return;
    }
    auto out =
        std::lower_bound(list.begin(), list.end(), doomed.front(),
                         [&](const auto& each, const T* d) { return before(Address(each), d); });
    // With creation numbers 1 to 5 and 2 and 4 doomed, `out` starts at 2; 3 moves into its slot, 5
    // into the next, and the two left over are erased, giving 1, 3, 5. The first element visited
    // is itself doomed, so `in` stays ahead of `out` and nothing is moved onto itself. In an
    // owning list the doomed elements are freed by being overwritten or erased.
    auto next = doomed.begin();
    for (auto in = out; in != list.end(); ++in) {
        if (next != doomed.end() && Address(*in) == *next) {
            ++next;
        } else {
            *out++ = std::move(*in);
        }
    }
    list.erase(out, list.end());
}

}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
    SceneStack().push_back(this);
}

// Stays off the stack, so Current() cannot return it until MakeCurrent() is called.
Scene::Scene(std::string name, Offstage) : name_(std::move(name)) {}

Scene::~Scene() {
    // Set before the hooks run, so that Destroy() calls made from OnDestroy are ignored instead of
    // queueing work for a frame that will not come.
    tearingDown_ = true;
    // All OnDestroy hooks run before any object is freed, so a hook can still reach other objects.
    // The scene also remains on the stack meanwhile, so lookups through Current() still work.
    // Components that never woke get no OnDestroy.
    for (Component* component : components_) {
        if (component->awoken_) {
            RunHook(*component, "OnDestroy", [component] { component->OnDestroy(); });
        }
    }
    components_.clear();
    objects_.clear();
    auto& stack = SceneStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

Scene* Scene::Current() {
    const auto& stack = SceneStack();
    return stack.empty() ? nullptr : stack.back();
}

void Scene::MakeCurrent() {
    auto& stack = SceneStack();
    // Taken out first, so that a scene has one place in the stack and moves to the top rather than
    // appearing twice.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    stack.push_back(this);
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    // Numbers only grow and objects are appended, which keeps objects_ sorted by order_; the
    // binary search in RemoveInOrder relies on that.
    object.order_ = nextObjectOrder_++;
    if (parent) {
        object.transform().SetParent(parent, false);
    }
    return object;
}

// Marks the whole subtree at once. The flags ensure that a pointer is queued a single time even if
// a child was destroyed earlier in the same frame, since RemoveInOrder cannot cope with
// duplicates.
void Scene::MarkForDestroy(GameObject& object) {
    if (!object.destroyRequested_) {
        object.destroyRequested_ = true;
        doomedObjects_.push_back(&object);
    }
    for (const auto& component : object.components_) {
        MarkForDestroy(*component);
    }
    for (Transform* child : object.transform().children()) {
        MarkForDestroy(child->gameObject());
    }
}

void Scene::MarkForDestroy(Component& component) {
    if (!component.destroyRequested_) {
        component.destroyRequested_ = true;
        doomedComponents_.push_back(&component);
    }
}

void Scene::Destroy(GameObject& object) {
    if (tearingDown_ || object.destroyRequested_) {
        return;
    }
    MarkForDestroy(object);
}

void Scene::Destroy(Component& component) {
    if (tearingDown_) {
        return;
    }
    MarkForDestroy(component);
}

// Objects already marked for destruction are passed over although they still exist, so a
// replacement with the same name can be found in the same frame.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name() == name && !object->destroyRequested_ && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    ForEachRoot([&roots](GameObject& root) { roots.push_back(&root); });
    return roots;
}

namespace {

std::size_t Depth(const Transform& transform) {
    std::size_t depth = 0;
    for (const Transform* up = transform.parent(); up; up = up->parent()) {
        ++depth;
    }
    return depth;
}

// `levels` must not exceed the transform's depth, because the climb does not check for a missing
// parent.
const Transform& Ancestor(const Transform& transform, std::size_t levels) {
    const Transform* up = &transform;
    for (; levels > 0; --levels) {
        up = up->parent();
    }
    return *up;
}

}  // namespace

bool Scene::InHierarchyOrder(const GameObject& a, const GameObject& b) {
    const std::size_t depthA = Depth(a.transform());
    const std::size_t depthB = Depth(b.transform());
    // Brought to the same depth; an ancestor comes before its descendants.
    const Transform* x = &Ancestor(a.transform(), depthA > depthB ? depthA - depthB : 0);
    const Transform* y = &Ancestor(b.transform(), depthB > depthA ? depthB - depthA : 0);
    // For a at depth 3 and b at depth 1, a is raised two levels; if that lands on b, b is the
    // ancestor and 3 < 1 gives false. An object compared with itself also gives false, as a strict
    // ordering for sorting requires.
    if (x == y) {
        return depthA < depthB;
    }
    // Climbs both sides together until they are siblings or two different roots, whose parents are
    // both null.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    const Transform* parent = x->parent();
    if (!parent) {
        return x->gameObject().order_ < y->gameObject().order_;
    }
    for (const Transform* child : parent->children()) {
        if (child == x || child == y) {
            return child == x;
        }
    }
    return false;  // not reached: both are children of that parent
}

GameObject& Scene::Clone(const GameObject& original, Transform* parent) {
    const auto& registry = ComponentRegistry::Global();
    CloneMap map;
    // Holds back Awake until this function returns, when the fields have been copied and the
    // references remapped.
    AwakeBatch batch(*this);

    auto copyTree = [&](auto& self, const GameObject& from, Transform* under) -> GameObject& {
        GameObject& copy = CreateObject(from.name(), under);
        // The flag is written directly and the cached state recomputed before components are
        // added.
        copy.active_ = from.active_;
        copy.RefreshActiveInHierarchy();
        const Transform& pose = from.transform();
        copy.transform().SetLocalPosition(pose.localPosition());
        copy.transform().SetLocalRotation(pose.localRotation());
        copy.transform().SetLocalScale(pose.localScale());
        map.Add(from, copy);
        copy.components_.reserve(from.components().size());
        for (const auto& component : from.components()) {
            const Component& original = *component;
            const ComponentType* type = registry.Find(typeid(original));
            // A missing type is refused here, so the field pass below can use the result of Find
            // without checking it.
            if (!type) {
                throw std::logic_error("cannot clone the unregistered component " +
                                       ReadableTypeName(typeid(original)));
            }
            Component& made = copy.AddComponent(type->create());
            made.enabled_ = component->enabled_;
            map.Add(*component, made);
        }
        for (const Transform* child : pose.children()) {
            self(self, child->gameObject(), &copy.transform());
        }
        return copy;
    };
    GameObject& root = copyTree(copyTree, original, parent);

    // Fields are copied once every copy exists, so that references can be remapped. The copy
    // has the original's shape, component for component, so the two trees are walked together.
    auto copyFields = [&](auto& self, const GameObject& from, const GameObject& to) -> void {
        // Index i means the same component in both trees because the first pass copied every
        // component and child in order, skipping none, not even those marked for destruction.
        for (std::size_t i = 0; i < from.components().size(); ++i) {
            const Component& each = *from.components()[i];
            for (const FieldInfo& field : registry.Find(typeid(each))->fields) {
                field.copy(*to.components()[i], each, map);
            }
        }
        const auto& children = from.transform().children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            self(self, children[i]->gameObject(), to.transform().GetChild(i)->gameObject());
        }
    };
    copyFields(copyFields, original, root);
    return root;
}

Scene::AwakeBatch::~AwakeBatch() {
    // Batches nest by counting. A Clone inside a loader's batch takes the count from 1 to 2 and
    // back to 1, so nothing wakes until the outer batch ends.
    if (--scene_.awakeSuspension_ == 0) {
        scene_.WakePending();
    }
}

void Scene::OnComponentAttached(Component& component) {
    component.order_ = nextComponentOrder_++;
    components_.push_back(&component);
    if (awakeSuspension_ > 0) {
        // Queued whether or not its object is active; WakePending decides that later.
        awakePending_.push_back(&component);
    } else if (component.gameObject().activeInHierarchy()) {
        Wake(component);
    }
}

void Scene::Wake(Component& component) {
    // Marked and listed before the hook runs, so an activation triggered from within Awake does
    // not wake the component a second time.
    component.awoken_ = true;
    ListForStart(component);
    RunHook(component, "Awake", [&component] { component.Awake(); });
}

// Usually the newest component, which goes at the end; one woken, enabled or started late goes
// in its place.
void Scene::InsertInCreationOrder(std::vector<Component*>& list, Component& component) {
    // For a list numbered 1, 2, 5, a component numbered 3 goes in before the 5.
    const auto place = std::upper_bound(
        list.begin(), list.end(), &component,
        [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    list.insert(place, &component);
}

void Scene::ListForStart(Component& component) {
    if (component.startListed_) {
        return;
    }
    component.startListed_ = true;
    // StartPending compares this count before and after a Start hook to learn whether its list has
    // shifted.
    ++startListings_;
    InsertInCreationOrder(startPending_, component);
}

void Scene::WakePending() {
    // Taken out, since an Awake may run a batch of its own.
    std::vector<Component*> pending = std::move(awakePending_);
    awakePending_.clear();
    for (Component* component : pending) {
        // Checked at the moment of waking, since an earlier Awake may have changed any of this.
        // The same component can also be queued twice, once when attached and once by OnActivated;
        // the awoken_ test drops the repeat. One on an inactive object is dropped too, and
        // OnActivated collects it when the object is switched on.
        if (!component->awoken_ && !component->destroyRequested_ &&
            component->gameObject().activeInHierarchy()) {
            Wake(*component);
        }
    }
    // The buffer serves the next batch, unless one has begun meanwhile.
    if (awakePending_.empty()) {
        pending.clear();
        awakePending_.swap(pending);
    }
}

void Scene::OnActivated(GameObject& object) {
    std::vector<Component*> toWake;
    auto collect = [&](auto& self, GameObject& each) -> void {
        // A child switched off by its own flag keeps its whole subtree inactive, so the descent
        // stops there.
        if (!each.activeSelf()) {
            return;
        }
        for (const auto& component : each.components_) {
            if (!component->awoken_ && !component->destroyRequested_) {
                toWake.push_back(component.get());
            }
        }
        for (Transform* child : each.transform().children()) {
            self(self, child->gameObject());
        }
    };
    collect(collect, object);
    if (awakeSuspension_ > 0) {
        awakePending_.insert(awakePending_.end(), toWake.begin(), toWake.end());
        return;
    }
    // Waking starts only after collecting is finished, because an Awake may add components or
    // children to the lists being walked.
    for (Component* component : toWake) {
        if (!component->awoken_) {
            Wake(*component);
        }
    }
}

void Scene::StartPending() {
    // Walks the waiting components in creation order. One that becomes ready during the walk
    // (made, woken or enabled by another's Start) starts in this walk if it comes later in that
    // order, and otherwise next frame; so after a hook that listed some, the place is found anew.
    for (std::size_t i = 0; i < startPending_.size(); ++i) {
        Component* component = startPending_[i];
        if (component->started_ || !component->isActiveAndEnabled()) {
            continue;
        }
        component->started_ = true;
        // Joins the update list before Start runs, so its first Update comes in the same frame.
        InsertInCreationOrder(updating_, *component);
        const std::uint64_t listingsBefore = startListings_;
        RunHook(*component, "Start", [component] { component->Start(); });
        if (startListings_ != listingsBefore) {
            const auto here =
                std::lower_bound(startPending_.begin(), startPending_.end(), component->order_,
                                 [](const Component* waiting, std::uint64_t order) {
                                     return waiting->order_ < order;
                                 });
            // With 2, 5, 9 waiting, suppose the Start of 5 lists 3 and 7. The list becomes 2, 3,
            // 5, 7, 9 and i moves from 1 to 2, so the loop goes on with 7, while 3 waits for the
            // next frame.
            i = static_cast<std::size_t>(here - startPending_.begin());
        }
    }
    // Started ones are done; disabled ones come back when enabled.
    std::erase_if(startPending_, [](Component* c) {
        // An enabled component on an inactive object stays listed. Those leaving lose
        // startListed_, without which ListForStart would refuse to take them again.
        const bool leaves = c->started_ || !c->enabled_;
        c->startListed_ = !leaves;
        return leaves;
    });
}

void Scene::UpdateComponents(float deltaTime) {
    // Only starts add to the list, and they come before; the walk cannot disturb it.
    for (Component* component : updating_) {
        if (component->isActiveAndEnabled()) {
            RunHook(*component, "Update", [component, deltaTime] { component->Update(deltaTime); });
        }
    }
    // Dropped after the walk, as erasing during it would invalidate the loop.
    std::erase_if(updating_, [](const Component* c) { return c->updateless_; });
}

void Scene::DestroyRequested() {
    const auto componentsByCreation = [](const Component* a, const Component* b) {
        return a->order_ < b->order_;
    };
    const auto objectsByCreation = [](const GameObject* a, const GameObject* b) {
        return a->order_ < b->order_;
    };
    // OnDestroy may destroy more; those go in the next round, each after its own OnDestroy.
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        doomed_.clear();
        // Swapping leaves the request lists empty for the hooks to fill, and reuses the buffers
        // from round to round.
        doomed_.swap(doomedComponents_);
        doomedOwners_.clear();
        doomedOwners_.swap(doomedObjects_);
        // Requests arrive in any order; sorting gives OnDestroy in creation order and meets the
        // precondition of RemoveInOrder.
        std::sort(doomed_.begin(), doomed_.end(), componentsByCreation);
        for (Component* component : doomed_) {
            // The owner is needed even when only its component was destroyed, since it holds the
            // pointer that frees it.
            doomedOwners_.push_back(component->owner_);
            if (component->awoken_) {
                RunHook(*component, "OnDestroy", [component] { component->OnDestroy(); });
            }
            component->finalized_ = true;
        }

        auto isFinal = [](const Component* c) { return c->finalized_; };
        // The scene's plain pointers go first; the owners free the components further down, and no
        // list may still refer to them then.
        RemoveInOrder(components_, doomed_, componentsByCreation);
        std::erase_if(awakePending_, isFinal);
        std::erase_if(startPending_, isFinal);
        std::erase_if(updating_, isFinal);
        // Sorted by address merely to bring duplicates together: an object with three doomed
        // components is listed three times, and once more if it is doomed itself.
        std::sort(doomedOwners_.begin(), doomedOwners_.end());
        doomedOwners_.erase(std::unique(doomedOwners_.begin(), doomedOwners_.end()),
                            doomedOwners_.end());
        for (GameObject* owner : doomedOwners_) {
            std::erase_if(owner->components_, [](const auto& c) { return c->finalized_; });
        }
        // An object goes once it is destroyed and left without components.
        std::erase_if(doomedOwners_, [](const GameObject* o) {
            return !o->destroyRequested_ || !o->components_.empty();
        });
        // Back to creation order, which the removal from objects_ needs.
        std::sort(doomedOwners_.begin(), doomedOwners_.end(), objectsByCreation);
        RemoveInOrder(objects_, doomedOwners_, objectsByCreation);
    }
}

void Scene::RunFrame(float deltaTime) {
    // Counted before the hooks, so those of the first frame read a frameCount of 1.
    ++frameCount_;
    StartPending();
    UpdateComponents(deltaTime);
    DestroyRequested();
}

}  // namespace rollover::engine
