#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Engine/Data/FieldCodec.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace rollover::engine {

namespace detail {

// The class, result and parameters of a member function pointer (any const / noexcept).
template <class F>
struct MemberFunction {
    static constexpr bool kIsMember = false;
};
template <class R, class C, class... P>
struct MemberFunction<R (C::*)(P...)> {
    static constexpr bool kIsMember = true;
    using Class = C;
    using Params = std::tuple<P...>;
};
template <class R, class C, class... P>
struct MemberFunction<R (C::*)(P...) const> : MemberFunction<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MemberFunction<R (C::*)(P...) noexcept> : MemberFunction<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MemberFunction<R (C::*)(P...) const noexcept> : MemberFunction<R (C::*)(P...)> {};

// The stored argument type for a method parameter: bool, int, float or std::string
// (const std::string& and std::string_view take a std::string).
template <class P>
struct MethodArgument {
    using Plain = std::remove_cvref_t<P>;
    using Stored = std::conditional_t<std::is_same_v<Plain, std::string_view>, std::string, Plain>;
    static constexpr bool kSupported =
        std::is_same_v<Stored, bool> || std::is_same_v<Stored, int> ||
        std::is_same_v<Stored, float> || std::is_same_v<Stored, std::string>;
};

}  // namespace detail

// Describes component type T to a registry: its authored fields and the methods authored events
// may call. Start it with Register<T>("Name"):
//
//     Register<Transparency>("Transparency")
//         .Field("baseAlpha", &Transparency::baseAlpha)            // a public member
//         .Field("alpha", &Transparency::alpha, &Transparency::SetAlpha)  // getter and setter
//         .Method("FadeIn", &Transparency::FadeInVoid);             // no argument, or one
//                                                                   // bool/int/float/string
//
// A field's default is whatever T's constructor set: fields absent in a file keep it. Members of
// a base class may be registered directly, or all of a registered base's at once with Base<B>().
// Registering a type again replaces its description.
template <class T>
class ComponentRegistration {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");

public:
    ComponentRegistration(ComponentType& type, ComponentRegistry& registry)
        : type_(&type), registry_(&registry) {}

    ComponentType& type() const { return *type_; }

    // A data member of T (or of a base of T).
    template <class M, class C>
    requires(std::is_base_of_v<C, T> &&
             !std::is_function_v<M>) ComponentRegistration& Field(std::string name, M C::*member) {
        static_assert(HasFieldCodec<M>,
                      "no FieldCodec for this member type: see Engine/Data/FieldCodec.h");
        FieldInfo info{std::move(name),
                       [member](Component& copy, const Component& original, const CloneMap& map) {
                           FieldCodec<M>::Copy(static_cast<T&>(copy).*member,
                                               static_cast<const T&>(original).*member, map);
                       }};
        info.read = [member](Component& component, const nlohmann::json& value,
                             ReadContext& context) {
            FieldCodec<M>::Read(value, static_cast<T&>(component).*member, context);
        };
        info.expected = FieldCodec<M>::Describe();
        return Add(std::move(info));
    }

    // A property: the getter returns the value (from a const T), the setter takes it. The setter
    // runs after every reference of the load is assigned and before the component wakes.
    template <class G, class S>
    requires std::is_invocable_v<G, const T&> ComponentRegistration& Field(std::string name,
                                                                           G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(HasFieldCodec<V>,
                      "no FieldCodec for this property type: see Engine/Data/FieldCodec.h");
        static_assert(std::is_invocable_v<S, T&, V>, "the setter must take the getter's type");
        FieldInfo info{std::move(name), [getter, setter](Component& copy, const Component& original,
                                                         const CloneMap& map) {
                           V value{};
                           FieldCodec<V>::Copy(
                               value, std::invoke(getter, static_cast<const T&>(original)), map);
                           std::invoke(setter, static_cast<T&>(copy), std::move(value));
                       }};
        info.read = [getter, setter](Component& component, const nlohmann::json& value,
                                     ReadContext& context) {
            T& self = static_cast<T&>(component);
            auto staged = std::make_shared<V>(std::invoke(getter, std::as_const(self)));
            FieldCodec<V>::Read(value, *staged, context);
            context.AfterReferences(
                [&self, setter, staged] { std::invoke(setter, self, std::move(*staged)); });
        };
        info.expected = FieldCodec<V>::Describe();
        return Add(std::move(info));
    }

