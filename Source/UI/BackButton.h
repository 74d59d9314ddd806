#pragma once

#include "UI/ClickableButton.h"

namespace rollover {

// The Back of a screen shown in more than one state: a click goes where the current state
// returns to (ReturnStateOf), so the one settings screen leads back to the menu or to play.
class BackButton : public ClickableButton {
private:
    void HandleOnClick() override;
};

}  // namespace rollover
