#pragma once

#include "UI/ClickableButton.h"

namespace rollover {

// The menu's play button: leaves the menu for the first cube's intro while it is still to be
// shown, else for the active cube's help video when it has one, else for play.
class PlayButton : public ClickableButton {
private:
    void HandleOnClick() override;
};

}  // namespace rollover
