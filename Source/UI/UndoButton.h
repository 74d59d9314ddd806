#pragma once

#include "UI/MoveAwareButton.h"

namespace rollover {

// The playing screen's undo button, offered while the active cube has a move to take back, and
// during an endless slide, which only an undo ends. Its authored click calls Undo of
// InputEvents.
class UndoButton : public MoveAwareButton {
protected:
    bool Available() const override;
    void Update(float deltaTime) override;
};

}  // namespace rollover
