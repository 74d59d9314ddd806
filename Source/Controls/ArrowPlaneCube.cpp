/*
 * Relays a press to InputEvents, whose listeners include GameCamera's AutoCorrect.
 */
#include "Controls/ArrowPlaneCube.h"

#include "Puzzle/InputEvents.h"

namespace rollover {

void ArrowPlaneCube::OnPointerDown() {
    InputEvents::Get().ArrowPlaneCube();
}

}  // namespace rollover
