/*
 * Teaches the field codec to read and clone shared materials. Read builds a fresh material from
 * JSON and hands it over at the end, while Copy passes on the pointer alone.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Data/FieldCodec.h"
#include "Engine/Render/Material.h"

namespace rollover::engine {

// An authored material: {"name": "Stone", "color": "#8899aa"}, either key optional, or null.
// Every renderer read from the same value gets its own material; clones share the original's.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Describe() {
        return "a material {\"name\": text, \"color\": colour} or null";
    }
    static void Read(const nlohmann::json& value, std::shared_ptr<Material>& out,
                     ReadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_object()) {
            // A value of the wrong type is reported and leaves out as it was.
            context.Expected(Describe(), value);
            return;
        }
        auto material = std::make_shared<Material>();
        for (const auto& [key, item] : value.items()) {
            const ReadScope scope(context, key);
            if (key == "name") {
                FieldCodec<std::string>::Read(item, material->name, context);
            } else if (key == "color") {
                FieldCodec<Rgba>::Read(item, material->color, context);
            } else {
                // An unknown key is reported without stopping, so the remaining keys are still
                // read.
                context.Error("unknown material key \"" + key +
                              "\"; expected \"name\" or \"color\"");
            }
        }
        // Handed over even after a faulty key.
        out = std::move(material);
    }
    static void Copy(std::shared_ptr<Material>& to, const std::shared_ptr<Material>& from,
                     const CloneMap&) {
        // Both fields now point at one material, so a change made through either shows in both.
        to = from;
    }
};

}  // namespace rollover::engine
