#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"

namespace rollover {

// A component that gives the button on its own object what a click does: when it starts it
// finds the button and listens to its clicks until it is destroyed.
class ClickableButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

protected:
    void Start() override;
    virtual void HandleOnClick() = 0;

private:
    engine::Subscription click_;
};

}  // namespace rollover
