#include "Engine/Render/EnvironmentLighting.h"

namespace rollover::engine {
namespace {

EnvironmentLighting*& Installed() {
    static EnvironmentLighting* installed = nullptr;
    return installed;
}

}  // namespace

EnvironmentLighting& EnvironmentLighting::Current() {
    static EnvironmentLighting forTheRun;
    EnvironmentLighting* installed = Installed();
    return installed ? *installed : forTheRun;
}

EnvironmentLighting* EnvironmentLighting::Install(EnvironmentLighting* lighting) {
    EnvironmentLighting* previous = Installed();
    Installed() = lighting;
    return previous;
}

}  // namespace rollover::engine