    // A method of T (or of a base of T) for authored events: no parameter or one bool, int,
    // float or string (std::string, const std::string& or std::string_view). The result, if any,
    // is ignored. Overloaded methods need a cast to pick one.
    template <class F>
    ComponentRegistration& Method(std::string name, F method) {
        using Traits = detail::MemberFunction<F>;
        static_assert(Traits::kIsMember, "Method takes a pointer to a member function");
        static_assert(std::is_base_of_v<typename Traits::Class, T>,
                      "the method belongs to another class");
        using Params = typename Traits::Params;
        static_assert(std::tuple_size_v<Params> <= 1,
                      "authored events call methods with no argument or one");
        auto info = std::make_shared<MethodInfo>();
        info->name = std::move(name);
        if constexpr (std::tuple_size_v<Params> == 0) {
            info->argument = ArgumentKind::None;
            info->invoke = [method](Component& component, const EventArgument&) {
                std::invoke(method, static_cast<T&>(component));
            };
        } else {
            using Argument = detail::MethodArgument<std::tuple_element_t<0, Params>>;
            static_assert(Argument::kSupported,
                          "an authored event argument is a bool, an int, a float or a string");
            using Stored = typename Argument::Stored;
            info->argument =
                static_cast<ArgumentKind>(EventArgument(std::in_place_type<Stored>).index());
            info->invoke = [method](Component& component, const EventArgument& argument) {
                std::invoke(method, static_cast<T&>(component), std::get<Stored>(argument));
            };
        }
        if (type_->FindMethod(info->name)) {
            throw std::logic_error(type_->name + ": method \"" + info->name +
                                   "\" registered twice");
        }
        type_->methods.push_back(std::move(info));
        return *this;
    }

    // Takes over every field and method registered for the base class B (registered before).
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>) ComponentRegistration& Base() {
        const ComponentType* base = registry_->Find(typeid(B));
        if (!base) {
            throw std::logic_error(type_->name + ": register its base " +
                                   ReadableTypeName(typeid(B)) + " first");
        }
        const std::vector<FieldInfo> fields = base->fields;
        const auto methods = base->methods;
        for (const FieldInfo& field : fields) {
            Add(field);
        }
        for (const auto& method : methods) {
            if (!type_->FindMethod(method->name)) {
                type_->methods.push_back(method);
            }
        }
        return *this;
    }

private:
    ComponentRegistration& Add(FieldInfo info) {
        if (info.name == "type" || info.name == "enabled") {
            throw std::logic_error(type_->name + ": \"" + info.name +
                                   "\" is a reserved key of components in data files");
        }
        if (type_->FindField(info.name)) {
            throw std::logic_error(type_->name + ": field \"" + info.name + "\" registered twice");
        }
        type_->fields.push_back(std::move(info));
        return *this;
    }

    ComponentType* type_;
    ComponentRegistry* registry_;
};

// Registers (or registers again) component type T under `name`; T is made with its default
// constructor.
template <class T>
ComponentRegistration<T> Register(std::string name,
                                  ComponentRegistry& registry = ComponentRegistry::Global()) {
    static_assert(std::is_default_constructible_v<T>,
                  "registered components are made with their default constructor");
    ComponentType type{std::move(name), typeid(T), [] { return std::make_unique<T>(); }, {}};
    type.isInstance = [](const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    };
    return ComponentRegistration<T>(registry.Add(std::move(type)), registry);
}

}  // namespace rollover::engine
