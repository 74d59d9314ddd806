#include "UI/UndoButton.h"

#include "Flow/CubeManager.h"
#include "Flow/PlayCommand.h"
#include "Puzzle/Cube.h"

namespace rollover {

bool UndoButton::Available() const {
    const Cube* active = CubeManager::Get().ActiveCube();
    return active && active->CanUndo();
}

void UndoButton::Update(float /*deltaTime*/) {
    // The loop is found a lap into the roll, with no event of its own; the move's end
    // takes the offer back.
    if (InEndlessSlide()) {
        Enable();
    }
}

}  // namespace rollover
