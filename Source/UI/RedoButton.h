#pragma once

#include "UI/MoveAwareButton.h"

namespace rollover {

// The playing screen's redo button, offered while the active cube has undone moves to play
// again. Its authored click calls Redo of InputEvents.
class RedoButton : public MoveAwareButton {
protected:
    bool Available() const override;
};

}  // namespace rollover
