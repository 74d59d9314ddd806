#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Math/Rgba.h"

namespace rollover::engine {

// Surface settings of a mesh. Authored materials are shared between renderers through
// std::shared_ptr<Material>; a renderer that changes its colour works on its own copy.
struct Material {
    std::string name;
    Rgba color = Rgba::White();  // the main colour
    // Further colours by the shader's property name; the sky's shader reads "_Color1" (lower)
    // and "_Color2" (upper). A property never set is absent.
    std::map<std::string, Rgba, std::less<>> colors = {};

    void SetColor(std::string_view property, const Rgba& value) {
        if (const auto found = colors.find(property); found != colors.end()) {
            found->second = value;
        } else {
            colors.emplace(std::string(property), value);
        }
    }
    std::optional<Rgba> GetColor(std::string_view property) const {
        if (const auto found = colors.find(property); found != colors.end()) {
            return found->second;
        }
        return std::nullopt;
    }
};

}  // namespace rollover::engine
