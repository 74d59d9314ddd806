/*
 * Passes the world's colours and soundtrack to the running services; Init and OnChange differ only
 * in the colour call.
 */
#include "Flow/World.h"

#include "Flow/BackgroundColorChanger.h"
#include "Flow/MusicPlayer.h"

namespace rollover {

void World::Init() const {
    BackgroundColorChanger::Get().SetColorsInit(*this);
    MusicPlayer::Get().PlayClip(soundtrack);
}

void World::OnChange() const {
    BackgroundColorChanger::Get().SetColors(*this);
    MusicPlayer::Get().PlayClip(soundtrack);
}

}  // namespace rollover
