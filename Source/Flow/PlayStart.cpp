/*
 * Picks the state in which play begins and writes it to the game manager's state provider. The
 * intro is tested before the video, so a first cube with both shows its intro first.
 */
#include "Flow/PlayStart.h"

#include "Flow/CubeIdentifier.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"

namespace rollover {

void StartPlay() {
    const CubeManager& cubes = CubeManager::Get();
    const bool firstCube = cubes.CubeIdentifier() == CubeIdentifier(0, 0);
    if (firstCube && cubes.ShouldShowDialogueIntro()) {
        GameManager::Get().StateProvider().SetState(GameState::DIALOGUE_INTRO);
    } else {
        StartHelpOrPlay();
    }
}

void StartHelpOrPlay() {
    GameManager::Get().StateProvider().SetState(
        CubeManager::Get().ActiveCubeHasVideo() ? GameState::HELP : GameState::PLAYING);
}

}  // namespace rollover
