#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// A control for the phone's motor: there only where the device has one.
class ShownWhereVibrates : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace rollover
