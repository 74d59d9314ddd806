/*
 * Hands a content failure to whichever collector is installed.
 */
#include "Engine/Core/ContentError.h"

namespace rollover::engine {

void ContentFailures::Report(const std::string& what) {
    ContentFailures* installed = CurrentInstance<ContentFailures>::Get();
    // Later failures never overwrite the first.
    if (installed && !installed->first_) {
        installed->first_ = what;
    }
}

}  // namespace rollover::engine
