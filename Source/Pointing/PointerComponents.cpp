#include "Pointing/PointerComponents.h"

#include "Engine/Data/Registration.h"
#include "Pointing/MouseEventsEmitter.h"
#include "Pointing/MouseRaycaster.h"

namespace rollover {

void RegisterPointerComponents() {
    // Neither has authored fields: the emitter finds its collider when it starts.
    engine::Register<MouseRaycaster>("MouseRaycaster");
    engine::Register<MouseEventsEmitter>("MouseEventsEmitter");
}

}  // namespace rollover
