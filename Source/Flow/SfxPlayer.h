#pragma once

#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"

namespace rollover::engine {
class AudioSource;
}

namespace rollover {

// The effects output: short sounds played once over each other through the audio source on
// its own scene object.
class SfxPlayer : public engine::Component, public engine::Service<SfxPlayer> {
public:
    static constexpr std::string_view kServiceName = "SFX Player";

    // Authored.
    engine::AudioClipRef cubeCompleteClip;
    std::vector<engine::AudioClipRef> fragmentPickupClips;

    // The pickup clip the next pickup plays; lives for the whole run.
    int fragmentPickupClipsIndex = 0;

    void PlayClip(const engine::AudioClipRef& audioClip);
    // The pickup clips in turn, starting over after the last.
    void PlayFragmentPickup();
    void PlayCubeComplete();

protected:
    void Awake() override;

    // The source on the same scene object, taken on waking.
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace rollover
