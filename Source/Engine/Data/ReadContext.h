#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Data/ContentPath.h"

namespace rollover::engine {

class Component;
class ComponentRegistry;

// What a reference field points at: the object itself, or one of its components.
struct ReferenceTarget {
    std::string typeName;  // "GameObject" or the component type's name, for messages
    // Returns the component if it is the wanted kind (the first that matches is taken); empty
    // for references to the object itself.
    std::function<Object*(Component&)> pick;
};

// What a field codec sees while it reads one authored value. The loader implements it: it knows
// the file, the value's line and column and the field's name, and resolves references once the
// whole file is known.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    virtual const ComponentRegistry& registry() const = 0;

    // Reports a problem with the value being read; the loader prefixes the field's name and
    // places it at the value's line and column.
    virtual void Error(std::string message) = 0;

    // Moves the location into a member or element of the current value, and back.
    virtual void Enter(std::string token) = 0;
    virtual void Leave() = 0;

    // A reference: `value` is the authored reference (a path within the same file such as
    // "Canvas/Undo Button", "#id" for an object with that "id", or {"template": "path"} for the
    // root of a template file); null means the object that holds the field. Resolved once every
    // object of the load is known; `assign` then receives the object, or the component that
    // target.pick chose on it. Problems are reported at the value.
    virtual void Reference(const nlohmann::json* value, ReferenceTarget target,
                           std::function<void(Object*)> assign) = 0;

    // A content file named by a path relative to the content root; nullopt after reporting why
    // it is not acceptable.
    virtual std::optional<ContentPath> Content(std::string_view path) = 0;

    // Runs after every reference of the load is assigned and before any component wakes
    // (property setters run here, so that they see their references).
    virtual void AfterReferences(std::function<void()> step) = 0;

    // Reports "expected WHAT, got VALUE".
    void Expected(std::string_view what, const nlohmann::json& got);
};

// Enter on construction, Leave on destruction.
class ReadScope {
public:
    ReadScope(ReadContext& context, std::string token) : context_(context) {
        context_.Enter(std::move(token));
    }
    ~ReadScope() { context_.Leave(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    ReadContext& context_;
};

// A short description of a JSON value for messages: the string "x", the number 1.5, true,
// null, an array of 2 values, an object.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace rollover::engine
