#include "Engine/Audio/AudioComponents.h"

#include <memory>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Data/ComponentRegistry.h"

namespace rollover::engine {

void RegisterAudioComponents() {
    ComponentRegistry::Global().Add(ComponentType{
        "AudioSource",
        typeid(AudioSource),
        [] { return std::make_unique<AudioSource>(); },
        {FieldInfo{"clip",
                   [](Component& to, const Component& from, const CloneMap&) {
                       static_cast<AudioSource&>(to).SetClip(
                           static_cast<const AudioSource&>(from).clip());
                   }},
         FieldInfo{"volume", [](Component& to, const Component& from, const CloneMap&) {
                       static_cast<AudioSource&>(to).SetVolume(
                           static_cast<const AudioSource&>(from).volume());
                   }}}});
}

}  // namespace rollover::engine
