/*
 * Ties playback to the Transparency on the same object: Visible starts the active cube's clip and
 * Invisible stops the player. Both components are looked up once, in Start, and without a
 * Transparency neither handler is bound.
 */
#include "UI/HelpVideoPlayer.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"

namespace rollover {

void HelpVideoPlayer::Start() {
    videoPlayer = gameObject().GetComponent<engine::VideoPlayer>();
    transparency = gameObject().GetComponent<Transparency>();
    if (Transparency* own = transparency.Get()) {
        visible_ =
            own->Visible.SubscribeScoped(engine::Bind<&HelpVideoPlayer::HandleVisible>(this));
        invisible_ =
            own->Invisible.SubscribeScoped(engine::Bind<&HelpVideoPlayer::HandleInvisible>(this));
    }
}

void HelpVideoPlayer::HandleVisible() {
    engine::VideoPlayer* player = videoPlayer.Get();
    const Cube* cube = CubeManager::Get().ActiveCube();
    if (!player || !cube || cube->videoClip.empty()) {
        return;
    }
    // Chosen anew at each showing, as the active cube may have changed, and set before Play so
    // that the new clip is the one started.
    player->clip = CubeManager::Get().FindHelpClip(cube->videoClip);
    player->Play();
}

void HelpVideoPlayer::HandleInvisible() {
    if (engine::VideoPlayer* player = videoPlayer.Get()) {
        player->Stop();
    }
}

}  // namespace rollover
