#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Data/CloneMap.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// One authored field of a component type: how it is copied when a tree is cloned.
struct FieldInfo {
    std::string name;
    std::function<void(Component& copy, const Component& original, const CloneMap& map)> copy;
};

// What the engine knows of a component type: its name, how to make one with the
// constructor's defaults, and its authored fields.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    ComponentType& Add(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;

private:
    std::map<std::string, ComponentType, std::less<>> byName_;
    std::map<std::type_index, std::string> nameByType_;
};

}  // namespace rollover::engine
