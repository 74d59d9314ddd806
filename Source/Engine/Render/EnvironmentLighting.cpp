/*
 * Picks the lighting in force: the installed instance if there is one, else a function-local
 * static built on first call.
 */
#include "Engine/Render/EnvironmentLighting.h"

#include "Engine/Core/CurrentInstance.h"

namespace rollover::engine {
EnvironmentLighting& EnvironmentLighting::Current() {
    static EnvironmentLighting forTheRun;
    EnvironmentLighting* installed = CurrentInstance<EnvironmentLighting>::Get();
    return installed ? *installed : forTheRun;
}

}  // namespace rollover::engine
