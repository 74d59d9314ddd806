/*
 * Builds, copies and runs lists of calls to registered component methods. A call enters the list
 * from code through AddCall, which throws on a bad one, or from JSON through ReadAuthoredEvent,
 * which reports problems to the context and goes on with the next entry. Both look the method up
 * in the registry and let FitArgument settle its argument, so InvokeCalls needs no lookup by name
 * when the event is raised. Targets read from JSON are filled in by a callback handed to the
 * context, and CopyFrom redirects them for clones.
 */
#include "Engine/Data/AuthoredEvent.h"

#include <limits>
#include <stdexcept>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {
namespace {

using json = nlohmann::json;

std::string MethodList(const ComponentType& type) {
    std::string list;
    for (const auto& method : type.methods) {
        list += (list.empty() ? "" : ", ") + method->name;
    }
    return list.empty() ? "none is registered" : "registered: " + list;
}

}  // namespace

// The result is the reason for a refusal, written to follow "Type." in the caller's message. Both
// outputs matter on success: `argument` may have been converted in place, and
// `passesEventArgument` tells the caller to store that flag with the call.
std::string AuthoredEventBase::FitArgument(const MethodInfo& method, EventArgument& argument,
                                           ArgumentKind eventArgument, bool& passesEventArgument) {
    passesEventArgument = false;
    const ArgumentKind given = KindOf(argument);
    if (method.argument == ArgumentKind::None) {
        return given == ArgumentKind::None
                   ? std::string()
                   : method.name + " takes no argument, but the call gives " +
                         std::string(DescribeArgumentKind(given));
    }
    if (given == ArgumentKind::None) {
        // Kinds must be equal here, with no int to float conversion: an int event cannot feed a
        // float method, although an authored 3 can.
        if (method.argument == eventArgument) {
            passesEventArgument = true;
            return {};
        }
        return method.name + " takes " + std::string(DescribeArgumentKind(method.argument)) +
               ": give the call an \"argument\"";
    }
    // The stored alternative has to match the method's kind by the time it is invoked, so 3
    // becomes 3.0f here. The reverse is refused: 2.5, or even 2.0, does not fit an int method.
    // Large ints round to the nearest float, as 16777217 does to 16777216.
    if (given == ArgumentKind::Int && method.argument == ArgumentKind::Float) {
        argument = static_cast<float>(std::get<int>(argument));
        return {};
    }
    if (given != method.argument) {
        return method.name + " takes " + std::string(DescribeArgumentKind(method.argument)) +
               ", but the call gives " + std::string(DescribeArgumentKind(given));
    }
    return {};
}

void AuthoredEventBase::AddCall(Component& target, std::string_view method, EventArgument argument,
                                const ComponentRegistry& registry) {
    // Looks up the dynamic type of the target, so a derived component needs its own registration
    // even when its base has one.
    const ComponentType* type = registry.Find(typeid(target));
    if (!type) {
        throw std::invalid_argument("authored call to the unregistered component " +
                                    ReadableTypeName(typeid(target)));
    }
    auto resolved = type->FindMethod(method);
    if (!resolved) {
        throw std::invalid_argument(type->name + " has no method \"" + std::string(method) +
                                    "\" for events (" + MethodList(*type) + ")");
    }
    bool passes = false;
    if (std::string why = FitArgument(*resolved, argument, eventArgument_, passes); !why.empty()) {
        throw std::invalid_argument(type->name + "." + why);
    }
    // Reached only after each check has passed, so a throw above leaves the list as it was.
    calls_.push_back(AuthoredCall{Ref<Component>(target), type->name, std::string(method),
                                  std::move(argument), passes, std::move(resolved)});
}

// The resolved methods are shared with the original rather than looked up again. The event's own
// argument kind is not copied.
void AuthoredEventBase::CopyFrom(const AuthoredEventBase& original, const CloneMap& map) {
    calls_ = original.calls_;
    for (AuthoredCall& call : calls_) {
        // A target that is already gone maps to null, and the copied call then fails when invoked,
        // as the original's would.
        call.target = map.Map(call.target);
    }
}

// The size is read again on each pass, so calls appended by a running call still run in this
// raise, and clearing the list ends it.
void AuthoredEventBase::InvokeCalls(const EventArgument& eventArgument) const {
    // By index and by value: a call may change this event's list.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Ref<Component> target = calls_[i].target;
        // Holding the shared pointer keeps the method alive during the call even if its type is
        // registered again meanwhile.
        const std::shared_ptr<const MethodInfo> method = calls_[i].resolved;
        const EventArgument argument =
            calls_[i].passesEventArgument ? eventArgument : calls_[i].argument;
        RunGuarded(
            [&] {
                // Failures are thrown inside the guarded part, so a dead target or an unresolved
                // call is treated like an exception from the method itself.
                Component* component = target.Get();
                if (!component) {
                    throw std::runtime_error("its target was destroyed");
                }
                if (!method) {
                    throw std::runtime_error("it is not resolved");
                }
                method->invoke(*component, argument);
            },
            [&] {
                // Fetched again instead of reused, because the call may have destroyed its target
                // before failing; "?" then stands for the type.
                Component* component = target.Get();
                std::string text = "authored call " +
                                   (component ? ReadableTypeName(typeid(*component)) : "?") + "." +
                                   (method ? method->name : "?");
                if (component) {
                    text += " on \"" + component->gameObject().name() + "\"";
                }
                return text;
            });
    }
}

