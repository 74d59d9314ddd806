#pragma once

#include "UI/MoveAwareButton.h"

namespace rollover {

// The playing screen's undo button, offered while the active cube has a move to take back. Its
// authored click calls Undo of InputEvents.
class UndoButton : public MoveAwareButton {
protected:
    bool Available() const override;
};

}  // namespace rollover
