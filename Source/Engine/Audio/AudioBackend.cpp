#include "Engine/Audio/AudioBackend.h"

namespace rollover::engine {
namespace {

AudioBackend*& Installed() {
    static AudioBackend* installed = nullptr;
    return installed;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    static NullAudioBackend silence;
    AudioBackend* installed = Installed();
    return installed ? *installed : silence;
}

AudioBackend* AudioBackend::Install(AudioBackend* backend) {
    AudioBackend* previous = Installed();
    Installed() = backend;
    return previous;
}

}  // namespace rollover::engine
