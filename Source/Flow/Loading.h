#pragma once

#include <string_view>

#include "Engine/Scene/Component.h"

namespace rollover {

// The loading scene's hand-over: asks for the main scene as soon as it starts; the platform
// replaces the loading scene with it once it is loaded.
class Loading : public engine::Component {
public:
    static constexpr std::string_view kMainSceneName = "Main";

protected:
    void Start() override;
};

}  // namespace rollover
