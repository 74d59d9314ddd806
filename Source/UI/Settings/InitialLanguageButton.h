#pragma once

#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"

namespace rollover {

// A button of the first-start language screen: switches to its locale, stores it and moves on
// to the privacy policy. An unknown locale fails before anything is stored.
class InitialLanguageButton : public engine::Component {
public:
    // Authored: the locale code this button selects.
    std::string locale;
    engine::Ref<engine::Button> button;

protected:
    void Start() override;

private:
    void HandleOnClick();

    engine::Subscription click_;
};

}  // namespace rollover
