#pragma once

#include <string_view>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Service.h"
#include "Flow/SoundPlayer.h"

namespace rollover {

// The music output: one world soundtrack at a time. The playing one fades out over a second,
// then the next starts silent and fades in over a second.
class MusicPlayer : public SoundPlayer, public engine::Service<MusicPlayer> {
public:
    static constexpr std::string_view kServiceName = "Music Player";

    MusicPlayer() { volumeKey = PlayerPrefKey::MUSIC_VOLUME; }

    // Authored: played when the last story cube's outro is shown.
    engine::AudioClipRef endSong;

    // Starts the clip: at once when the source has none yet, else after fading out what plays,
    // and then fades it in. The same clip as the playing one starts again from its beginning.
    void PlayClip(const engine::AudioClipRef& audioClip);
    void PlayEndSong();

    // Raised with each clip asked for, when it is asked for (not when it starts to sound).
    engine::Event<const engine::AudioClipRef&> OnClipRequested;

    static constexpr float kFadeSeconds = 1.0f;

private:
    void FadeIn(int request);

    // Counts the requests: a fade-in gives way to any request made after its own, so that the
    // newest request alone sets the level.
    int requests_ = 0;
};

}  // namespace rollover
