/*
 * Keeps component descriptions by name, with a second index from C++ type to name, so that a
 * lookup by type goes through the name to the single stored description. Add fills both indexes
 * together. The rest answers questions about a description's fields, methods and instances, and
 * suggests a near name for a mistyped one.
 */
#include "Engine/Scene/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace rollover::engine {

std::string_view DescribeArgumentKind(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Bool:
            return "a bool";
        case ArgumentKind::Int:
            return "an int";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::String:
            return "a string";
    }
    return "an argument";
}

ArgumentKind KindOf(const EventArgument& argument) {
    // The cast holds only while the enumerators of ArgumentKind stand in the same order as the
    // alternatives of EventArgument; change both together.
    return static_cast<ArgumentKind>(argument.index());
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

std::shared_ptr<const MethodInfo> ComponentType::FindMethod(std::string_view methodName) const {
    for (const auto& method : methods) {
        if (method->name == methodName) {
            return method;
        }
    }
    return nullptr;
}

bool ComponentType::Matches(const Component& component) const {
    // Without an isInstance test only the exact dynamic type matches, so an object of a derived
    // class does not.
    return isInstance ? isInstance(component) : std::type_index(typeid(component)) == type;
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
    // A type keeps one name for good, whereas adding it again under that name replaces the stored
    // description. The check comes before either index is written, so a throw leaves both
    // unchanged.
    if (const auto it = nameByType_.find(type.type);
        it != nameByType_.end() && it->second != type.name) {
        throw std::logic_error("component type registered under two names: " + it->second +
                               " and " + type.name);
    }
    nameByType_[type.type] = type.name;
    // The name is read as the key before the move below empties `type`.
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

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(byName_.size());
    for (const auto& [name, type] : byName_) {
        names.push_back(name);
    }
    return names;
}

std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates) {
    // Case-insensitive Levenshtein distance; a hint only when at most a third of the word differs.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto distance = [&](std::string_view a, std::string_view b) {
        // One row of the edit table is enough: row[j] holds the distance from the part of `a` read
        // so far to the first j characters of `b`, starting with j insertions for an empty `a`.
        std::vector<std::size_t> row(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j) {
            row[j] = j;
        }
        for (std::size_t i = 1; i <= a.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j) {
                // Saved before it is overwritten, since the next column needs it as its diagonal.
                const std::size_t above = row[j];
                const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
                row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + change});
                diagonal = above;
            }
        }
        return row[b.size()];
    };
    // Short words still get one edit: "Buton" has a limit of 1, which "Button" meets, while a
    // nine-letter word may differ by 3.
    const std::size_t limit = std::max<std::size_t>(1, word.size() / 3);
    std::string best;
    std::size_t bestDistance = limit + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t d = distance(word, candidate);
        // Strictly less, so the earliest of equally near candidates wins. Starting one above the
        // limit leaves the result empty when nothing is near enough.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

}  // namespace rollover::engine
