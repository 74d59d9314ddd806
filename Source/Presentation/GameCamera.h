#pragma once

#include <string_view>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"

namespace rollover {

// The orbit camera that looks at the cube. Others read its transform: its world position gives
// each field's distance to the camera.
class GameCamera : public engine::Component, public engine::Service<GameCamera> {
public:
    static constexpr std::string_view kServiceName = "Game Camera";
};

}  // namespace rollover
