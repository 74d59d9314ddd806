/*
 * Looks the back end up afresh on each call, falling back to one shared silent instance.
 */
#include "Engine/Audio/AudioBackend.h"

#include "Engine/Core/CurrentInstance.h"

namespace rollover::engine {
AudioBackend& AudioBackend::Current() {
    static NullAudioBackend silence;
    AudioBackend* installed = CurrentInstance<AudioBackend>::Get();
    return installed ? *installed : silence;
}

}  // namespace rollover::engine
