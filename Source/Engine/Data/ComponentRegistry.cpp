/*
 * Keeps component types by name, with a second map from C++ type to name, so a lookup by type goes
 * through the name.
 */
#include "Engine/Data/ComponentRegistry.h"

#include <stdexcept>

namespace rollover::engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
    // Checked before either map changes, so a throw leaves the registry as it was.
    if (const auto it = nameByType_.find(type.type);
        it != nameByType_.end() && it->second != type.name) {
        throw std::logic_error("component type registered under two names: " + it->second +
                               " and " + type.name);
    }
    nameByType_[type.type] = type.name;
    // Adding the same name again overwrites the entry in place, and earlier pointers to it stay
    // valid.
    auto& stored = byName_[type.name];
    stored = std::move(type);
    return stored;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const auto it = nameByType_.find(type);
    return it == nameByType_.end() ? nullptr : Find(it->second);
}

}  // namespace rollover::engine
