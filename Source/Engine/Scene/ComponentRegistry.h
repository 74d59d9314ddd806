#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Callback.h"
#include "Engine/Scene/CloneMap.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

class ReadContext;

// The argument an authored call passes to a method: none, or one bool, int, float or string.
enum class ArgumentKind { None, Bool, Int, Float, String };
using EventArgument = std::variant<std::monostate, bool, int, float, std::string>;

// "no argument", "a bool", "an int", "a float", "a string".
std::string_view DescribeArgumentKind(ArgumentKind kind);
ArgumentKind KindOf(const EventArgument& argument);

// One authored field of a component type: how it is copied when a tree is cloned (references
// into the cloned tree follow the copy), how it is read from a data file, and what a data file
// must give for it (for error messages). Register<T>(...).Field(...) fills all of it; `read`
// may be empty for fields that only clone.
struct FieldInfo {
    std::string name;
    Callback<void(Component& copy, const Component& original, const CloneMap& map)> copy;
    // Reads the authored value into a freshly created component (whose other fields hold the
    // constructor's defaults); problems go to the context, which knows the location.
    Callback<void(Component& component, const nlohmann::json& value, ReadContext& context)> read =
        {};
    // What the file must give: "a number", "an array of 3 numbers [x, y, z]", ...
    std::string expected = {};
};

// A method that authored events may call: no argument or one of ArgumentKind.
struct MethodInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // The argument's alternative matches `argument` (monostate for None).
    Callback<void(Component& component, const EventArgument& argument)> invoke;
};

// What the engine knows of a component type: its name, how to make one with the
// constructor's defaults, its authored fields and the methods authored events may call.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    Callback<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<std::shared_ptr<const MethodInfo>> methods = {};
    // Whether a component is of this type or derived from it; empty: the exact type only.
    Callback<bool(const Component&)> isInstance = {};

    const FieldInfo* FindField(std::string_view fieldName) const;
    std::shared_ptr<const MethodInfo> FindMethod(std::string_view methodName) const;
    bool Matches(const Component& component) const;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    // Adds or replaces the type of this name (registering again is harmless). A C++ type may
    // not be registered under two names.
    ComponentType& Add(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ComponentType, std::less<>> byName_;
    std::map<std::type_index, std::string> nameByType_;
};

// The closest of `candidates` to `word` within a small edit distance, for "did you mean"
// hints; empty when none is close.
std::string ClosestName(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace rollover::engine
