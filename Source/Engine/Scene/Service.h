#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Core/Ref.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {

// A scene service: a component on the object with a fixed name (T::kServiceName). Get() finds
// it through the current scene when the cached reference is empty or destroyed, and caches it.
template <class T>
class Service {
public:
    // The cached service.
    inline static Ref<T> instance;

    static T* TryGet() {
        if (T* cached = instance.Get()) {
            return cached;
        }
        Scene* scene = Scene::Current();
        GameObject* object = scene ? scene->Find(T::kServiceName) : nullptr;
        instance = Ref<T>(object ? object->GetComponent<T>() : nullptr);
        return instance.Get();
    }

    // A missing service is a failure of the calling operation, as a null access would be.
    static T& Get() {
        if (T* found = TryGet()) {
            return *found;
        }
        throw std::runtime_error("no service \"" + std::string(T::kServiceName) +
                                 "\" in the scene");
    }
};

}  // namespace rollover::engine
