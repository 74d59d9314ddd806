#pragma once

#include "UI/MoveAwareButton.h"

namespace rollover {

// The playing screen's restart button, offered once something was done on the active cube. Its
// authored click calls Restart of InputEvents, which rewinds as one step that undo takes back.
class RestartButton : public MoveAwareButton {
protected:
    bool Available() const override;
};

}  // namespace rollover
