#pragma once

#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Service.h"
#include "Flow/SoundPlayer.h"

namespace rollover {

// The effects output: short sounds played once over each other through the audio source on
// its own scene object, at the stored effects volume.
class SfxPlayer : public SoundPlayer, public engine::Service<SfxPlayer> {
public:
    static constexpr std::string_view kServiceName = "SFX Player";

    SfxPlayer() { volumeKey = PlayerPrefKey::SFX_VOLUME; }

    // Authored.
    engine::AudioClipRef cubeCompleteClip;
    std::vector<engine::AudioClipRef> fragmentPickupClips;
    // Authored, each optional: a movable tile taken up and let go (the drag's start and end on
    // the input hub), and a button's click (for the buttons whose onClick calls
    // PlayButtonClick).
    engine::AudioClipRef tileLiftClip;
    engine::AudioClipRef tileDropClip;
    engine::AudioClipRef buttonClickClip;

    // The pickup clip the next pickup plays; lives for the whole run, across cubes and undos.
    int fragmentPickupClipsIndex = 0;

    void PlayClip(const engine::AudioClipRef& audioClip);
    // A hit of the player on the cube: its clip, with a tick of a phone's motor.
    void PlayHit(const engine::AudioClipRef& hitClip);
    // The pickup clips in turn, starting over after the last, with a double tick of a phone's
    // motor.
    void PlayFragmentPickup();
    void PlayCubeComplete();
    void PlayButtonClick();

protected:
    void Start() override;

private:
    void PlayTileLift();
    void PlayTileDrop();

    std::vector<engine::Subscription> dragSubscriptions_;
};

}  // namespace rollover
