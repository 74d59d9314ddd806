#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Data/AuthoredEvent.h"
#include "Engine/Data/ContentPath.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Scene/CloneMap.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

// How one C++ type of authored field is described, read from JSON and copied on cloning.
// A specialisation provides:
//   static std::string Describe();   // what the file must give, for messages: "a number"
//   static void Read(const nlohmann::json& value, T& out, ReadContext& context);
//       // on a wrong value: report through context (usually context.Expected) and leave out
//   static void Copy(T& to, const T& from, const CloneMap& map);
//       // references into the cloned tree follow the copy (map.Map), everything else is copied
// Provided: bool, int, float, double, std::string, enums with names (below), Float2, Float3,
// Int3, Rotation (Euler degrees [x, y, z]), Rgba ("#rrggbb", "#rrggbbaa" or [r, g, b, a]),
// Ref<GameObject>, Ref<C> for a component type C, ContentPath, AuthoredEvent<...>, and
// std::vector of any of these.
template <class T>
struct FieldCodec {
    static constexpr bool kMissing = true;
};

template <class T>
concept HasFieldCodec = requires {
    { FieldCodec<T>::Describe() } -> std::convertible_to<std::string>;
};

namespace detail {

// The integer value of a JSON integer, if it is one that fits in int64.
inline std::optional<std::int64_t> JsonInteger(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// A JSON number that fits in a float (integers too).
inline std::optional<float> JsonFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double d = value.get<double>();
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

// Fills `out` with exactly N floats from a JSON array; false if it is not one.
template <std::size_t N>
bool JsonFloats(const nlohmann::json& value, float (&out)[N]) {
    if (!value.is_array() || value.size() != N) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const auto f = JsonFloat(value[i]);
        if (!f) {
            return false;
        }
        out[i] = *f;
    }
    return true;
}

template <class T>
struct CopyAssign {
    static void Copy(T& to, const T& from, const CloneMap&) { to = from; }
};

}  // namespace detail

template <>
struct FieldCodec<bool> : detail::CopyAssign<bool> {
    static std::string Describe() { return "true or false"; }
    static void Read(const nlohmann::json& value, bool& out, ReadContext& context) {
        if (value.is_boolean()) {
            out = value.get<bool>();
        } else {
            context.Expected(Describe(), value);
        }
    }
};

template <>
struct FieldCodec<int> : detail::CopyAssign<int> {
    static std::string Describe() { return "an integer"; }
    static void Read(const nlohmann::json& value, int& out, ReadContext& context) {
        const auto i = detail::JsonInteger(value);
        if (i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(*i);
        } else if (i || value.is_number_unsigned()) {
            context.Expected("an integer within the range of a 32-bit int", value);
        } else {
            context.Expected(Describe(), value);
        }
    }
};

template <>
struct FieldCodec<float> : detail::CopyAssign<float> {
    static std::string Describe() { return "a number"; }
    static void Read(const nlohmann::json& value, float& out, ReadContext& context) {
        if (const auto f = detail::JsonFloat(value)) {
            out = *f;
        } else {
            context.Expected(
                value.is_number() ? "a number within the range of a float" : Describe(), value);
        }
    }
};

template <>
struct FieldCodec<double> : detail::CopyAssign<double> {
    static std::string Describe() { return "a number"; }
    static void Read(const nlohmann::json& value, double& out, ReadContext& context) {
        if (value.is_number()) {
            out = value.get<double>();
        } else {
            context.Expected(Describe(), value);
        }
    }
};

template <>
struct FieldCodec<std::string> : detail::CopyAssign<std::string> {
    static std::string Describe() { return "a string"; }
    static void Read(const nlohmann::json& value, std::string& out, ReadContext& context) {
        if (value.is_string()) {
            out = value.get<std::string>();
        } else {
            context.Expected(Describe(), value);
        }
    }
};

