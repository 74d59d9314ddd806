#include "Flow/PlayStart.h"

#include "Flow/CubeIdentifier.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"

namespace rollover {

void StartPlay() {
    const CubeManager& cubes = CubeManager::Get();
    auto& states = GameManager::Get().StateProvider();
    const bool firstCube = cubes.CubeIdentifier() == CubeIdentifier(0, 0);
    if (firstCube && cubes.ShouldShowDialogueIntro()) {
        states.SetState(GameState::DIALOGUE_INTRO);
    } else if (cubes.ActiveCubeHasVideo()) {
        states.SetState(GameState::HELP);
    } else {
        states.SetState(GameState::PLAYING);
    }
}

}  // namespace rollover
