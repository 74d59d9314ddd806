/*
 * Registers Transparency with its three authored values as fields; the bindings and children are
 * not among them, since Awake builds those.
 */
#include "Motion/MotionComponents.h"

#include "Engine/Data/Registration.h"
#include "Motion/Transparency.h"

namespace rollover {

void RegisterMotionComponents() {
    engine::Register<Transparency>("Transparency")
        .Field("baseAlpha", &Transparency::baseAlpha)
        .Field("fadeDuration", &Transparency::fadeDuration)
        .Field("startAlpha", &Transparency::startAlpha);
}

}  // namespace rollover