// ---- Enumerations ----------------------------------------------------------------------------
//
// An enum field is read from the name of a value ("PLAYING") or from a value's number. Give the
// names once, next to the enum, in the enum's namespace (they are found by argument-dependent
// lookup; for an enum nested in a class, write it after the class):
//
//     enum class GameState : std::int32_t { LOADING, PLAYING, PAUSED };
//     ROLLOVER_ENUM_NAMES(GameState, LOADING, PLAYING, PAUSED)
//
// The macro lists the enumerators by their plain names (it brings them into scope with
// `using enum`). Equivalently, define by hand a function
//     const std::vector<engine::EnumName<GameState>>& RolloverEnumNames(GameState);
// or any function of that name returning a range of EnumName<GameState>.

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

namespace detail {

template <class E>
std::vector<EnumName<E>> SplitEnumNames(std::string_view names, std::initializer_list<E> values) {
    std::vector<EnumName<E>> result;
    auto value = values.begin();
    while (!names.empty() && value != values.end()) {
        const auto comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n')) {
            name.remove_prefix(1);
        }
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) {
            name.remove_suffix(1);
        }
        result.push_back(EnumName<E>{name, *value++});
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return result;
}

}  // namespace detail

#define ROLLOVER_ENUM_NAMES(Enum, ...)                                                            \
    inline const std::vector<::rollover::engine::EnumName<Enum>>& RolloverEnumNames(Enum) {       \
        static const auto names = [] {                                                            \
            using enum Enum;                                                                      \
            return ::rollover::engine::detail::SplitEnumNames<Enum>(#__VA_ARGS__, {__VA_ARGS__}); \
        }();                                                                                      \
        return names;                                                                             \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    {RolloverEnumNames(e)};
};

template <NamedEnum E>
struct FieldCodec<E> : detail::CopyAssign<E> {
    static std::string Describe() {
        std::string text = "one of ";
        bool first = true;
        for (const auto& entry : RolloverEnumNames(E{})) {
            text += (first ? "\"" : ", \"") + std::string(entry.name) + "\"";
            first = false;
        }
        return text + " (or its number)";
    }
    static void Read(const nlohmann::json& value, E& out, ReadContext& context) {
        const auto integer = detail::JsonInteger(value);
        for (const auto& entry : RolloverEnumNames(E{})) {
            if ((value.is_string() && value.get_ref<const std::string&>() == entry.name) ||
                (integer && *integer == static_cast<std::int64_t>(entry.value))) {
                out = entry.value;
                return;
            }
        }
        context.Expected(Describe(), value);
    }
};

// ---- Math ------------------------------------------------------------------------------------

template <>
struct FieldCodec<Float2> : detail::CopyAssign<Float2> {
    static std::string Describe() { return "an array of 2 numbers [x, y]"; }
    static void Read(const nlohmann::json& value, Float2& out, ReadContext& context) {
        float v[2];
        if (detail::JsonFloats(value, v)) {
            out = {v[0], v[1]};
        } else {
            context.Expected(Describe(), value);
        }
    }
};

template <>
struct FieldCodec<Float3> : detail::CopyAssign<Float3> {
    static std::string Describe() { return "an array of 3 numbers [x, y, z]"; }
    static void Read(const nlohmann::json& value, Float3& out, ReadContext& context) {
        float v[3];
        if (detail::JsonFloats(value, v)) {
            out = {v[0], v[1], v[2]};
        } else {
            context.Expected(Describe(), value);
        }
    }
};

template <>
struct FieldCodec<Int3> : detail::CopyAssign<Int3> {
    static std::string Describe() { return "an array of 3 integers [x, y, z]"; }
    static void Read(const nlohmann::json& value, Int3& out, ReadContext& context) {
        int v[3];
        bool ok = value.is_array() && value.size() == 3;
        for (std::size_t i = 0; ok && i < 3; ++i) {
            const auto n = detail::JsonInteger(value[i]);
            ok =
                n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max();
            v[i] = ok ? static_cast<int>(*n) : 0;
        }
        if (ok) {
            out = {v[0], v[1], v[2]};
        } else {
            context.Expected(Describe(), value);
        }
    }
};

template <>
struct FieldCodec<Rotation> : detail::CopyAssign<Rotation> {
    static std::string Describe() { return "Euler angles in degrees [x, y, z]"; }
    static void Read(const nlohmann::json& value, Rotation& out, ReadContext& context) {
        float v[3];
        if (detail::JsonFloats(value, v)) {
            out = Rotation::Euler(v[0], v[1], v[2]);
        } else {
            context.Expected(Describe(), value);
        }
    }
};

template <>
struct FieldCodec<Rgba> : detail::CopyAssign<Rgba> {
    static std::string Describe() {
        return "a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] with channels in 0..1";
    }
    static void Read(const nlohmann::json& value, Rgba& out, ReadContext& context) {
        if (value.is_string()) {
            if (const auto parsed = ParseHexColor(value.get_ref<const std::string&>())) {
                out = *parsed;
                return;
            }
        } else {
            float v[4];
            if (detail::JsonFloats(value, v)) {
                out = {v[0], v[1], v[2], v[3]};
                return;
            }
        }
        context.Expected(Describe(), value);
    }
};

// ---- References ------------------------------------------------------------------------------

template <class T>
ReferenceTarget MakeReferenceTarget(const ComponentRegistry& registry) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return {"GameObject", {}};
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "Ref fields point at a GameObject or a component");
        const ComponentType* type = registry.Find(typeid(T));
        return {type ? type->name : ReadableTypeName(typeid(T)),
                [](Component& component) -> Object* { return dynamic_cast<T*>(&component); }};
    }
}

