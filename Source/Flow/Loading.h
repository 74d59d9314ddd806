#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// The loading scene's hand-over: asks for the main scene as soon as it starts; the platform
// replaces the loading scene with it once it is loaded.
class Loading : public engine::Component {
protected:
    void Start() override;
};

}  // namespace rollover
