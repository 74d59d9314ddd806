#pragma once

#include <string_view>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Service.h"
#include "Flow/SoundPlayer.h"

namespace rollover {

// The music output: one world soundtrack at a time, faded out over a second before the next
// one starts.
class MusicPlayer : public SoundPlayer, public engine::Service<MusicPlayer> {
public:
    static constexpr std::string_view kServiceName = "Music Player";

    MusicPlayer() { volumeKey = PlayerPrefKey::MUSIC_VOLUME; }

    // Authored: played when the last story cube's outro is shown.
    engine::AudioClipRef endSong;

    // Starts the clip: at once when the source has none yet, else after fading out what plays.
    // The same clip as the playing one starts again from its beginning.
    void PlayClip(const engine::AudioClipRef& audioClip);
    void PlayEndSong();

    // Raised with each clip asked for, when it is asked for (not when it starts to sound).
    engine::Event<const engine::AudioClipRef&> OnClipRequested;
};

}  // namespace rollover