// An object of the same file by path ("Canvas/Undo Button") or id ("#undo"), the root of a
// template file ({"template": "Templates/Option.json"}), or null. For Ref<C>, the first
// component of type C on that object.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Describe() {
        return "a reference: an object's path, \"#id\", {\"template\": \"path\"} or null";
    }
    static void Read(const nlohmann::json& value, Ref<T>& out, ReadContext& context) {
        out = Ref<T>();
        if (value.is_null()) {
            return;
        }
        context.Reference(&value, MakeReferenceTarget<T>(context.registry()),
                          [&out](Object* target) { out = Ref<T>(static_cast<T*>(target)); });
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) { to = map.Map(from); }
};

// ---- Content and events ----------------------------------------------------------------------

template <>
struct FieldCodec<ContentPath> : detail::CopyAssign<ContentPath> {
    static std::string Describe() { return "a path relative to the content root, or null"; }
    static void Read(const nlohmann::json& value, ContentPath& out, ReadContext& context) {
        if (value.is_null()) {
            out = ContentPath{};
        } else if (!value.is_string()) {
            context.Expected(Describe(), value);
        } else if (auto path = context.Content(value.get_ref<const std::string&>())) {
            out = std::move(*path);
        }
    }
};

void ReadAuthoredEvent(const nlohmann::json& value, AuthoredEventBase& event, ReadContext& context);

template <class... A>
struct FieldCodec<AuthoredEvent<A...>> {
    static std::string Describe() {
        return "a list of calls [{\"target\": ..., \"component\": ..., \"method\": ..., "
               "\"argument\": ...}]";
    }
    static void Read(const nlohmann::json& value, AuthoredEvent<A...>& out, ReadContext& context) {
        ReadAuthoredEvent(value, out, context);
    }
    static void Copy(AuthoredEvent<A...>& to, const AuthoredEvent<A...>& from,
                     const CloneMap& map) {
        to.CopyFrom(from, map);
    }
};

// ---- Lists -----------------------------------------------------------------------------------

// A JSON array; the authored list replaces the constructor's.
template <HasFieldCodec T, class Allocator>
struct FieldCodec<std::vector<T, Allocator>> {
    static std::string Describe() { return "an array of " + FieldCodec<T>::Describe(); }
    static void Read(const nlohmann::json& value, std::vector<T, Allocator>& out,
                     ReadContext& context) {
        if (!value.is_array()) {
            context.Expected(Describe(), value);
            return;
        }
        out.assign(value.size(), T{});
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadScope element(context, std::to_string(i));
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(value[i], b, context);
                out[i] = b;
            } else {
                FieldCodec<T>::Read(value[i], out[i], context);
            }
        }
    }
    static void Copy(std::vector<T, Allocator>& to, const std::vector<T, Allocator>& from,
                     const CloneMap& map) {
        to.assign(from.size(), T{});
        for (std::size_t i = 0; i < from.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                to[i] = static_cast<bool>(from[i]);
            } else {
                FieldCodec<T>::Copy(to[i], from[i], map);
            }
        }
    }
};

}  // namespace rollover::engine
