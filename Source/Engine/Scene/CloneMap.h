#pragma once

#include <unordered_map>

#include "Engine/Core/Ref.h"

namespace rollover::engine {

// Originals to copies while a tree is cloned: references into the tree follow the copy,
// references outside it stay as they are.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

    template <class T>
    T* Map(T* original) const {
        if (!original) {
            return nullptr;
        }
        const auto it = copies_.find(static_cast<const Object*>(original));
        return it == copies_.end() ? original : static_cast<T*>(it->second);
    }

    template <class T>
    Ref<T> Map(const Ref<T>& original) const {
        return Ref<T>(Map(original.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace rollover::engine
