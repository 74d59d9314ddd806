#pragma once

#include <string>
#include <utility>

#include "Engine/Math/Rgba.h"

namespace rollover::engine {

// Surface settings of a mesh. Authored materials are shared between renderers through
// std::shared_ptr<Material>; a renderer that changes its colour works on its own copy.
struct Material {
    std::string name;
    Rgba color = Rgba::White();  // the main colour
};

}  // namespace rollover::engine
