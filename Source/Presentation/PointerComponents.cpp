#include "Presentation/PointerComponents.h"

#include "Engine/Data/Registration.h"
#include "Presentation/MouseEventsEmitter.h"
#include "Presentation/MouseRaycaster.h"

namespace rollover {

void RegisterPointerComponents() {
    // Neither has authored fields: the emitter finds its collider when it starts.
    engine::Register<MouseRaycaster>("MouseRaycaster");
    engine::Register<MouseEventsEmitter>("MouseEventsEmitter");
}

}  // namespace rollover
