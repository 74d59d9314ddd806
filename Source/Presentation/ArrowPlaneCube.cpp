/*
 * Passes a press on as an input event for its subscribers.
 */
#include "Presentation/ArrowPlaneCube.h"

#include "Presentation/InputEvents.h"

namespace rollover {

void ArrowPlaneCube::OnPointerDown() {
    InputEvents::Get().ArrowPlaneCube();
}

}  // namespace rollover
