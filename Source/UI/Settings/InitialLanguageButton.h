#pragma once

#include <string>

#include "UI/ClickableButton.h"

namespace rollover {

// A button of the first-start language screen: switches to its locale, stores it and moves on
// to the privacy policy. An unknown locale fails before anything is stored.
class InitialLanguageButton : public ClickableButton {
public:
    // Authored: the locale code this button selects.
    std::string locale;

private:
    void HandleOnClick() override;
};

}  // namespace rollover