// {"target": reference (default: the object holding the event), "component": "Type",
//  "method": "Name", "argument": bool, number or string (optional)}
void ReadAuthoredEvent(const json& value, AuthoredEventBase& event, ReadContext& context) {
    // Clearing first means that null, or a value of the wrong shape, leaves an empty event and no
    // earlier calls.
    event.calls_.clear();
    if (value.is_null()) {
        return;
    }
    const char* shape =
        "a list of calls [{\"target\": ..., \"component\": ..., \"method\": ..., \"argument\": "
        "...}]";
    if (!value.is_array()) {
        context.Expected(shape, value);
        return;
    }
    const ComponentRegistry& registry = context.registry();
    // All slots exist before the first entry is read, so index i in the file is index i in the
    // list. An entry that fails keeps its partly filled slot, which InvokeCalls reports as failed
    // if it has no resolved method.
    event.calls_.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadScope element(context, std::to_string(i));
        const json& entry = value[i];
        if (!entry.is_object()) {
            context.Expected(
                "a call {\"target\": ..., \"component\": ..., \"method\": ..., \"argument\": ...}",
                entry);
            continue;
        }
        // An unknown key is reported without skipping the entry, so its other problems come out in
        // the same load.
        for (const auto& [key, member] : entry.items()) {
            if (key != "target" && key != "component" && key != "method" && key != "argument") {
                ReadScope at(context, key);
                context.Error("unknown key \"" + key +
                              "\" in a call; expected target, component, method or argument");
            }
        }
        AuthoredCall& call = event.calls_[i];
        const auto componentIt = entry.find("component");
        const auto methodIt = entry.find("method");
        if (componentIt == entry.end() || methodIt == entry.end()) {
            context.Error("a call needs a \"component\" and a \"method\"");
            continue;
        }
        const ComponentType* type = nullptr;
        {
            ReadScope at(context, "component");
            if (!componentIt->is_string()) {
                context.Expected("a component type name", *componentIt);
                continue;
            }
            call.component = componentIt->get<std::string>();
            // Fetched by the authored name; the method and argument checks below need the type, so
            // an unknown one ends the entry here.
            type = registry.Find(call.component);
            if (!type) {
                std::string hint = ClosestName(call.component, registry.Names());
                context.Error("unknown component type \"" + call.component + "\"" +
                              (hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
                continue;
            }
        }
        {
            ReadScope at(context, "method");
            if (!methodIt->is_string()) {
                context.Expected("a method name", *methodIt);
                continue;
            }
            call.method = methodIt->get<std::string>();
            call.resolved = type->FindMethod(call.method);
            if (!call.resolved) {
                context.Error(type->name + " has no method \"" + call.method + "\" for events (" +
                              MethodList(*type) + ")");
                continue;
            }
        }
        if (const auto argumentIt = entry.find("argument"); argumentIt != entry.end()) {
            ReadScope at(context, "argument");
            const json& given = *argumentIt;
            if (given.is_boolean()) {
                call.argument = given.get<bool>();
            } else if (given.is_number_integer()) {
                // The JSON library stores non-negative integers from a file as unsigned, so each
                // signedness is compared in its own 64-bit type. 3000000000 is above 2147483647
                // and is refused instead of wrapping to a negative int.
                const bool fits =
                    given.is_number_unsigned()
                        ? given.get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : given.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              given.get<std::int64_t>() <= std::numeric_limits<int>::max();
                if (!fits) {
                    context.Expected("an argument within the range of a 32-bit int", given);
                    continue;
                }
                call.argument = static_cast<int>(given.get<std::int64_t>());
            } else if (given.is_number_float()) {
                call.argument = static_cast<float>(given.get<double>());
            } else if (given.is_string()) {
                call.argument = given.get<std::string>();
            } else {
                context.Expected("an argument: a bool, a number or a string", given);
                continue;
            }
            bool passes = false;
            // `passes` stays false on this path, because an argument was given, so it is not
            // stored.
            if (std::string why = AuthoredEventBase::FitArgument(*call.resolved, call.argument,
                                                                 event.eventArgument_, passes);
                !why.empty()) {
                context.Error(type->name + "." + why);
                continue;
            }
        } else {
            bool passes = false;
            if (std::string why = AuthoredEventBase::FitArgument(*call.resolved, call.argument,
                                                                 event.eventArgument_, passes);
                !why.empty()) {
                // With no "argument" in the file to point at, the problem is placed at the method
                // that requires one.
                ReadScope at(context, "method");
                context.Error(type->name + "." + why);
                continue;
            }
            call.passesEventArgument = passes;
        }
        // The matcher holds its own copies of the type's test and index, so it does not depend on
        // the registry entry staying unchanged.
        ReferenceTarget target{
            type->name,
            [isInstance = type->isInstance, exact = type->type](Component& c) -> Object* {
                // With an isInstance test, components of derived types match too; without one,
                // only the exact type does.
                const bool match = isInstance ? isInstance(c) : std::type_index(typeid(c)) == exact;
                return match ? &c : nullptr;
            }};
        // Captures the event and an index, not a pointer to the call, so growth of the list cannot
        // leave it dangling. The event itself must still be at the same address when this runs.
        auto assign = [&event, i](Object* object) {
            // The downcast is valid because the matcher above returns nothing but a Component or
            // null.
            event.calls_[i].target = Ref<Component>(static_cast<Component*>(object));
        };
        if (const auto targetIt = entry.find("target"); targetIt != entry.end()) {
            ReadScope at(context, "target");
            context.Reference(&*targetIt, std::move(target), std::move(assign));
        } else {
            // A missing "target" is passed as a null pointer, which keeps it distinct from a
            // "target" that is present and holds JSON null.
            context.Reference(nullptr, std::move(target), std::move(assign));
        }
    }
}

}  // namespace rollover::engine
