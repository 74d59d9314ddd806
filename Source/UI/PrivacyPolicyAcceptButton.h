#pragma once

#include "UI/ClickableButton.h"

namespace rollover {

// Stores the acceptance of the privacy policy when clicked; where the game goes next is the
// button's authored setup.
class PrivacyPolicyAcceptButton : public ClickableButton {
private:
    void HandleOnClick() override;
};

}  // namespace rollover
