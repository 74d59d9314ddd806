/*
 * Plays one-shot effects through the audio source that SoundPlayer holds, some of them with a
 * haptic tick. PlayClip is the single way to that source, so without one the sounds are skipped
 * while the haptics are still called. The tile sounds follow the input hub's drag events, which
 * Start subscribes to.
 */
#include "Flow/SfxPlayer.h"

#include "Engine/Audio/AudioSource.h"
#include "Flow/Haptics.h"
#include "Puzzle/InputEvents.h"

namespace rollover {

void SfxPlayer::Start() {
    // The base applies the stored volume to the source, so this call must stay in the override.
    SoundPlayer::Start();
    // A scene without the input hub has no drags to sound.
    if (InputEvents* input = InputEvents::TryGet()) {
        dragSubscriptions_.push_back(
            input->OnTileMoveStart.SubscribeScoped(engine::Bind<&SfxPlayer::PlayTileLift>(this)));
        dragSubscriptions_.push_back(
            input->OnTileMoveEnd.SubscribeScoped(engine::Bind<&SfxPlayer::PlayTileDrop>(this)));
    }
}

void SfxPlayer::PlayClip(const engine::AudioClipRef& audioClip) {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->PlayOneShot(audioClip);
    }
}

void SfxPlayer::PlayHit(const engine::AudioClipRef& hitClip) {
    PlayClip(hitClip);
    haptics::Tick();
}

void SfxPlayer::PlayFragmentPickup() {
    // Comes before the empty-list return, so that a pickup without clips still ticks.
    haptics::DoubleTick();
    const int count = static_cast<int>(fragmentPickupClips.size());
    if (count == 0) {
        return;
    }
    // An index left out of range by a shortened clip list starts over rather than read past it.
    if (fragmentPickupClipsIndex < 0 || fragmentPickupClipsIndex >= count) {
        fragmentPickupClipsIndex = 0;
    }
    PlayClip(fragmentPickupClips[static_cast<std::size_t>(fragmentPickupClipsIndex)]);
    // With three clips the index runs 0, 1, 2 and back to 0.
    fragmentPickupClipsIndex += 1;
    if (fragmentPickupClipsIndex > count - 1) {
        fragmentPickupClipsIndex = 0;
    }
}

void SfxPlayer::PlayCubeComplete() {
    PlayClip(cubeCompleteClip);
}

void SfxPlayer::PlayButtonClick() {
    PlayClip(buttonClickClip);
}

void SfxPlayer::PlayTileLift() {
    PlayClip(tileLiftClip);
}

void SfxPlayer::PlayTileDrop() {
    PlayClip(tileDropClip);
}

}  // namespace rollover
