#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Scene/CloneMap.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace rollover::engine {

class ReadContext;

// One call of an authored event: a method registered for the target component's type, with the
// authored argument, or with the argument the event is raised with (`passesEventArgument`).
struct AuthoredCall {
    Ref<Component> target;
    std::string component;  // the registered type name the call was authored with
    std::string method;
    EventArgument argument;  // the authored argument; monostate when there is none
    bool passesEventArgument = false;
    std::shared_ptr<const MethodInfo> resolved;
};

// The calls of an authored event (a button's click, a binder's onChange), as the level designer
// wrote them: a list of (target object, component type, method, optional argument), resolved
// when the data file is loaded. Invoking runs them in order, each inside the exception boundary.
// Cloning moves targets inside the cloned tree to their copies and keeps the others.
class AuthoredEventBase {
public:
    const std::vector<AuthoredCall>& calls() const { return calls_; }
    std::size_t size() const { return calls_.size(); }
    bool empty() const { return calls_.empty(); }
    void Clear() { calls_.clear(); }

    // What the event is raised with (ArgumentKind::None for AuthoredEvent<>).
    ArgumentKind eventArgument() const { return eventArgument_; }

    // Adds a call from code: `method` must be registered for target's type. Without an argument,
    // a method that takes the event's own argument type receives it when the event is raised.
    // Throws std::invalid_argument when the type or method is unknown or the argument does not
    // fit.
    void AddCall(Component& target, std::string_view method, EventArgument argument = {},
                 const ComponentRegistry& registry = ComponentRegistry::Global());

    // These calls become original's, with targets inside the cloned tree moved to the copies.
    void CopyFrom(const AuthoredEventBase& original, const CloneMap& map);

    // Checks `argument` against the method and the event's argument type; converts an int to a
    // float for a float method. Returns why not, or an empty string.
    static std::string FitArgument(const MethodInfo& method, EventArgument& argument,
                                   ArgumentKind eventArgument, bool& passesEventArgument);

protected:
    explicit AuthoredEventBase(ArgumentKind eventArgument) : eventArgument_(eventArgument) {}
    AuthoredEventBase(const AuthoredEventBase&) = default;
    AuthoredEventBase& operator=(const AuthoredEventBase&) = default;
    ~AuthoredEventBase() = default;

    void InvokeCalls(const EventArgument& eventArgument) const;

private:
    friend void ReadAuthoredEvent(const nlohmann::json& value, AuthoredEventBase& event,
                                  ReadContext& context);

    ArgumentKind eventArgument_;
    std::vector<AuthoredCall> calls_;
};

template <class... A>
class AuthoredEvent;

// An authored event raised without an argument.
template <>
class AuthoredEvent<> : public AuthoredEventBase {
public:
    AuthoredEvent() : AuthoredEventBase(ArgumentKind::None) {}
    void Invoke() const { InvokeCalls(EventArgument{}); }
};

// An authored event raised with a bool, int, float or string (a slider's value): each call
// either has its own authored argument or receives this one.
template <class A>
class AuthoredEvent<A> : public AuthoredEventBase {
    static_assert(std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>,
                  "an authored event argument is a bool, an int, a float or a std::string");

public:
    AuthoredEvent() : AuthoredEventBase(static_cast<ArgumentKind>(EventArgument(A{}).index())) {}
    void Invoke(A value) const {
        InvokeCalls(EventArgument(std::in_place_type<A>, std::move(value)));
    }
};

}  // namespace rollover::engine
