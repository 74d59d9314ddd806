#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"

namespace rollover {

// Stores the acceptance of the privacy policy when clicked; where the game goes next is the
// button's authored setup.
class PrivacyPolicyAcceptButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

protected:
    void Start() override;

private:
    void HandleOnClick();

    engine::Subscription click_;
};

}  // namespace rollover
