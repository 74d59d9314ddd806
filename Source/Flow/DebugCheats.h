#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// Developer keys: E unlocks every cube up to 8-5, W wins the active cube. Placed only in
// scenes made for development.
class DebugCheats : public engine::Component {
protected:
    void Update(float deltaTime) override;
};

}  // namespace rollover
